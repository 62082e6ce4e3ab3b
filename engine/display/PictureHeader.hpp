#pragma once
// The size a picture file from outside declares, read from its first bytes
// before anything decodes it: a small file can declare a picture of
// gigabytes, which the decoder would then try to allocate.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The width and height in the header of a PNG or JPEG file that starts with
// `head`; nothing for anything else, or a header cut short.
std::optional<PictureSize> pictureHeaderSize(std::string_view head);

struct PictureBounds {
    int maxWidth = 0;
    int maxHeight = 0;
    std::uintmax_t maxBytes = 0;
};

// Why the file is not a picture to decode within `bounds` (missing, too
// big on disk, not a PNG or JPEG, too many pixels), or nothing when it is.
std::optional<std::string> pictureRefusal(const std::filesystem::path& file, const PictureBounds& bounds);

} // namespace engine
