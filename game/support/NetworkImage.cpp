#include "game/support/NetworkImage.hpp"

#include "engine/display/PictureHeader.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/services/HttpService.hpp"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>

namespace vorpido {
namespace {

constexpr double kDownloadTimeoutSeconds = 20;
// The pictures shown are 50 points wide, 200 pixels on the densest screen:
// this leaves room, and keeps decoding one within a frame's time.
constexpr engine::PictureBounds kLargestPicture{512, 512, 5 << 20};

// The cast matters: `isalnum` is undefined for negative values, which bytes of non-ASCII text can
// be where `char` is signed.
bool isSafeCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'; }

bool isOnDisplay(const engine::GroupPtr& group) { return group && !group->isRemoved(); }

} // namespace

NetworkImage::NetworkImage(engine::Runtime& runtime) : runtime_(runtime) {}

std::string NetworkImage::safeFileName(const std::string& fileName) {
    std::string safe = fileName;
    for (char& c : safe)
        if (!isSafeCharacter(c)) c = '_';
    // Dots after the first other character stay. "../a.png" has become ".._a.png" by now and ends
    // as "___a.png", while "a.png" is unchanged.
    for (char& c : safe) {
        if (c != '.') break;
        c = '_';
    }
    return safe;
}

void NetworkImage::newImage(const engine::GroupPtr& parent, const std::string& url, const std::string& fileName,
                            double x, double y, double width, double height) {
    if (fileName.empty() || url.empty() || !isOnDisplay(parent)) return;
    // Absolute, so the picture resolves in the caches folder and not against
    // the resources folder, which relative image paths are taken from.
    const auto destination = std::filesystem::absolute(runtime_.directories().caches / safeFileName(fileName));
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kDownloadTimeoutSeconds;
    const Arrived arrival{parent, destination, x, y, width, height};
    std::weak_ptr<Arrivals> arrived = arrived_;
    runtime_.services().http->download(
        request, destination, [this, arrival, arrived](const engine::HttpResponse& response) {
            const bool ok = !response.isError && response.status >= 200 && response.status < 300;
            const auto queue = arrived.lock();
            if (!ok || !queue) return;
            queue->push_back(arrival);
            if (!placing_.isActive()) placing_ = runtime_.scheduler().onFrame([this](double) { placeNext(); });
        });
}

// Each picture is decoded twice on the event thread (checked, then made a
// texture), a few milliseconds at the bound: one a frame keeps any number
// that arrive together within a frame's time.
void NetworkImage::placeNext() {
    const Arrived next = arrived_->front();
    arrived_->pop_front();
    if (arrived_->empty()) placing_.cancel();
    auto group = next.target.lock();
    if (!isOnDisplay(group)) return;
    // Checked now, just before it is decoded: a later download of the same
    // name may have replaced the file meanwhile. What is refused keeps the place empty.
    if (const auto refusal = engine::pictureRefusal(next.file, kLargestPicture)) {
        std::cerr << "picture " << next.file.filename().string() << " refused: it " << *refusal << '\n';
        return;
    }
    engine::Display& display = runtime_.display();
    // A body that is no picture would show as the missing-image checker.
    if (!display.images().canRead(next.file.string())) return;
    auto image = display.newImageRect(group.get(), next.file.string(), next.width, next.height);
    image->x = next.x;
    image->y = next.y;
}

} // namespace vorpido
