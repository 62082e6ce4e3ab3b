/*
 * Fetches a page over plain HTTP from a loopback address, following redirects by hand and
 * discarding the body. Each target passes isLoopback before it is requested, and the result
 * carries either the final status or an error text.
 */
#include "engine/script/LoopbackBrowser.hpp"

#include "engine/services/desktop/CurlLibrary.hpp"
#include "engine/services/web/WebAddress.hpp"

#include <memory>

namespace engine {
namespace {

// Counts the redirects followed, not the requests: the loop makes up to 11 requests, and fails if
// the last one redirects too.
constexpr int kMostRedirects = 10;
// Applies to each request, so a full chain of 11 may take up to 110 seconds.
constexpr long kTimeoutMs = 10000;
constexpr std::size_t kLargestPage = 1 << 20;

// An address that doesn't parse counts as not loopback.
bool isLoopback(const std::string& url) {
    const auto address = parseWebAddress(url);
    return address && isLoopbackHttp(*address);
}

// The page is read and dropped, as a browser would show it; a huge one stops the fetch.
size_t readPage(char*, size_t size, size_t count, void* user) {
    auto& total = *static_cast<std::size_t*>(user);
    total += size * count;
    // Returning fewer bytes than were offered makes curl abort the transfer with an error. A page
    // of exactly 1048576 bytes still passes; one byte more fails.
    return total > kLargestPage ? 0 : size * count;
}

} // namespace

BrowsedPage browseLoopback(const std::string& url) {
    if (!loadCurl()) return {false, 0, "cannot start a browser: " + curlLoadError()};
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl().easy_init(), curl().easy_cleanup);
    if (!easy) return {false, 0, "cannot start a browser"};
    std::string next = url;
    for (int hop = 0; hop <= kMostRedirects; ++hop) {
        if (!isLoopback(next)) return {false, 0, "will not browse " + next + ": only http://127.0.0.1 addresses"};
        std::size_t pageBytes = 0;
        char errorText[CURL_ERROR_SIZE] = {};
        curl().easy_setopt(easy.get(), CURLOPT_URL, next.c_str());
        curl().easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http");
        // Curl must not follow redirects itself, or the next address would skip the isLoopback
        // check above.
        curl().easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 0L);
        curl().easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, kTimeoutMs);
        curl().easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
        // The asterisk turns off proxies for every host, including one set in the environment.
        curl().easy_setopt(easy.get(), CURLOPT_NOPROXY, "*");
        curl().easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, readPage);
        curl().easy_setopt(easy.get(), CURLOPT_WRITEDATA, &pageBytes);
        curl().easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, errorText);
        const CURLcode result = curl().easy_perform(easy.get());
        if (result != CURLE_OK)
            return {false, 0,
                    "cannot browse " + next + ": " + (errorText[0] ? errorText : curl().easy_strerror(result))};
        long status = 0;
        char* location = nullptr;
        curl().easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        curl().easy_getinfo(easy.get(), CURLINFO_REDIRECT_URL, &location);
        // No redirect means this is the last page; any HTTP status counts as success here, a 404
        // included.
        if (!location) return {true, static_cast<int>(status), {}};
        // Copied because the text belongs to the curl handle, which the next hop reuses.
        next = location;
    }
    return {false, 0, "more than " + std::to_string(kMostRedirects) + " redirects from " + url};
}

} // namespace engine
