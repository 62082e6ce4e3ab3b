/*
 * Keeps each request, logs its trace line and lets replies choose the response. A plain request
 * passes the response straight on, while a download first moves a successful body into the
 * destination file.
 */
#include "engine/services/fake/FakeHttp.hpp"

#include <fstream>

namespace engine::fake {

FakeHttp::FakeHttp() : replies([](const std::string&) { return HttpResponse{false, 200, {}, {}}; }) {}

void FakeHttp::request(const HttpRequest& request, Callback callback) {
    requests.push_back(request);
    replies.reply(record(traceline::http(request)), std::move(callback));
}

void FakeHttp::download(const HttpRequest& request, const std::filesystem::path& destination, Callback callback) {
    requests.push_back(request);
    replies.reply(record(traceline::http(request)),
                  [destination, callback = std::move(callback)](const HttpResponse& answer) {
                      HttpResponse delivered = answer;
                      delivered.body.clear();
                      // A 204 writes the file, a 404 leaves the destination alone. The stream
                      // closes at the end of its statement, so the callback can already read the
                      // file.
                      if (!answer.isError && answer.status >= 200 && answer.status < 300)
                          std::ofstream(destination, std::ios::binary) << answer.body;
                      // Checked here because replies sees only the wrapper; a download without a
                      // callback still writes its file.
                      if (callback) callback(delivered);
                  });
}

} // namespace engine::fake
