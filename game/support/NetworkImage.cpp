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

bool isSafeCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'; }

bool isOnDisplay(const engine::GroupPtr& group) { return group && !group->isRemoved(); }

} // namespace

NetworkImage::NetworkImage(engine::Runtime& runtime) : runtime_(runtime) {}

std::string NetworkImage::safeFileName(const std::string& fileName) {
    std::string safe = fileName;
    for (char& c : safe)
        if (!isSafeCharacter(c)) c = '_';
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
    std::weak_ptr<engine::Group> target = parent;
    engine::Display& display = runtime_.display();
    runtime_.services().http->download(
        request, destination,
        [&display, target, destination, x, y, width, height](const engine::HttpResponse& response) {
            const bool ok = !response.isError && response.status >= 200 && response.status < 300;
            auto group = target.lock();
            if (!ok || !isOnDisplay(group)) return;
            // Checked before anything decodes it; what is refused keeps the place empty.
            if (const auto refusal = engine::pictureRefusal(destination, kLargestPicture)) {
                std::cerr << "picture " << destination.filename().string() << " refused: it " << *refusal << '\n';
                return;
            }
            // A body that is no picture would show as the missing-image checker.
            if (!display.images().canRead(destination.string())) return;
            auto image = display.newImageRect(group.get(), destination.string(), width, height);
            image->x = x;
            image->y = y;
        });
}

} // namespace vorpido
