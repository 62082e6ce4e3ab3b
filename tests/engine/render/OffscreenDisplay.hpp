/*
 * Lets a render test build a display, draw it to a PNG file and check single pixels of the result.
 * OffscreenDisplay owns the display with its fonts and images; snapshot writes the file and loads
 * it back as a Picture, whose pixels are compared through near. The default geometry maps 100
 * canvas units to 200 pixels, so tests using it double canvas coordinates to find a pixel.
 */
#pragma once
// A display drawn through writeSnapshot and read back pixel by pixel.
#include "engine/render/Renderer.hpp"
#include "engine/render/Snapshot.hpp"
#include "engine/render/SurfaceImages.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace rendertest {

const std::filesystem::path fixtures = VORPIDO_FIXTURES;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// True when every channel is within `tolerance` of the expected one.
inline testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int tolerance = 3) {
    // The slack absorbs rounding in blending, where half of 255 may come out as 127 or 128.
    const bool close = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                       std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (close) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

constexpr Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};

class Picture {
public:
    explicit Picture(const std::filesystem::path& png) : surface_(IMG_Load(png.string().c_str()), SDL_FreeSurface) {
        // The converted surface is made before reset frees the loaded one. RGBA32 puts the bytes
        // in the order r, g, b, a on every platform, which at depends on.
        if (surface_) surface_.reset(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    // Has to be true before width, height or at is used, as they read the surface without a check.
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgba at(int x, int y) const {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width * 4.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
};

class OffscreenDisplay {
public:
    explicit OffscreenDisplay(engine::DisplayGeometry geometry = {100, 100, 200, 200})
        : images(fixtures), display(geometry, fonts, images) {}

    Picture snapshot() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("vorpido-render-") + test->test_suite_name() + "-" + test->name() + ".png";
        // Names of parameterised tests contain slashes, which would otherwise be taken as
        // directories.
        std::replace(name.begin(), name.end(), '/', '_');
        const auto png = std::filesystem::path(testing::TempDir()) / name;
        EXPECT_TRUE(engine::writeSnapshot(display, fixtures, png));
        Picture picture(png);
        EXPECT_TRUE(picture.loaded()) << png;
        return picture;
    }

    engine::Group& stage() { return display.stage(); }

    // fonts and images are declared before display because display is constructed from them and
    // must be destroyed first.
    engine::TtfFontLibrary fonts;
    engine::SurfaceImages images;
    engine::Display display;
};

} // namespace rendertest
