// Mask files: drawn once with a black border, then loaded.
#include "GameScreenWorld.hpp"
#include "game/support/maskHelper.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace vorpido::testing {
namespace {

struct Pixel {
    uint8_t r, g, b;
};

class MaskFile {
public:
    explicit MaskFile(const std::string& path) : surface_(IMG_Load(path.c_str())) {
        if (surface_) surface_ = SDL_ConvertSurfaceFormat(loaded_ = surface_, SDL_PIXELFORMAT_RGBA32, 0);
    }
    ~MaskFile() {
        if (loaded_) SDL_FreeSurface(loaded_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool exists() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Pixel at(int x, int y) const {
        auto* row = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }

private:
    SDL_Surface* loaded_ = nullptr;
    SDL_Surface* surface_;
};

TEST(MaskHelperTest, DrawsAWhiteRectangleOnABlackBorderOnceThenLoadsIt) {
    GameScreenWorld screen;
    MaskHelper& helper = screen.game().maskHelper();
    ::testing::internal::CaptureStdout();
    engine::Mask mask = helper.getMask(100, 50);
    engine::Mask again = helper.getMask(100, 50);
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(console, "created mask: mask-100x50.png\nloaded mask: mask-100x50.png\n");
    EXPECT_EQ(mask.path, again.path);
    ASSERT_TRUE(mask.whiteArea) << "known as soon as the mask is made";
    EXPECT_EQ(mask.whiteArea->width(), 100);
    EXPECT_EQ(mask.whiteArea->height(), 50);

    MaskFile file(mask.path);
    ASSERT_TRUE(file.exists()) << mask.path;
    EXPECT_EQ(file.width(), 112) << "the multiple of 8 above 108";
    EXPECT_EQ(file.height(), 64) << "the multiple of 8 above 58";
    EXPECT_EQ(file.at(56, 32).r, 255);
    EXPECT_EQ(file.at(2, 2).r, 0);
    EXPECT_EQ(file.at(56, 5).r, 0) << "above the white rectangle";
}

} // namespace
} // namespace vorpido::testing
