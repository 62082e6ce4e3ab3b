#pragma once
// A picture fetched from a web address into the caches directory and placed
// into a group, if that group is still on the display when it arrives.
#include "engine/display/Group.hpp"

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
    void newImage(const engine::GroupPtr& parent, const std::string& url, const std::string& fileName, double x,
                  double y, double width, double height);

    // Letters, digits, '.', '-' and '_' stay; anything else becomes '_', and
    // so does a leading dot (no hidden files, no "..").
    static std::string safeFileName(const std::string& fileName);

private:
    engine::Runtime& runtime_;
};

} // namespace vorpido
