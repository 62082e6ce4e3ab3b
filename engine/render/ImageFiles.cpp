/*
 * Builds the name of an image's higher-resolution variant and probes the disk from the wanted
 * factor downwards until a regular file turns up.
 */
#include "engine/render/ImageFiles.hpp"

#include <system_error>

namespace engine {

std::string imageVariantPath(const std::string& path, int factor) {
    if (factor <= 1) return path;
    std::string suffix(1, '@');
    suffix += std::to_string(factor);
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot in a folder name is no extension: "a.b/c" at factor 2 becomes "a.b/c@2".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

std::optional<ResolvedImage> resolveImageFile(const std::filesystem::path& resources, const std::string& path,
                                              int resolution) {
    // A resolution of 3 starts at 2; halving 1 gives 0, which ends the loop.
    for (int factor = resolution >= 4 ? 4 : resolution >= 2 ? 2 : 1; factor >= 1; factor /= 2) {
        auto file = resources / imageVariantPath(path, factor);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return ResolvedImage{std::move(file), factor};
    }
    return std::nullopt;
}

} // namespace engine
