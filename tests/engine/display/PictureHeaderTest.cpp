#include "engine/display/PictureHeader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string bigEndian(uint32_t value, int count) {
    std::string bytes;
    for (int i = count - 1; i >= 0; --i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

// A PNG start declaring `width` x `height` (the chunk's check is not read here).
std::string pngHead(uint32_t width, uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + std::string("\x08\x06\0\0\0", 5) + "CRC!";
}

// A JPEG start: an APP0 segment, then the frame header `marker`.
std::string jpegHead(unsigned marker, uint16_t width, uint16_t height) {
    const std::string app0 = std::string("\xFF\xE0", 2) + bigEndian(16, 2) + std::string(14, 'j');
    return std::string("\xFF\xD8", 2) + app0 + '\xFF' + static_cast<char>(marker) + bigEndian(17, 2) + '\x08' +
           bigEndian(height, 2) + bigEndian(width, 2) + std::string(10, '\x01');
}

TEST(PictureHeaderTest, ReadsTheDeclaredSizeOfPngAndJpegAndNothingElse) {
    struct Case {
        const char* what;
        std::string head;
        std::optional<std::pair<int, int>> size;
    };
    const std::string food = bytesOf(VORPIDO_FIXTURES "/images/food.png");
    const Case cases[] = {
        {"a real PNG", food, std::pair{64, 64}},
        {"a PNG of 30000 x 30000", pngHead(30000, 30000), std::pair{30000, 30000}},
        {"a PNG of no pixels", pngHead(0, 10), std::nullopt},
        {"a PNG wider than any int", pngHead(0x80000000u, 1), std::nullopt},
        {"a PNG cut inside its header", pngHead(10, 10).substr(0, 20), std::nullopt},
        {"a PNG whose first chunk is not the header", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIDAT", 16) + "12345678",
         std::nullopt},
        {"a baseline JPEG", jpegHead(0xC0, 640, 480), std::pair{640, 480}},
        {"a progressive JPEG", jpegHead(0xC2, 12000, 12000), std::pair{12000, 12000}},
        {"a JPEG cut before its frame", jpegHead(0xC0, 640, 480).substr(0, 20), std::nullopt},
        {"a JPEG whose segment is too short", std::string("\xFF\xD8\xFF\xE0\0\x01", 6), std::nullopt},
        {"a JPEG whose data starts before a frame", std::string("\xFF\xD8\xFF\xDA\0\x08", 6) + "xxxxxx", std::nullopt},
        {"a GIF", std::string("GIF89a\x10\0\x10\0", 10), std::nullopt},
        {"text", "<html>", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto size = pictureHeaderSize(c.head);
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
        if (size) {
            EXPECT_EQ(std::pair(size->width, size->height), *c.size) << c.what;
        }
    }
}

TEST(PictureHeaderTest, RefusesFilesOverTheBoundsOrNotPicturesBeforeDecoding) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("picture-header-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };
    const PictureBounds bounds{512, 512, 4096};
    const std::string food = bytesOf(VORPIDO_FIXTURES "/images/food.png");
    ::mkfifo((dir / "fifo").c_str(), 0644);
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"a picture within the bounds", write("food.png", food), std::nullopt},
        {"one at the bounds", write("edge.png", pngHead(512, 512)), std::nullopt},
        {"one wider", write("wide.png", pngHead(513, 10)), "is a picture of 513 x 10 pixels, more than 512 x 512"},
        {"one taller", write("tall.jpg", jpegHead(0xC0, 10, 600)),
         "is a picture of 10 x 600 pixels, more than 512 x 512"},
        {"a file over the byte bound", write("big.png", pngHead(10, 10) + std::string(4096, '\0')),
         "is larger than 4096 bytes"},
        {"a page", write("page.png", "<html>"), "is not a PNG or JPEG picture"},
        {"a FIFO", dir / "fifo", "cannot be read"},
        {"a missing file", dir / "missing.png", "cannot be read"},
    };
    for (const Case& c : cases) EXPECT_EQ(pictureRefusal(c.file, bounds), c.refusal) << c.what;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
