#include "engine/backend/sdl/WindowPlacement.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/core/SmallFiles.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 4096;
// Far beyond any desktop, near enough to keep sums of them in an int.
constexpr int kMaxCoordinate = 1 << 16;

std::optional<int> whole(const nlohmann::json& object, const char* key, int low, int high) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    const auto value = found->get<int64_t>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<WindowPlacement> placementFromText(const std::string& text) {
    const auto json = parseOutsideJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    const auto x = whole(*json, "x", -kMaxCoordinate, kMaxCoordinate);
    const auto y = whole(*json, "y", -kMaxCoordinate, kMaxCoordinate);
    const auto width = whole(*json, "width", 1, kMaxCoordinate);
    const auto height = whole(*json, "height", 1, kMaxCoordinate);
    const auto fullscreen = json->find("fullscreen");
    if (!x || !y || !width || !height || fullscreen == json->end() || !fullscreen->is_boolean()) return std::nullopt;
    return WindowPlacement{*x, *y, *width, *height, fullscreen->get<bool>()};
}

std::string placementText(const WindowPlacement& placement) {
    return jsonText({{"x", placement.x},
                     {"y", placement.y},
                     {"width", placement.width},
                     {"height", placement.height},
                     {"fullscreen", placement.fullscreen}}) +
           "\n";
}

std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file) {
    const FileRead read = readRegularFile(file, kMaxFileBytes);
    if (read.outcome == FileRead::Outcome::Missing) return std::nullopt;
    if (read.outcome == FileRead::Outcome::Refused) {
        std::cerr << file.string() << ": " << read.problem << "; the window opens at its usual size\n";
        return std::nullopt;
    }
    auto placement = placementFromText(read.contents);
    if (!placement) std::cerr << file.string() << ": not a window placement; the window opens at its usual size\n";
    return placement;
}

bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (!error && writeFileAtomically(file, placementText(placement))) return true;
    std::cerr << file.string()
              << ": cannot keep the window's place: " << (error ? error.message() : std::strerror(errno)) << '\n';
    return false;
}

} // namespace engine
