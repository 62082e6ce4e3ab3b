#pragma once
// Which file on disk serves an image path at a given image resolution.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct ResolvedImage {
    std::filesystem::path file;
    int factor = 1; // pixels of the file per pixel of the base file
};

// "a/b.png" at factor 2 is "a/b@2.png"; factor 1 is the path itself.
std::string imageVariantPath(const std::string& path, int factor);

// The highest-resolution file that exists, starting at `resolution` (1, 2 or
// 4) and falling back to lower ones; nothing when even the base file is missing.
std::optional<ResolvedImage> resolveImageFile(const std::filesystem::path& resources, const std::string& path,
                                              int resolution);

} // namespace engine
