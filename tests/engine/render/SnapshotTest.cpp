/*
 * Draws small scenes and checks chosen pixels of the snapshot, covering placement, blending,
 * groups, transforms, shapes and masks. The scenes are built through the display, saved and read
 * back by OffscreenDisplay, mostly at two pixels a canvas unit. Samples are taken just inside and
 * just outside an expected edge, so an error of a pixel or two shows. The background is black,
 * which is what a sample outside a shape expects.
 */
#include "OffscreenDisplay.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// With both anchors at 0, x and y mean the top left corner instead of the centre, in the
// coordinates of parent.
std::shared_ptr<Rect> topLeftRect(Group& parent, Display& display, double x, double y, double w, double h, Color fill) {
    auto rect = display.newRect(&parent, x, y, w, h);
    rect->anchorX = rect->anchorY = 0;
    rect->fill = fill;
    return rect;
}

// mask.png: a 32 x 32 mask whose white area spans x 4..12, y 8..24, that is
// x -12..-4, y -8..8 around its centre.
Mask fixtureMask(Display& display, double x = 0, double y = 0, double scale = 1) {
    Mask mask = display.newMask("images/mask.png");
    mask.x = x;
    mask.y = y;
    // The scale works around the mask's centre: with 2, the white area reaches from x -24 to -8.
    mask.xScale = mask.yScale = scale;
    return mask;
}

struct PlacementCase {
    const char* name;
    DisplayGeometry geometry;
    // The canvas keeps its proportions and is centred in the target.
    int pixelLeft, pixelTop, pixelsPerUnit; // where canvas (0, 0) lands
};

class RectPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(RectPlacement, RedRectLandsOnItsDevicePixels) {
    const auto& c = GetParam();
    OffscreenDisplay screen(c.geometry);
    topLeftRect(screen.stage(), screen.display, 10, 20, 30, 10, {1, 0, 0, 1});
    const Picture picture = screen.snapshot();
    ASSERT_EQ(picture.width(), c.geometry.pixelWidth);
    ASSERT_EQ(picture.height(), c.geometry.pixelHeight);
    const int s = c.pixelsPerUnit;
    // right and bottom are exclusive. In the "exact" case the rect covers pixels 20..80 by 40..60,
    // so its last red pixel is at 79, 59.
    const int left = c.pixelLeft + 10 * s, top = c.pixelTop + 20 * s, right = left + 30 * s, bottom = top + 10 * s;
    EXPECT_TRUE(near(picture.at(left, top), red));
    EXPECT_TRUE(near(picture.at(right - 1, bottom - 1), red));
    EXPECT_TRUE(near(picture.at(left - 1, top), black));
    EXPECT_TRUE(near(picture.at(right, bottom - 1), black));
    EXPECT_TRUE(near(picture.at(left, bottom), black));
    EXPECT_TRUE(near(picture.at(0, 0), black));
}

// "tall" fits 100 units into 200 pixels across, at 2 a unit, and splits the 100 spare rows into 50
// above and 50 below. "wide" is limited by its height to 1 a unit, which leaves 100 spare columns
// on each side.
INSTANTIATE_TEST_SUITE_P(Geometries, RectPlacement,
                         testing::Values(PlacementCase{"exact", {100, 100, 200, 200}, 0, 0, 2},
                                         PlacementCase{"tall", {100, 100, 200, 300}, 0, 50, 2},
                                         PlacementCase{"wide", {100, 100, 300, 100}, 100, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlendCase {
    const char* name;
    Color under, over;
    BlendMode mode;
    double overAlpha;
    Rgba expected;
    // Runs the same mixing through the drawing of images, which has to agree with that of rects.
    bool overIsImage = false; // a tinted white image instead of a rect
};

class Blending : public testing::TestWithParam<BlendCase> {};

TEST_P(Blending, OverlapMixesAsTheModeSays) {
    const auto& c = GetParam();
    OffscreenDisplay screen;
    topLeftRect(screen.stage(), screen.display, 0, 0, 50, 50, c.under);
    std::shared_ptr<DisplayObject> over;
    if (c.overIsImage) {
        auto image = screen.display.newImageRect(&screen.stage(), "images/white.png", 50, 50);
        image->anchorX = image->anchorY = 0;
        // Tinting a white image gives the tint colour itself, so the expected values are those of
        // a rect with that fill.
        image->tint = c.over;
        over = image;
    } else {
        over = topLeftRect(screen.stage(), screen.display, 0, 0, 50, 50, c.over);
    }
    over->blendMode = c.mode;
    over->alpha = c.overAlpha;
    // Pixel 50 is canvas 25, the middle of both 50 x 50 objects.
    EXPECT_TRUE(near(screen.snapshot().at(50, 50), c.expected));
}

// White at fill alpha 0.5 and object alpha 0.5 over black leaves a quarter of 255, about 64. Add
// sums the channels, so 0.5 + 0.5 reaches 255. Multiply takes products: 1 * 0.5, 1 * 1 and 0 * 1
// give 128, 255, 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, Blending,
    testing::Values(
        BlendCase{"normalCovers", {1, 0, 0, 1}, {0, 1, 0, 1}, BlendMode::Normal, 1, green},
        BlendCase{"normalHalfAlpha", {0, 0, 0, 1}, {1, 1, 1, 1}, BlendMode::Normal, 0.5, {128, 128, 128, 255}},
        BlendCase{"fillAlphaTimesObjectAlpha", {0, 0, 0, 1}, {1, 1, 1, 0.5}, BlendMode::Normal, 0.5, {64, 64, 64, 255}},
        BlendCase{"addSums", {1, 0, 0, 1}, {0, 1, 0, 1}, BlendMode::Add, 1, {255, 255, 0, 255}},
        BlendCase{"addHalf", {0.5, 0, 0, 1}, {0.5, 0, 0, 1}, BlendMode::Add, 1, {255, 0, 0, 255}},
        BlendCase{"multiplyDarkens", {1, 1, 0, 1}, {0.5, 1, 1, 1}, BlendMode::Multiply, 1, {128, 255, 0, 255}},
        BlendCase{"addImage", {1, 0, 0, 1}, {0, 1, 0, 1}, BlendMode::Add, 1, {255, 255, 0, 255}, true},
        BlendCase{"multiplyImage", {1, 1, 0, 1}, {0.5, 1, 1, 1}, BlendMode::Multiply, 1, {128, 255, 0, 255}, true},
        BlendCase{"halfAlphaImage", {0, 0, 0, 1}, {1, 1, 1, 1}, BlendMode::Normal, 0.5, {128, 128, 128, 255}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// 0.5 * 0.5 leaves white at a quarter over black, about 64; applying only one of the groups would
// give 128.
TEST(GroupDrawing, AlphaMultipliesDownTheTree) {
    OffscreenDisplay screen;
    auto outer = screen.display.newGroup(&screen.stage());
    auto inner = screen.display.newGroup(outer.get());
    outer->alpha = 0.5;
    inner->alpha = 0.5;
    topLeftRect(*inner, screen.display, 0, 0, 50, 50, {1, 1, 1, 1});
    EXPECT_TRUE(near(screen.snapshot().at(10, 10), {64, 64, 64, 255}));
}

TEST(GroupDrawing, HiddenGroupDrawsNothingButItsSiblingsDo) {
    OffscreenDisplay screen;
    auto hidden = screen.display.newGroup(&screen.stage());
    topLeftRect(*hidden, screen.display, 0, 0, 50, 50, {1, 1, 1, 1});
    hidden->isVisible = false;
    topLeftRect(screen.stage(), screen.display, 50, 50, 50, 50, {1, 0, 0, 1});
    const Picture picture = screen.snapshot();
    EXPECT_TRUE(near(picture.at(10, 10), black));
    EXPECT_TRUE(near(picture.at(150, 150), red));
}

// The blue rect is created first, so it can end up on top only because of its layer, not because
// of the order of creation.
TEST(GroupDrawing, SystemLayerDrawsAboveTheStage) {
    OffscreenDisplay screen;
    topLeftRect(screen.display.systemLayer(), screen.display, 0, 0, 50, 50, {0, 0, 1, 1});
    topLeftRect(screen.stage(), screen.display, 0, 0, 50, 50, {1, 0, 0, 1});
    EXPECT_TRUE(near(screen.snapshot().at(10, 10), blue));
}

TEST(GroupDrawing, GroupPlacementMovesChildren) {
    OffscreenDisplay screen;
    auto group = screen.display.newGroup(&screen.stage());
    group->x = 50;
    group->y = 25;
    topLeftRect(*group, screen.display, 0, 0, 10, 10, {1, 0, 0, 1});
    const Picture picture = screen.snapshot();
    // The child covers pixels 100..120 by 50..70. If the group's position were ignored it would
    // cover 0..20 and light the second sample.
    EXPECT_TRUE(near(picture.at(101, 51), red));
    EXPECT_TRUE(near(picture.at(10, 10), black));
}

struct TransformCase {
    const char* name;
    bool asImage;
    double rotation, xScale;
};

class RotatedAndScaled : public testing::TestWithParam<TransformCase> {};

// A 40 x 10 bar centred on the canvas, turned upright by 90 degrees.
TEST_P(RotatedAndScaled, BarTurnsAboutItsAnchor) {
    const auto& c = GetParam();
    OffscreenDisplay screen;
    std::shared_ptr<DisplayObject> bar;
    // Dividing by xScale makes the scaled bar 40 units long again in every case. It also fixes the
    // order of the steps: with a scale of 4 the unscaled shape is 10 x 10, and scaling after the
    // turn would stretch it sideways instead of along the bar.
    if (c.asImage) bar = screen.display.newImageRect(&screen.stage(), "images/white.png", 40 / c.xScale, 10);
    else bar = screen.display.newRect(&screen.stage(), 0, 0, 40 / c.xScale, 10);
    bar->x = bar->y = 50;
    bar->rotation = c.rotation;
    bar->xScale = c.xScale;
    const Picture picture = screen.snapshot();
    const Rgba white{255, 255, 255, 255};
    // The bar reaches 20 units, 40 pixels, from its centre, so 35 is inside its end.
    EXPECT_TRUE(near(picture.at(100, 100 - 35), white)); // 17.5 units up
    EXPECT_TRUE(near(picture.at(100, 100 + 35), white));
    // Half its thickness is 5 units, 10 pixels, so 20 pixels aside is clear of it.
    EXPECT_TRUE(near(picture.at(100 - 20, 100), black)); // 10 units aside
    EXPECT_TRUE(near(picture.at(100 + 20, 100), black));
}

INSTANTIATE_TEST_SUITE_P(Shapes, RotatedAndScaled,
                         testing::Values(TransformCase{"rect", false, 90, 1}, TransformCase{"image", true, 90, 1},
                                         TransformCase{"scaledRect", false, -90, 2},
                                         TransformCase{"scaledImage", true, 270, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The radius of 20 units is 40 pixels. A sample 36 pixels aside is inside, while 30 by 30 lies
// about 42.4 from the centre and so outside, though within the enclosing square.
TEST(Shapes, CircleFillsItsDiscOnly) {
    OffscreenDisplay screen;
    auto circle = screen.display.newCircle(&screen.stage(), 50, 50, 20);
    circle->fill = {0, 0, 1, 1};
    const Picture picture = screen.snapshot();
    EXPECT_TRUE(near(picture.at(100, 100), blue));
    EXPECT_TRUE(near(picture.at(100 + 36, 100), blue));
    EXPECT_TRUE(near(picture.at(100 + 30, 100 + 30), black)); // inside the box, outside the disc
}

TEST(Shapes, StrokeDrawsOnTheEdgeAroundTheFill) {
    OffscreenDisplay screen;
    // The fill is fully transparent, so the middle shows the background and red can come only from
    // the stroke.
    auto rect = topLeftRect(screen.stage(), screen.display, 20, 20, 60, 60, {0, 0, 0, 0});
    rect->stroke = {1, 0, 0, 1};
    // The stroke straddles the edge: 4 units are 8 pixels, 4 on each side of pixel 40, so it
    // covers 36..44.
    rect->strokeWidth = 4;
    const Picture picture = screen.snapshot();
    EXPECT_TRUE(near(picture.at(40 - 3, 100), red)); // outer half
    EXPECT_TRUE(near(picture.at(40 + 2, 100), red)); // inner half
    EXPECT_TRUE(near(picture.at(100, 100), black));
    EXPECT_TRUE(near(picture.at(40 - 6, 100), black));
}

TEST(Masks, ClipToTheWhiteAreaOfTheMask) {
    OffscreenDisplay screen;
    auto group = screen.display.newGroup(&screen.stage());
    group->x = group->y = 50;
    // In the group's coordinates this covers the whole canvas, so a black pixel can only be the
    // work of the mask.
    topLeftRect(*group, screen.display, -50, -50, 100, 100, {1, 0, 0, 1});
    group->mask = fixtureMask(screen.display);
    const Picture picture = screen.snapshot();
    // With the group at 50 the white area lands on canvas 38..46 by 42..58, that is pixels 76..92
    // by 84..116. The samples are its first and last pixels and their neighbours just outside each
    // side.
    EXPECT_TRUE(near(picture.at(2 * 38, 2 * 42), red));
    EXPECT_TRUE(near(picture.at(2 * 46 - 1, 2 * 58 - 1), red));
    EXPECT_TRUE(near(picture.at(2 * 38 - 1, 2 * 50), black));
    EXPECT_TRUE(near(picture.at(2 * 46, 2 * 50), black));
    EXPECT_TRUE(near(picture.at(2 * 42, 2 * 42 - 1), black));
    EXPECT_TRUE(near(picture.at(2 * 42, 2 * 58), black));
    // The area is optional, so it is checked before it is read. Its bounds are measured from the
    // mask's centre, not in canvas coordinates.
    ASSERT_TRUE(group->mask->whiteArea);
    EXPECT_DOUBLE_EQ(group->mask->whiteArea->xMin, -12);
    EXPECT_DOUBLE_EQ(group->mask->whiteArea->yMax, 8);
}

// The clips overlap only in canvas x 42..46, y 50..58. The last sample, at y 46, is inside the
// outer clip but above the inner one.
TEST(Masks, NestedMaskIsIntersectedWithTheOuterClip) {
    OffscreenDisplay screen;
    auto outer = screen.display.newGroup(&screen.stage());
    outer->x = outer->y = 50;
    outer->mask = fixtureMask(screen.display); // canvas x 38..46, y 42..58
    auto inner = screen.display.newGroup(outer.get());
    inner->mask = fixtureMask(screen.display, 4, 8); // canvas x 42..50, y 50..66
    topLeftRect(*inner, screen.display, -50, -50, 100, 100, {1, 0, 0, 1});
    const Picture picture = screen.snapshot();
    EXPECT_TRUE(near(picture.at(2 * 44, 2 * 54), red));
    EXPECT_TRUE(near(picture.at(2 * 40, 2 * 54), black)); // outer only
    EXPECT_TRUE(near(picture.at(2 * 48, 2 * 54), black)); // inner only
    EXPECT_TRUE(near(picture.at(2 * 44, 2 * 46), black));
}

// The first sample is inside the doubled area but outside the unscaled 38..46 by 42..58; the
// second is the reverse, so ignoring the scale fails both.
TEST(Masks, MaskFollowsScale) {
    OffscreenDisplay screen;
    auto group = screen.display.newGroup(&screen.stage());
    group->x = group->y = 50;
    topLeftRect(*group, screen.display, -50, -50, 100, 100, {1, 0, 0, 1});
    group->mask = fixtureMask(screen.display, 0, 0, 2); // canvas x 26..42, y 34..66
    const Picture picture = screen.snapshot();
    EXPECT_TRUE(near(picture.at(2 * 27, 2 * 35), red));
    EXPECT_TRUE(near(picture.at(2 * 44, 2 * 50), black));
}

} // namespace
