/*
 * Draws turned images onto an offscreen display and checks single pixels of the result. Each test
 * builds a small picture on its own OffscreenDisplay, takes a snapshot once the objects are set
 * up, and compares chosen points with expected colours. The snapshot has two pixels to a canvas
 * unit, so positions in units are doubled before they are looked up. The cases cover colour
 * mixing, a masked group and an image partly off the screen.
 */
#include "OffscreenDisplay.hpp"

using namespace engine;
using namespace rendertest;

namespace {

struct TurnedLookCase {
    const char* name;
    Color under, tint;
    BlendMode mode;
    double alpha, rotation;
    Rgba expected;
};

class TurnedImageLook : public testing::TestWithParam<TurnedLookCase> {};

// A white image turned over a filled square: its centre mixes as an upright one would.
TEST_P(TurnedImageLook, CentreMixesAsTheModeTintAndAlphaSay) {
    const auto& c = GetParam();
    OffscreenDisplay screen;
    auto under = screen.display.newRect(&screen.stage(), 50, 50, 100, 100);
    under->fill = c.under;
    auto image = screen.display.newImageRect(&screen.stage(), "images/white.png", 40, 40);
    image->x = image->y = 50;
    image->rotation = c.rotation;
    image->tint = c.tint;
    image->blendMode = c.mode;
    image->alpha = c.alpha;
    const Picture picture = screen.snapshot();
    // Pixel 100, 100 is canvas point 50, 50, the centre of both objects, so the turn cannot move
    // the image off it.
    EXPECT_TRUE(near(picture.at(100, 100), c.expected, 4));
}

// Expected values follow from the mix: halfAlpha gives 0.5 * 255, about 128; tintAlpha multiplies
// both alphas, 0.5 * 0.5 * 255, about 64; addFaint keeps the red 128 beneath and adds 0.3 * 255,
// about 77, of blue.
INSTANTIATE_TEST_SUITE_P(
    Modes, TurnedImageLook,
    testing::Values(
        TurnedLookCase{"normal", {1, 0, 0, 1}, {0, 1, 0, 1}, BlendMode::Normal, 1, 45, green},
        TurnedLookCase{"halfAlpha", {0, 0, 0, 1}, {1, 1, 1, 1}, BlendMode::Normal, 0.5, 30, {128, 128, 128, 255}},
        TurnedLookCase{"tintAlpha", {0, 0, 0, 1}, {1, 1, 1, 0.5}, BlendMode::Normal, 0.5, 10, {64, 64, 64, 255}},
        TurnedLookCase{"add", {1, 0, 0, 1}, {0, 1, 0, 1}, BlendMode::Add, 1, 45, {255, 255, 0, 255}},
        TurnedLookCase{"addFaint", {0.5, 0, 0, 1}, {0, 0, 1, 1}, BlendMode::Add, 0.3, 200, {128, 0, 77, 255}},
        TurnedLookCase{"multiply", {1, 1, 0, 1}, {0.5, 1, 1, 1}, BlendMode::Multiply, 1, 60, {128, 255, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnedImage, StaysInsideTheMaskClip) {
    OffscreenDisplay screen;
    auto group = screen.display.newGroup(&screen.stage());
    group->x = group->y = 50;
    group->mask = screen.display.newMask("images/mask.png"); // canvas x 38..46, y 42..58
    auto image = screen.display.newImageRect(group.get(), "images/white.png", 300, 300);
    image->rotation = 45;
    const Picture picture = screen.snapshot();
    const Rgba white{255, 255, 255, 255};
    // The turned image reaches at least 150 units from the group's centre in every direction, so
    // only the mask can make the next three points black. They sit just past its left, right and
    // bottom edges.
    EXPECT_TRUE(near(picture.at(2 * 42, 2 * 50), white));
    EXPECT_TRUE(near(picture.at(2 * 38 - 1, 2 * 50), black));
    EXPECT_TRUE(near(picture.at(2 * 46, 2 * 50), black));
    EXPECT_TRUE(near(picture.at(2 * 42, 2 * 58), black));
}

TEST(TurnedImage, HangingOverTheEdgesDrawsOnlyWhatIsOnScreen) {
    OffscreenDisplay screen;
    auto image = screen.display.newImageRect(&screen.stage(), "images/white.png", 60, 60);
    image->rotation = 45; // a diamond reaching 42 units from the top-left corner
    const Picture picture = screen.snapshot();
    EXPECT_TRUE(near(picture.at(0, 0), {255, 255, 255, 255}));
    // The image is centred on the corner, so it covers points where x + y is below about 42.4: 40
    // + 1 is inside, 30 + 30 is not.
    EXPECT_TRUE(near(picture.at(2 * 40, 2), {255, 255, 255, 255}));
    EXPECT_TRUE(near(picture.at(2 * 30, 2 * 30), black));
}

} // namespace
