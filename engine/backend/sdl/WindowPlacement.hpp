#pragma once
// Where the window was and how large, kept between runs in a small file of
// the desktop's own under the user's configuration folder, never in the save.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct WindowPlacement {
    int x = 0, y = 0;          // the window's position on the desktop, in points
    int width = 0, height = 0; // its size when not fullscreen, in points
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

// Nothing when the text is not a placement of sensible numbers.
std::optional<WindowPlacement> placementFromText(const std::string& text);
std::string placementText(const WindowPlacement& placement);

// Nothing when the file is missing or unreadable, with one line on standard
// error for a file that is there but of no use.
std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file);
// False, with one line on standard error, when it cannot be written.
bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

} // namespace engine
