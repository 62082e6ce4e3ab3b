// Objects wholly under opaque ones drawn later are not drawn; anything that
// lets a pixel of them through (alpha, tint, blending, turning, a gap, a
// clip, drawing order) keeps them drawn.
#include "OffscreenDisplay.hpp"

#include "engine/render/Occluders.hpp"

#include <functional>

using namespace engine;
using namespace rendertest;

namespace {

// SDL_Rect holds x, y, width and height, and its far edges are exclusive. The area each case is
// asked about, {10, 10, 20, 20}, therefore covers pixels 10 to 29 on both axes.
struct UnionCase {
    const char* name;
    std::vector<SDL_Rect> opaque;
    bool hidden; // the area 10..30 x 10..30
};

class OccluderUnion : public testing::TestWithParam<UnionCase> {};

// Adds the whole list before asking once about the fixed area, so a case varies only the shape of
// the union. No single rect has to hold the area: the pieces count together.
TEST_P(OccluderUnion, HidesAnAreaOnlyWhenEveryPixelLiesUnderOne) {
    Occluders occluders;
    for (const SDL_Rect& rect : GetParam().opaque) occluders.add(rect);
    EXPECT_EQ(occluders.hide({10, 10, 20, 20}), GetParam().hidden);
}

// The failing cases miss by little. "oneShort" ends at y 29, which leaves pixel row 29 open;
// "halvesApart" leaves column 20 open between 0..20 and 21..41. The ring leaves 15..25 open on
// both axes, and the plug at 14..26 closes that hole.
INSTANTIATE_TEST_SUITE_P(
    Rects, OccluderUnion,
    testing::Values(
        UnionCase{"none", {}, false}, UnionCase{"one", {{0, 0, 40, 40}}, true},
        UnionCase{"exact", {{10, 10, 20, 20}}, true}, UnionCase{"oneShort", {{10, 10, 20, 19}}, false},
        UnionCase{"halves", {{0, 0, 20, 40}, {20, 0, 20, 40}}, true},
        UnionCase{"halvesApart", {{0, 0, 20, 40}, {21, 0, 20, 40}}, false},
        UnionCase{"quarters", {{0, 0, 20, 20}, {20, 0, 20, 20}, {0, 20, 20, 20}, {20, 20, 20, 20}}, true},
        UnionCase{"ringWithAHole", {{0, 0, 40, 15}, {0, 25, 40, 15}, {0, 0, 15, 40}, {25, 0, 15, 40}}, false},
        UnionCase{
            "ringAndPlug", {{0, 0, 40, 15}, {0, 25, 40, 15}, {0, 0, 15, 40}, {25, 0, 15, 40}, {14, 14, 12, 12}}, true},
        UnionCase{"elsewhere", {{50, 50, 10, 10}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CoverCase {
    const char* name;
    // Builds what is drawn over (or under) a 40 x 40 box at canvas 30..70.
    std::function<void(Display&, Group&)> cover;
    // True when the box has to be drawn despite the cover.
    bool drawsBox;
};

// newRect places the centre at 50, 50, so a side of 60 spans 20..80 and overlaps the box by 10
// units on every side.
std::shared_ptr<Rect> square(Display& display, Group& parent, double side, Color fill = {0, 0, 1, 1}) {
    auto rect = display.newRect(&parent, 50, 50, side, side);
    rect->fill = fill;
    return rect;
}

// With the default side the image spans 20..80, wider than the box; the box itself is made with
// side 40.
std::shared_ptr<Image> centred(Display& display, Group& parent, const char* path, double side = 60) {
    auto image = display.newImageRect(&parent, path, side, side);
    image->x = image->y = 50;
    return image;
}

// Two opaque rects side by side, from x `left` to `middle` and from `next` to 80.
void twoRects(Display& display, Group& parent, double left, double middle, double next) {
    // Turns each pair of edges into a centre and a width: 20 and 55 give a centre of 37.5 and a
    // width of 35.
    for (const auto [from, to] : {std::pair{left, middle}, std::pair{next, 80.0}}) {
        auto rect = display.newRect(&parent, (from + to) / 2, 50, to - from, 60);
        rect->fill = {0, 0, 1, 1};
    }
}

class CoveredObject : public testing::TestWithParam<CoverCase> {};

// The box's image file is missing, so the renderer reports it only when it draws the box.
TEST_P(CoveredObject, IsDrawnUnlessOpaquePixelsHideItWhole) {
    TtfFontLibrary fonts;
    SurfaceImages images(fixtures);
    // 100 canvas units on 100 pixels make one unit one pixel, so canvas edges in the cases can be
    // read as pixel edges.
    Display display({100, 100, 100, 100}, fonts, images);
    // The box goes in first, so covers added later are drawn over it. It is also child 0 of the
    // stage, which "drawnFirst" and "offTheTarget" rely on.
    centred(display, display.stage(), "images/nowhere.png", 40);
    GetParam().cover(display, display.stage());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner scope ends the Renderer's life before the SDL renderer and surface it was
        // built on are destroyed.
        Renderer renderer(sdl, display.geometry(), fixtures, fonts, surface);
        testing::internal::CaptureStderr();
        renderer.draw(display);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(renderer.missingImageCount(), GetParam().drawsBox ? 1u : 0u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// A cover of exactly the box's size is expected to leave it drawn. So is the turned square,
// although at side 90 it would geometrically contain the box: turned objects do not count as
// covers. "offTheTarget" has no cover; at x -50 the box spans -70..-30 and is skipped for lying
// outside the target.
INSTANTIATE_TEST_SUITE_P(
    Covers, CoveredObject,
    testing::Values(
        CoverCase{"nothing", [](Display&, Group&) {}, true},
        CoverCase{"opaqueRect", [](Display& d, Group& g) { square(d, g, 60); }, false},
        CoverCase{"rectOfTheBoxSize", [](Display& d, Group& g) { square(d, g, 40); }, true},
        CoverCase{"translucentFill",
                  [](Display& d, Group& g) {
                      square(d, g, 60, {0, 0, 1, 0.5f});
                  },
                  true},
        CoverCase{"halfAlpha", [](Display& d, Group& g) { square(d, g, 60)->alpha = 0.5; }, true},
        CoverCase{"translucentGroup",
                  [](Display& d, Group& g) {
                      auto group = d.newGroup(&g);
                      // The square itself stays opaque here; only the alpha inherited from its
                      // group lets the box through.
                      group->alpha = 0.5;
                      square(d, *group, 60);
                  },
                  true},
        CoverCase{"added", [](Display& d, Group& g) { square(d, g, 60)->blendMode = BlendMode::Add; }, true},
        CoverCase{"multiplied", [](Display& d, Group& g) { square(d, g, 60)->blendMode = BlendMode::Multiply; }, true},
        CoverCase{"turned", [](Display& d, Group& g) { square(d, g, 90)->rotation = 45; }, true},
        CoverCase{"twoOverlapping", [](Display& d, Group& g) { twoRects(d, g, 20, 55, 45); }, false},
        CoverCase{"twoMeeting", [](Display& d, Group& g) { twoRects(d, g, 20, 50, 50); }, false},
        // Cut to whole pixels, the left one ends at pixel 49 and the right one begins at 50.
        CoverCase{"seamBetweenTwo", [](Display& d, Group& g) { twoRects(d, g, 20.6, 50.5, 50.5); }, true},
        CoverCase{"drawnFirst",
                  [](Display& d, Group& g) {
                      square(d, g, 60);
                      // Child 1 is the square, since the box was added before it. Sending it to
                      // the back puts it under the box.
                      g.child(1)->toBack();
                  },
                  true},
        CoverCase{"clippedByAMask",
                  [](Display& d, Group& g) {
                      auto group = d.newGroup(&g);
                      square(d, *group, 60);
                      Mask mask = d.newMask("images/mask.png");
                      mask.x = mask.y = 50;
                      // The mask's white area lies 12 to 4 units left of its centre, so scaled by
                      // 4 around 50 it starts at 50 - 48 = 2 and ends at 50 - 16 = 34. Only the
                      // box's strip 30..34 is covered.
                      mask.xScale = mask.yScale = 4; // the clip: x 2..34, y 18..82
                      group->mask = mask;
                  },
                  true},
        CoverCase{"opaqueImage", [](Display& d, Group& g) { centred(d, g, "images/tile.png"); }, false},
        CoverCase{"imageWithTransparentPixels", [](Display& d, Group& g) { centred(d, g, "images/food.png"); }, true},
        CoverCase{"translucentTint",
                  [](Display& d, Group& g) {
                      centred(d, g, "images/tile.png")->tint = {1, 1, 1, 0.5f};
                  },
                  true},
        CoverCase{"offTheTarget", [](Display&, Group& g) { g.child(0)->x = -50; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
