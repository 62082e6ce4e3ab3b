/*
 * Tests how image files are chosen and how they end up on the screen. The first two suites deal
 * with paths alone: the name of a high-resolution variant, and the search for the best variant on
 * disk. The others put an image on an offscreen display of a given geometry, take a snapshot and
 * compare a few pixels with the expected colour. The fixture files differ in colour from variant
 * to variant, so one pixel reveals which file was drawn. Colours are compared with a tolerance,
 * which leaves room for rounding in scaling and blending.
 */
#include "OffscreenDisplay.hpp"

#include "engine/render/ImageFiles.hpp"

#include <fstream>

using namespace engine;
using namespace rendertest;

namespace {

struct VariantCase {
    std::string path;
    int factor;
    std::string expected;
};

class ImageVariantPath : public testing::TestWithParam<VariantCase> {};

TEST_P(ImageVariantPath, InsertsTheSuffixBeforeTheExtension) {
    EXPECT_EQ(imageVariantPath(GetParam().path, GetParam().factor), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ImageVariantPath,
                         testing::Values(VariantCase{"a/b.png", 1, "a/b.png"}, VariantCase{"a/b.png", 2, "a/b@2.png"},
                                         VariantCase{"a/b.c.jpg", 4, "a/b.c@4.jpg"},
                                         VariantCase{"a.d/noext", 2, "a.d/noext@2"}));

struct ResolveCase {
    // Serves as the test's name and as part of its directory name, so it must be unique and made
    // up of letters, digits or underscores.
    const char* name;
    std::vector<std::string> files; // present on disk
    int resolution;
    std::optional<std::string> expected;
    // Read only when a file is expected; the cases that expect none put 0 here.
    int factor;
};

class ResolveImageFile : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveImageFile, PicksTheHighestPresentUpToTheResolution) {
    const auto& c = GetParam();
    const auto root = std::filesystem::path(testing::TempDir()) / (std::string("vorpido-resolve-") + c.name);
    // Cleared first, since files left over from an earlier run could satisfy a case that expects
    // them to be absent.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "img");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // search. Its content is no image, which shows that the search goes by presence alone.
    for (const auto& file : c.files) std::ofstream(root / file) << "x";
    const auto resolved = resolveImageFile(root, "img/food.png", c.resolution);
    // Must be an ASSERT: the lines below dereference c.expected, which is sound only once both are
    // known to hold a value.
    ASSERT_EQ(resolved.has_value(), c.expected.has_value());
    if (resolved) {
        EXPECT_EQ(resolved->file, root / *c.expected);
        EXPECT_EQ(resolved->factor, c.factor);
    }
}

// A missing variant falls back to the next lower one, down to the base file. The search does not
// go upwards: with only "@4" present and 2 asked for, the answer is nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, ResolveImageFile,
    testing::Values(
        ResolveCase{"baseAtOne", {"img/food.png", "img/food@2.png"}, 1, "img/food.png", 1},
        ResolveCase{"twoAtTwo", {"img/food.png", "img/food@2.png", "img/food@4.png"}, 2, "img/food@2.png", 2},
        ResolveCase{"fourAtFour", {"img/food.png", "img/food@2.png", "img/food@4.png"}, 4, "img/food@4.png", 4},
        ResolveCase{"fourFallsToTwo", {"img/food.png", "img/food@2.png"}, 4, "img/food@2.png", 2},
        ResolveCase{"fourFallsToBase", {"img/food.png"}, 4, "img/food.png", 1},
        ResolveCase{"onlyHighResAboveAsked", {"img/food@4.png"}, 2, std::nullopt, 0},
        ResolveCase{"directoryIsNotAFile", {}, 1, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResolutionCase {
    const char* name;
    // Size in display units followed by size in pixels, so {100, 100, 150, 150} has a scale of
    // 1.5.
    DisplayGeometry geometry;
    const char* path;
    Rgba expected;
};

class ImageResolution : public testing::TestWithParam<ResolutionCase> {};

// tile.png is red, tile@2.png green and tile@4.png blue; lowres has no @4.
TEST_P(ImageResolution, DrawsTheFileTheScaleFactorCallsFor) {
    const auto& c = GetParam();
    OffscreenDisplay screen(c.geometry);
    auto image = screen.display.newImageRect(&screen.stage(), c.path, 50, 50);
    // Centres the 50-unit image on the 100-unit stage, so that the middle pixel of the picture
    // lies inside it at every scale.
    image->x = image->y = 50;
    const Picture picture = screen.snapshot();
    EXPECT_TRUE(near(picture.at(picture.width() / 2, picture.height() / 2), c.expected));
}

// The switch to "@2" comes between 1.4 and 1.5, and a scale of 3 already takes "@4". Where there
// is no "@4", as for lowres, "@2" is drawn.
INSTANTIATE_TEST_SUITE_P(
    Scales, ImageResolution,
    testing::Values(ResolutionCase{"one", {100, 100, 100, 100}, "images/tile.png", red},
                    ResolutionCase{"belowOneAndHalf", {100, 100, 140, 140}, "images/tile.png", red},
                    ResolutionCase{"oneAndHalf", {100, 100, 150, 150}, "images/tile.png", green},
                    ResolutionCase{"three", {100, 100, 300, 300}, "images/tile.png", blue},
                    ResolutionCase{"threeWithoutFour", {100, 100, 300, 300}, "images/lowres.png", green}),
    [](const auto& info) { return std::string(info.param.name); });

struct SheetCase {
    const char* name;
    DisplayGeometry geometry;
    int frame;
    Rgba expected;
};

class SheetFrames : public testing::TestWithParam<SheetCase> {};

// sheet.png: red | green frames of 8 x 8; sheet@2.png: cyan | yellow of 16 x 16.
TEST_P(SheetFrames, FramesAreCutInBaseFilePixelsScaledToTheFile) {
    const auto& c = GetParam();
    OffscreenDisplay screen(c.geometry);
    // Frames are given in pixels of the base file. With the doubled file, {8, 0, 8, 8} has to be
    // read as {16, 0, 16, 16}; cut without scaling it would show cyan in place of yellow.
    auto sheet = std::make_shared<ImageSheet>(ImageSheet{"images/sheet.png", {{0, 0, 8, 8}, {8, 0, 8, 8}}});
    auto image = screen.display.newSheetImage(&screen.stage(), sheet, c.frame, 100, 100);
    image->x = image->y = 50;
    const Picture picture = screen.snapshot();
    // The object fills the stage, and the two points lie in opposite quarters, so a cut that
    // straddles both frames would show a wrong colour at one of them.
    EXPECT_TRUE(near(picture.at(picture.width() / 4, picture.height() / 4), c.expected));
    EXPECT_TRUE(near(picture.at(3 * picture.width() / 4, 3 * picture.height() / 4), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Frames, SheetFrames,
                         testing::Values(SheetCase{"baseFirst", {100, 100, 100, 100}, 0, red},
                                         SheetCase{"baseSecond", {100, 100, 100, 100}, 1, green},
                                         SheetCase{"doubleFirst", {100, 100, 200, 200}, 0, {0, 255, 255, 255}},
                                         SheetCase{"doubleSecond", {100, 100, 200, 200}, 1, {255, 255, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

class TrimmedSheetFrame : public testing::TestWithParam<SheetCase> {};

// The second frame, trimmed from 16 x 16 with offset (4, 4): in a 100 x 100
// object it covers the middle half and leaves the margins empty.
TEST_P(TrimmedSheetFrame, SitsAtItsOffsetInsideTheFullSize) {
    const auto& c = GetParam();
    OffscreenDisplay screen(c.geometry);
    ImageSheet::Frame trimmed{8, 0, 8, 8};
    // An offset of 4 in 16 is a quarter and a width of 8 in 16 is a half, so the visible part runs
    // from 25 to 75 in a 100-unit object. The samples at 0.3 and 0.7 fall inside it, those at 0.2
    // and 0.8 outside.
    trimmed.sourceX = trimmed.sourceY = 4;
    trimmed.sourceWidth = trimmed.sourceHeight = 16;
    auto sheet = std::make_shared<ImageSheet>(ImageSheet{"images/sheet.png", {{0, 0, 8, 8}, trimmed}});
    auto image = screen.display.newSheetImage(&screen.stage(), sheet, 1, 100, 100);
    image->x = image->y = 50;
    const Picture picture = screen.snapshot();
    // Takes fractions of the picture, so the same points serve the 100-pixel and the 200-pixel
    // case.
    const auto at = [&](double fx, double fy) {
        return picture.at(static_cast<int>(fx * picture.width()), static_cast<int>(fy * picture.height()));
    };
    EXPECT_TRUE(near(at(0.3, 0.3), c.expected));
    EXPECT_TRUE(near(at(0.7, 0.7), c.expected));
    EXPECT_TRUE(near(at(0.2, 0.5), black)) << "left margin";
    EXPECT_TRUE(near(at(0.5, 0.8), black)) << "bottom margin";
}

INSTANTIATE_TEST_SUITE_P(Frames, TrimmedSheetFrame,
                         testing::Values(SheetCase{"base", {100, 100, 100, 100}, 1, green},
                                         SheetCase{"double", {100, 100, 200, 200}, 1, {255, 255, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageTint, MultipliesTheImageColours) {
    OffscreenDisplay screen;
    auto image = screen.display.newImageRect(&screen.stage(), "images/white.png", 50, 50);
    image->x = image->y = 50;
    // White multiplied by a colour gives that colour, so the tint shows unmixed.
    image->tint = {0, 0, 1, 1};
    EXPECT_TRUE(near(screen.snapshot().at(100, 100), blue));
}

struct OpaqueCase {
    const char* name;
    double alpha;
    BlendMode mode;
    Rgba expected; // white.png over red
};

class OpaqueImage : public testing::TestWithParam<OpaqueCase> {};

// An opaque image may be copied without blending, but only where that looks
// the same: at full alpha in the normal mode.
TEST_P(OpaqueImage, BlendsAsItsAlphaAndModeSay) {
    const auto& c = GetParam();
    // Stretched (50 units) and at the file's own size (8 pixels).
    const std::pair<DisplayGeometry, double> draws[] = {
        {{200, 200, 200, 200}, 50}, {{200, 200, 300, 300}, 50}, {{200, 200, 200, 200}, 8}};
    // Every look is tried at three combinations of scale and size, as the way an image is copied
    // may depend on whether it is stretched.
    for (const auto& [geometry, side] : draws) {
        OffscreenDisplay screen(geometry);
        // Added first so that it lies beneath the image, and large enough to cover the whole
        // stage.
        screen.display.newRect(&screen.stage(), 100, 100, 200, 200)->fill = {1, 0, 0, 1};
        auto image = screen.display.newImageRect(&screen.stage(), "images/white.png", side, side);
        image->x = image->y = 100;
        image->alpha = c.alpha;
        image->blendMode = c.mode;
        const Picture picture = screen.snapshot();
        EXPECT_TRUE(near(picture.at(picture.width() / 2, picture.height() / 2), c.expected))
            << geometry.scale() << " x " << side;
    }
}

// At half alpha, white over red leaves red at 255 and lifts the other channels to about 0.5 * 255
// = 128. Multiplying by white changes nothing. Adding at half alpha gives the same colour as
// blending, because red is already at its limit.
INSTANTIATE_TEST_SUITE_P(Looks, OpaqueImage,
                         testing::Values(OpaqueCase{"full", 1, BlendMode::Normal, {255, 255, 255, 255}},
                                         OpaqueCase{"half", 0.5, BlendMode::Normal, {255, 128, 128, 255}},
                                         OpaqueCase{"multiplied", 1, BlendMode::Multiply, red},
                                         OpaqueCase{"added", 0.5, BlendMode::Add, {255, 128, 128, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MissingImage, DrawsACheckerOfTheObjectSizeAndLogsOnce) {
    OffscreenDisplay screen;
    // Two objects share one missing path, so a message per object would show up as a second line
    // in the log.
    for (double x : {25, 75}) {
        auto image = screen.display.newImageRect(&screen.stage(), "images/nowhere.png", 40, 40);
        image->x = x;
        image->y = 50;
    }
    // Capturing begins only now because the message is written while drawing, not when the objects
    // are created.
    testing::internal::CaptureStderr();
    const Picture picture = screen.snapshot();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "missing image: images/nowhere.png\n");

    const Rgba magenta{255, 0, 255, 255};
    int magentaPixels = 0, blackPixels = 0;
    // The display has two pixels per unit. The first image is 40 units wide around (25, 50), which
    // gives pixels 10 to 90 across and 60 to 140 down, 6400 in all. Each colour must hold more
    // than 1000 of them, so the test does not depend on the size of the squares.
    for (int y = 60; y < 140; ++y)
        for (int x = 10; x < 90; ++x) {
            magentaPixels += near(picture.at(x, y), magenta, 8);
            blackPixels += near(picture.at(x, y), black, 8);
        }
    EXPECT_GT(magentaPixels, 1000);
    EXPECT_GT(blackPixels, 1000);
    EXPECT_TRUE(near(picture.at(100, 100), black)); // gap between the two
    EXPECT_TRUE(near(picture.at(50, 40), black));   // above the image
}

TEST(MissingImage, RendererCountsEachMissingPathOnce) {
    TtfFontLibrary fonts;
    SurfaceImages images(fixtures);
    Display display({100, 100, 100, 100}, fonts, images);
    // Four objects but only two missing paths: "gone" appears twice and "tile" exists.
    for (const char* path : {"images/gone.png", "images/gone.png", "images/lost.png", "images/tile.png"})
        display.newImageRect(&display.stage(), path, 10, 10);
    // A software renderer draws into this surface, so no window is needed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner scope ends the Renderer before the SDL renderer it was given is destroyed, so
        // whatever it releases on the way out still has a live renderer.
        Renderer renderer(sdl, display.geometry(), fixtures, fonts);
        testing::internal::CaptureStderr();
        // Drawn twice, so that a count kept per frame or per object would exceed 2.
        renderer.draw(display);
        renderer.draw(display);
        // Ends the capture and drops the text; only the count matters here.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(renderer.missingImageCount(), 2u);
    }
    // Destroyed before the surface, which it draws into.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

} // namespace
