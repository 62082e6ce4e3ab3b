/*
 * Runs HTTP transfers with libcurl's multi interface on one worker thread. The calling thread
 * builds a Transfer, sets its options and hands it to the Worker through a locked queue; from then
 * on only the worker touches it. When libcurl reports a transfer done, the worker either sends it
 * on to a redirect's address or settles it and posts the answer to the main queue. The Transfer
 * owns its curl handle, header list and partial file, so destroying it releases them, but its
 * handle must first have left the multi handle.
 */
#include "engine/services/desktop/CurlHttp.hpp"

#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/CurlLibrary.hpp"
#include "engine/services/desktop/PostAnswer.hpp"
#include "engine/services/web/WebAddress.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// A download is written here first and renamed into place only on success.
struct PartialFile {
    std::filesystem::path temporary, destination;
    std::FILE* file = nullptr;

    bool open(const std::filesystem::path& target) {
        destination = target;
        // The temporary file lies in the destination's own folder because a rename cannot cross
        // file systems. mkstemp replaces the X characters in `pattern` with the name it really
        // used.
        std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) return false;
        temporary = pattern;
        file = ::fdopen(fd, "wb");
        if (!file) {
            ::close(fd);
            // At this point `file` is null, so discard only removes the empty file mkstemp made.
            discard();
        }
        return file != nullptr;
    }
    // Drops what was written so far (the body of a redirect).
    bool restart() {
        // Flushing first keeps buffered bytes from landing after the truncation, and without the
        // seek the next write would leave a gap at the start.
        return std::fflush(file) == 0 && ::ftruncate(::fileno(file), 0) == 0 && std::fseek(file, 0, SEEK_SET) == 0;
    }
    bool keep() {
        // fclose writes out the last buffered bytes, so a full disk may show only here; the rename
        // therefore waits for its result.
        const bool written = std::fclose(file) == 0;
        // The stream is gone even when fclose failed, and discard must not close it a second time.
        file = nullptr;
        std::error_code error;
        if (written) std::filesystem::rename(temporary, destination, error);
        if (!written || error) discard();
        return written && !error;
    }
    void discard() {
        if (file) std::fclose(file);
        file = nullptr;
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
};

// One request from submission to answer. libcurl keeps pointers to this object and to its error
// buffer, so it must stay at one address; it is held by unique_ptr, and moving that between
// containers leaves the object in place.
struct Transfer {
    CURL* easy = curl().easy_init();
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    HttpService::Callback callback;
    MainQueue::Expected expected; // the answer counts as in flight until delivered
    std::unique_ptr<PartialFile> download;
    std::string method;
    std::size_t limit = HttpService::answerLimitBytes;
    std::size_t received = 0;
    bool tooLarge = false;
    int redirects = 0;
    std::string refusal; // why the transfer was stopped short, when it was

    // Counts `bytes` against the limit; false once it is passed.
    bool take(std::size_t bytes) {
        // Reaching the limit exactly is allowed. Once passed, the flag stays set, and settle uses
        // it to tell this stop from other write errors.
        tooLarge = tooLarge || received + bytes > limit;
        received += bytes;
        return !tooLarge;
    }

    // A download still present here was never settled, so its temporary file goes. The header list
    // is freed by hand because libcurl uses it without copying it.
    ~Transfer() {
        if (download) download->discard();
        curl().slist_free_all(headers);
        curl().easy_cleanup(easy);
    }
};

// Returning less than given stops the transfer: so a body over its limit is
// never read to its end.
size_t appendToBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (!transfer.take(size * count)) return 0;
    transfer.response.body.append(data, size * count);
    return size * count;
}

size_t appendToFile(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (!transfer.take(size * count)) return 0;
    // A short write, as on a full disk, returns less than was given and so ends the transfer with
    // an error.
    return std::fwrite(data, size, count, transfer.download->file) * size;
}

// Reads transfer.download to choose the limit and the write function, so a download must have its
// file open before this call.
void setUp(Transfer& transfer, const HttpRequest& request, const std::string& userAgent) {
    CURL* easy = transfer.easy;
    // Out-of-range timeouts are pulled in: 0.01 seconds becomes 100 ms and 300 seconds becomes
    // 60000 ms.
    const double seconds = std::clamp(request.timeoutSeconds, CurlHttp::minTimeoutSeconds, CurlHttp::maxTimeoutSeconds);
    const long timeoutMs = static_cast<long>(seconds * 1000);
    curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by hand (followRedirect), so every hop is checked.
    curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    transfer.method = request.method;
    if (transfer.download) transfer.limit = HttpService::downloadLimitBytes;
    // Lets libcurl refuse early when the server announces a larger size; take catches answers that
    // announce none.
    curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limit));
    curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Connecting gets at most 10 seconds of the whole: a 60 second timeout still gives up on a
    // silent host after 10, while a 5 second one allows all 5.
    curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
    // Keeps libcurl from using signals for its timeouts, which does not go together with threads.
    curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl().easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
    curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl().easy_setopt(easy, CURLOPT_PRIVATE, &transfer);

    if (request.method == "GET") {
        curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl().easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // Only the verb changes here. With a body, the POST options below supply the rest of the
        // request; without one, it goes out like a GET under another name.
        if (request.method != "POST") curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "POST" || !request.body.empty()) {
            // The size must be set before COPYPOSTFIELDS, which otherwise measures the body with
            // strlen and would cut it at the first zero byte. The copy is needed because `request`
            // may be gone before the worker sends it.
            curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl().easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
    }
    for (const auto& [name, value] : request.headers)
        transfer.headers = curl().slist_append(transfer.headers, (name + ": " + value).c_str());
    if (transfer.headers) curl().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    if (transfer.download) {
        curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendToFile);
    } else {
        curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendToBody);
    }
    curl().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
}

// Sends the transfer on to the address a redirect names, when it may go
// there: https, or http on 127.0.0.1, and no more than five hops. A refused
// redirect ends the transfer with the reason in `refusal`.
bool followRedirect(Transfer& transfer, CURLcode result) {
    // Must run while the handle is outside the multi handle; on true the caller adds it again to
    // start the next hop.
    long status = 0;
    char* location = nullptr;
    curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // libcurl gives the absolute address here, with a relative Location header already resolved.
    curl().easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    if (result != CURLE_OK || status < 300 || status > 399 || !location) return false;
    if (transfer.redirects == HttpService::mostRedirects) {
        transfer.refusal = "more than " + std::to_string(HttpService::mostRedirects) + " redirects";
        return false;
    }
    if (!isReachable(location)) {
        transfer.refusal = "refused a redirect that is neither https nor to 127.0.0.1";
        return false;
    }
    if (transfer.download && !transfer.download->restart()) {
        transfer.refusal = "could not store the download";
        return false;
    }
    ++transfer.redirects;
    curl().easy_setopt(transfer.easy, CURLOPT_URL, location);
    // As browsers do: only 307 and 308 repeat the method and its body.
    if (status != 307 && status != 308 && transfer.method != "HEAD") {
        // HTTPGET alone would leave a custom verb in force, so a redirected PUT would still go out
        // as PUT.
        curl().easy_setopt(transfer.easy, CURLOPT_CUSTOMREQUEST, nullptr);
        curl().easy_setopt(transfer.easy, CURLOPT_HTTPGET, 1L);
    }
    transfer.response.body.clear();
    // The limit applies to the final answer, so bytes of the redirect's own body do not count
    // towards it.
    transfer.received = 0;
    return true;
}

// Fills in the outcome of a finished transfer and settles its file.
void settle(Transfer& transfer, CURLcode result) {
    long status = 0;
    curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse& response = transfer.response;
    response.status = static_cast<int>(status);
    // Both ways of passing the limit end in one message, instead of the plain write error libcurl
    // reports when a callback stops it.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        transfer.refusal = "the answer is larger than " + std::to_string(transfer.limit) + " bytes";
    }
    if (!transfer.refusal.empty()) {
        response.isError = true;
        response.errorMessage = transfer.refusal;
        response.body.clear();
    } else if (result != CURLE_OK) {
        response.isError = true;
        // The error buffer holds the more detailed text but may be empty; the general text for the
        // code then stands in.
        response.errorMessage = transfer.errorText[0] ? transfer.errorText : curl().easy_strerror(result);
    }
    if (!transfer.download) return;
    // An HTTP error status alone does not set isError. A download answered with 404 loses its
    // file, yet the caller gets isError false and status 404, so it must look at the status too.
    const bool good = !response.isError && status >= 200 && status < 300;
    if (good && !transfer.download->keep()) {
        response.isError = true;
        response.errorMessage = "could not store the download";
    } else if (!good) {
        transfer.download->discard();
    }
    // The file is settled, so the Transfer's destructor must find nothing left to discard.
    transfer.download.reset();
}

} // namespace

// The mutex guards `incoming` alone. `running` belongs to the worker thread and is touched
// elsewhere only after the join.
struct CurlHttp::Worker {
    MainQueue& mainQueue;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<std::unique_ptr<Transfer>> running;
    std::atomic<bool> stopping{false};
    std::thread thread;

    explicit Worker(MainQueue& queue) : mainQueue(queue) {
        multi = curl().multi_init();
        // Started last, since run uses the multi handle at once.
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        // Set before the wakeup, so that the woken loop sees it. After the join, handles leave the
        // multi handle before their Transfers clean them up, and the multi handle goes last.
        stopping = true;
        curl().multi_wakeup(multi);
        thread.join();
        for (auto& transfer : running) curl().multi_remove_handle(multi, transfer->easy);
        running.clear();
        incoming.clear();
        curl().multi_cleanup(multi);
    }

    void submit(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        // The wakeup may be called from another thread, unlike the other multi functions. It ends
        // a poll in progress or the next one, so a request does not wait out the 1000 ms.
        curl().multi_wakeup(multi);
    }

    void run() {
        while (!stopping) {
            // New transfers join before multi_perform, so they start in this same round.
            takeIncoming();
            int stillRunning = 0;
            curl().multi_perform(multi, &stillRunning);
            // A redirect just followed goes on at once.
            if (!answerFinished()) curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    void takeIncoming() {
        std::lock_guard lock(mutex);
        while (!incoming.empty()) {
            curl().multi_add_handle(multi, incoming.front()->easy);
            running.push_back(std::move(incoming.front()));
            incoming.pop_front();
        }
    }

    // Returns true when a transfer went on to a redirect's address.
    bool answerFinished() {
        bool redirected = false;
        int left = 0;
        while (CURLMsg* message = curl().multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Handle and result are copied out first, because removing the handle invalidates the
            // message.
            const CURLcode result = message->data.result;
            curl().multi_remove_handle(multi, easy);
            auto found = std::find_if(running.begin(), running.end(),
                                      [easy](const auto& transfer) { return transfer->easy == easy; });
            if (found == running.end()) continue;
            if (followRedirect(**found, result)) {
                curl().multi_add_handle(multi, easy);
                redirected = true;
                continue;
            }
            // Taken out of the list before the erase, which would otherwise destroy it; it then
            // lives to the end of this round of the loop.
            std::unique_ptr<Transfer> transfer = std::move(*found);
            running.erase(found);
            settle(*transfer, result);
            postAnswer(mainQueue, std::move(transfer->expected), std::move(transfer->callback),
                       std::move(transfer->response));
        }
        return redirected;
    }
};

CurlHttp::CurlHttp(MainQueue& mainQueue, Trace& trace, std::string userAgent)
    : mainQueue_(mainQueue), trace_(trace), userAgent_(std::move(userAgent)) {}

// Defaulted here because destroying the unique_ptr needs the complete Worker type.
CurlHttp::~CurlHttp() = default;

// The library and the worker come with the first request.
bool CurlHttp::canTransfer(Callback& callback) {
    if (!loadCurl()) {
        // The callback is moved from only on this path; on success the caller still holds it.
        postAnswer(mainQueue_, std::move(callback), HttpResponse{true, 0, {}, curlLoadError()});
        return false;
    }
    if (!worker_) worker_ = std::make_unique<Worker>(mainQueue_);
    return true;
}

void CurlHttp::request(const HttpRequest& request, Callback callback) {
    // Traced before libcurl is tried, so a request that cannot be sent leaves its line as well.
    traceline::http(request).printTo(trace_);
    if (!canTransfer(callback)) return;
    auto transfer = std::make_unique<Transfer>();
    transfer->callback = std::move(callback);
    transfer->expected = mainQueue_.expect();
    setUp(*transfer, request, userAgent_);
    worker_->submit(std::move(transfer));
}

void CurlHttp::download(const HttpRequest& request, const std::filesystem::path& destination, Callback callback) {
    traceline::http(request).printTo(trace_);
    if (!canTransfer(callback)) return;
    auto transfer = std::make_unique<Transfer>();
    transfer->download = std::make_unique<PartialFile>();
    if (!transfer->download->open(destination)) {
        // Nothing was created, so the Transfer is left with no file to discard.
        transfer->download.reset();
        postAnswer(mainQueue_, std::move(callback), HttpResponse{true, 0, {}, "cannot write beside the destination"});
        return;
    }
    transfer->callback = std::move(callback);
    transfer->expected = mainQueue_.expect();
    setUp(*transfer, request, userAgent_);
    // The worker may start at once, so nothing here may touch the transfer after this.
    worker_->submit(std::move(transfer));
}

} // namespace engine
