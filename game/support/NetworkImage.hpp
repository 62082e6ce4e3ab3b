#pragma once
// A picture fetched from a web address into the caches directory and placed
// into a group, if that group is still on the display when it arrives.
#include "engine/core/Subscription.hpp"
#include "engine/display/Group.hpp"

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

class NetworkImage {
public:
    explicit NetworkImage(engine::Runtime& runtime);

    // The file name comes from outside (a friend's id): it is reduced to safe
    // characters, so the file always lands inside the caches directory. A
    // failed download, or one that is no picture, shows nothing and reports nothing.
    // Downloaded pictures are placed one a frame, in the order they came.
    void newImage(const engine::GroupPtr& parent, const std::string& url, const std::string& fileName, double x,
                  double y, double width, double height);

    // Letters, digits, '.', '-' and '_' stay; anything else becomes '_', and
    // so does a leading dot (no hidden files, no "..").
    static std::string safeFileName(const std::string& fileName);

private:
    struct Arrived {
        std::weak_ptr<engine::Group> target;
        std::filesystem::path file;
        double x, y, width, height;
    };
    using Arrivals = std::deque<Arrived>;

    void placeNext();

    engine::Runtime& runtime_;
    // Shared with the downloads in flight, which may answer after this is gone.
    std::shared_ptr<Arrivals> arrived_ = std::make_shared<Arrivals>();
    engine::Subscription placing_;
};

} // namespace vorpido
