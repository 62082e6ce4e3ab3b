#include "engine/display/PictureHeader.hpp"

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

// A JPEG's frame header may follow metadata segments of up to 64 KB each.
constexpr std::size_t kHeadBytes = 256 * 1024;

unsigned byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | byteAt(bytes, at + i);
    return value;
}

std::optional<PictureSize> sized(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// The signature, then the first chunk, which must be IHDR.
std::optional<PictureSize> pngSize(std::string_view head) {
    if (head.size() < 24 || head.substr(12, 4) != "IHDR") return std::nullopt;
    return sized(bigEndian(head, 16, 4), bigEndian(head, 20, 4));
}

bool isFrameMarker(unsigned marker) {
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segment after segment until the first frame header.
std::optional<PictureSize> jpegSize(std::string_view head) {
    std::size_t at = 2;
    while (at + 4 <= head.size()) {
        if (byteAt(head, at) != 0xFF) return std::nullopt;
        const unsigned marker = byteAt(head, at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // the end, or data, before any frame
        const std::size_t length = bigEndian(head, at + 2, 2);
        if (length < 2) return std::nullopt;
        if (isFrameMarker(marker)) {
            if (at + 9 > head.size() || length < 7) return std::nullopt;
            return sized(bigEndian(head, at + 7, 2), bigEndian(head, at + 5, 2));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureSize> pictureHeaderSize(std::string_view head) {
    if (head.starts_with("\x89PNG\r\n\x1a\n")) return pngSize(head);
    if (head.starts_with("\xFF\xD8")) return jpegSize(head);
    return std::nullopt;
}

std::optional<std::string> pictureRefusal(const std::filesystem::path& file, const PictureBounds& bounds) {
    std::error_code error;
    // Only a regular file has a size: a FIFO put in its place is refused unopened.
    const auto bytes = std::filesystem::file_size(file, error);
    if (error) return "cannot be read";
    if (bytes > bounds.maxBytes) return "is larger than " + std::to_string(bounds.maxBytes) + " bytes";
    std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(bytes, kHeadBytes)), '\0');
    std::ifstream in(file, std::ios::binary);
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return "cannot be read";
    const auto size = pictureHeaderSize(head);
    if (!size) return "is not a PNG or JPEG picture";
    if (size->width > bounds.maxWidth || size->height > bounds.maxHeight)
        return "is a picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               " pixels, more than " + std::to_string(bounds.maxWidth) + " x " + std::to_string(bounds.maxHeight);
    return std::nullopt;
}

} // namespace engine
