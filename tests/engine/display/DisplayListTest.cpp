#include "FixedWidthFonts.hpp"

#include "engine/display/Display.hpp"
#include "engine/render/SurfaceImages.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tolerance absorbs rounding from the sine and cosine of rotated shapes.
void expectBounds(const Bounds& actual, const Bounds& expected) {
    EXPECT_NEAR(actual.xMin, expected.xMin, 1e-9);
    EXPECT_NEAR(actual.yMin, expected.yMin, 1e-9);
    EXPECT_NEAR(actual.xMax, expected.xMax, 1e-9);
    EXPECT_NEAR(actual.yMax, expected.yMax, 1e-9);
}

class DisplayListTest : public ::testing::Test {
protected:
    testing::FixedWidthFonts fonts;
    SurfaceImages images{VORPIDO_FIXTURES};
    // Must stay below fonts and images: members are initialised in the order they are declared,
    // and this one is built from both.
    Display display{DisplayGeometry{}, fonts, images};
};

struct PlacementCase {
    const char* what;
    double anchorX, anchorY, xScale, yScale, rotation;
    Bounds expected; // a 40 x 20 rect at (100, 50) in a group at (10, 5)
};

class PlacementTest : public DisplayListTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ContentBoundsFollowAnchorScaleAndRotation) {
    const auto& c = GetParam();
    auto group = display.newGroup(&display.stage());
    // The group's offset puts the rect's anchor at (110, 55) on the canvas in every case.
    group->x = 10;
    group->y = 5;
    auto rect = display.newRect(group.get(), 100, 50, 40, 20);
    rect->anchorX = c.anchorX;
    rect->anchorY = c.anchorY;
    rect->xScale = c.xScale;
    rect->yScale = c.yScale;
    rect->rotation = c.rotation;
    expectBounds(rect->contentBounds(), c.expected);
    // The anchor point itself always sits at (x, y).
    const Point anchor = rect->localToContent({c.anchorX * 40, c.anchorY * 20});
    // Local coordinates run from the rect's top left corner, so with a centred anchor the local
    // point is (20, 10).
    EXPECT_NEAR(anchor.x, 110, 1e-9);
    EXPECT_NEAR(anchor.y, 55, 1e-9);
}

// Bounds grow from the anchor at (110, 55). Scaling 40 x 20 by 2 and 0.5 gives 80 x 10, hence x
// 70..150 and y 50..60. A quarter turn about the corner swings the width downwards and the height
// to the left, hence x 90..110 and y 55..95.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest,
                         ::testing::Values(PlacementCase{"centre", 0.5, 0.5, 1, 1, 0, {90, 45, 130, 65}},
                                           PlacementCase{"topLeft", 0, 0, 1, 1, 0, {110, 55, 150, 75}},
                                           PlacementCase{"bottomRight", 1, 1, 1, 1, 0, {70, 35, 110, 55}},
                                           PlacementCase{"scaled", 0.5, 0.5, 2, 0.5, 0, {70, 50, 150, 60}},
                                           PlacementCase{"quarterTurn", 0.5, 0.5, 1, 1, 90, {100, 35, 120, 75}},
                                           PlacementCase{"turnAboutCorner", 0, 0, 1, 1, 90, {90, 55, 110, 95}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DisplayListTest, HitsFollowTheRotatedShapeNotItsBounds) {
    auto rect = display.newRect(&display.stage(), 100, 100, 100, 10);
    rect->rotation = 45;
    EXPECT_TRUE(rect->hitsContentPoint({100, 100}));
    // The bar runs down to the right, and this point lies about 42 units along it, within its half
    // length of 50.
    EXPECT_TRUE(rect->hitsContentPoint({130, 130}));
    EXPECT_FALSE(rect->hitsContentPoint({130, 70})); // inside the bounds, off the bar
    auto circle = display.newCircle(&display.stage(), 0, 0, 10);
    // The distance from the centre is about 9.9, just inside the radius of 10; for (9, 9) it is
    // about 12.7.
    EXPECT_TRUE(circle->hitsContentPoint({7, 7}));
    EXPECT_FALSE(circle->hitsContentPoint({9, 9})); // in the square corner
}

TEST_F(DisplayListTest, MaskWithKnownWhiteAreaClipsHits) {
    auto rect = display.newRect(&display.stage(), 100, 100, 100, 100);
    rect->mask = Mask{"mask.png", 10, 0, 2, 1, Bounds{-10, -10, 10, 10}};
    // The white area lies at x 90..130 (centre 110, doubled width), y 90..110.
    EXPECT_TRUE(rect->hitsContentPoint({125, 105}));
    // Both this point and the next lie inside the rect, so only the mask can turn them away: 85 is
    // left of 90, and 120 is below 110.
    EXPECT_FALSE(rect->hitsContentPoint({85, 100}));
    EXPECT_FALSE(rect->hitsContentPoint({100, 120}));
    rect->mask->whiteArea.reset(); // not measured yet: no clipping
    EXPECT_TRUE(rect->hitsContentPoint({60, 60}));
}

// Counts the white areas read from files.
class CountingImages : public ImageService {
public:
    explicit CountingImages(ImageService& images) : images_(images) {}
    std::optional<Bounds> maskWhiteArea(const std::string& path) override {
        ++reads;
        return images_.maskWhiteArea(path);
    }
    bool canRead(const std::string& path) override { return images_.canRead(path); }
    int reads = 0;

private:
    ImageService& images_;
};

// Nothing is drawn here: the first hit has the white area read, once.
TEST_F(DisplayListTest, AMaskMadeFromItsFileIsReadByTheFirstHitAndClipsIt) {
    CountingImages counting(images);
    Display counted{DisplayGeometry{}, fonts, counting};
    auto rect = counted.newRect(&counted.stage(), 50, 50, 100, 100);
    rect->mask = counted.newMask("images/mask.png"); // white at canvas x 38..46, y 42..58
    EXPECT_EQ(counting.reads, 0) << "a mask no hit or draw has needed is not decoded";
    EXPECT_TRUE(rect->hitsContentPoint({42, 50}));
    EXPECT_FALSE(rect->hitsContentPoint({30, 50}));
    EXPECT_FALSE(rect->hitsContentPoint({42, 70}));
    EXPECT_EQ(counting.reads, 1);
    const Mask copy = *rect->mask;
    ASSERT_TRUE(copy.whiteArea);
    EXPECT_EQ(counting.reads, 1) << "a copy keeps what was read";

    rect->mask = counted.newMask("images/gone.png");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(rect->hitsContentPoint({30, 50})) << "an unknown white area clips nothing";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "missing image: images/gone.png\n");
    EXPECT_FALSE(rect->mask->whiteArea);
}

TEST_F(DisplayListTest, GroupSizeIsItsVisibleChildrenBounds) {
    auto group = display.newGroup(&display.stage());
    group->setScale(3);
    // The returned pointer can be dropped because the group owns the child.
    display.newRect(group.get(), 0, 0, 10, 10);
    auto far = display.newRect(group.get(), 100, 50, 20, 20);
    auto hidden = display.newRect(group.get(), -500, 0, 10, 10);
    hidden->isVisible = false;
    // The centred children cover x -5..5 and 90..110. The hidden one near x -500 is left out,
    // which gives a width of 115, or 345 after the group's scale of 3.
    expectBounds(group->childBounds(), {-5, -5, 110, 60});
    EXPECT_DOUBLE_EQ(group->width(), 115);
    EXPECT_DOUBLE_EQ(group->contentWidth(), 345);
    far->removeSelf();
    // Only the 10 x 10 rect is left to count, and its -5..5 is tripled.
    expectBounds(group->contentBounds(), {-15, -15, 15, 15});
}

TEST_F(DisplayListTest, InsertMovesBetweenParentsAndKeepsOrder) {
    auto first = display.newGroup(&display.stage());
    auto second = display.newGroup(&display.stage());
    auto a = display.newRect(first.get(), 0, 0, 1, 1);
    auto b = display.newRect(first.get(), 0, 0, 1, 1);
    // An object has one parent at a time, so inserting it elsewhere also takes it out of its old
    // group.
    second->insert(a);
    EXPECT_EQ(first->numChildren(), 1u);
    EXPECT_EQ(a->parent(), second.get());
    second->insert(0, b);
    EXPECT_EQ(second->indexOf(b.get()), 0);
    EXPECT_EQ(first->numChildren(), 0u);
    b->toFront();
    // A higher index is nearer the front, so with two children the front one has index 1.
    EXPECT_EQ(second->indexOf(b.get()), 1);
    b->toBack();
    EXPECT_EQ(second->indexOf(b.get()), 0);
}

TEST_F(DisplayListTest, RemoveSelfMarksTheSubtreeAndSurvivesLosingTheLastOwner) {
    auto outer = display.newGroup(&display.stage());
    auto inner = display.newGroup(outer.get());
    auto leaf = display.newRect(inner.get(), 0, 0, 1, 1);
    std::weak_ptr<Rect> weakLeaf = leaf;
    leaf.reset();
    outer->removeSelf();
    EXPECT_TRUE(outer->isRemoved());
    EXPECT_TRUE(inner->isRemoved());
    // Nothing but the inner group owns the leaf by now. Removal marks the subtree but leaves it
    // joined together, otherwise this lock would come back empty.
    EXPECT_TRUE(weakLeaf.lock()->isRemoved());
    EXPECT_EQ(display.stage().numChildren(), 0u);
    EXPECT_EQ(outer->parent(), nullptr);

    auto self = display.newRect(&display.stage(), 0, 0, 1, 1);
    std::weak_ptr<Rect> weakSelf = self;
    // A raw pointer, because a shared one stored in the rect's own handler would keep the rect
    // alive for ever.
    self->tapHandler = [raw = self.get()](TapEvent&) {
        raw->removeSelf(); // the stage held the last reference
        return true;
    };
    self.reset();
    TapEvent tap;
    // This reference keeps the rect, and the handler stored in it, alive while the handler takes
    // it off the stage.
    auto alive = weakSelf.lock();
    alive->tapHandler(tap);
    EXPECT_TRUE(alive->isRemoved());
    display.stage().insert(alive);
    // Inserting a removed object brings it back into use.
    EXPECT_FALSE(alive->isRemoved());
}

TEST_F(DisplayListTest, FindByNameReturnsTheFrontmostVisible) {
    auto back = display.newRect(&display.stage(), 0, 0, 1, 1);
    back->name = "btn";
    auto group = display.newGroup(&display.stage());
    auto front = display.newRect(group.get(), 0, 0, 1, 1);
    front->name = "btn";
    EXPECT_EQ(display.stage().findByName("btn"), front);
    group->isVisible = false;
    // The front rect's own flag is still true, but a hidden parent hides it from the search too.
    EXPECT_EQ(display.stage().findByName("btn"), back);
    back->isVisible = false;
    EXPECT_EQ(display.stage().findByName("btn"), nullptr);
}

TEST_F(DisplayListTest, TextMeasuresAgainOnEveryChange) {
    auto text = display.newText(&display.stage(), "abcd", 0, 0, "font", 10);
    // Four characters at half of size 10 make 20. Later, eight at size 20 make 80, which needs
    // three lines of 20 in a box 30 wide.
    EXPECT_DOUBLE_EQ(text->width(), 20);
    text->setText("abcdefgh");
    EXPECT_DOUBLE_EQ(text->width(), 40);
    text->setFontSize(20);
    EXPECT_DOUBLE_EQ(text->width(), 80);
    text->setBox(30);
    EXPECT_DOUBLE_EQ(text->width(), 30);
    EXPECT_DOUBLE_EQ(text->height(), 60); // three wrapped lines
    text->setBox(30, 100);
    EXPECT_DOUBLE_EQ(text->height(), 100);
}

TEST_F(DisplayListTest, TextChangedManyTimesIsMeasuredOnceWhenNextAskedForItsSize) {
    auto text = display.newText(&display.stage(), "a", 0, 0, "font", 10);
    const int before = fonts.calls;
    for (const char* changed : {"ab", "abc", "abcd"}) text->setText(changed);
    text->setFontSize(20);
    EXPECT_EQ(fonts.calls, before) << "nothing asked for a size yet";
    EXPECT_DOUBLE_EQ(text->width(), 40);
    EXPECT_DOUBLE_EQ(text->height(), 20);
    EXPECT_EQ(fonts.calls, before + 1);
}

// Whatever asks first (a size, the bounds, a draw's transform) gets the
// scale fitted to the text as it is then.
struct FitCase {
    const char* what;
    const char* textAtFit;
    double room, scale;
    const char* textAfterFit; // null: left as it was
    double expectedScale;
};

class TextFitTest : public DisplayListTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(TextFitTest, FitWaitsForTheFirstQueryAndFollowsTheTextSetBeforeIt) {
    const auto& c = GetParam();
    using Read = double (*)(const Text&);
    const std::pair<const char*, Read> readers[] = {
        {"contentWidth", [](const Text& t) { return t.contentWidth() / t.width(); }},
        {"contentBounds", [](const Text& t) { return t.contentBounds().width() / t.width(); }},
        {"drawnTransform", [](const Text& t) { return t.drawnTransform().a; }},
    };
    for (const auto& [name, read] : readers) {
        auto text = display.newText(&display.stage(), c.textAtFit, 0, 0, "font", 10);
        text->setScale(3);
        text->shrinkToFit(c.room, c.scale);
        if (c.textAfterFit) text->setText(c.textAfterFit);
        EXPECT_DOUBLE_EQ(read(*text), c.expectedScale) << name;
        EXPECT_DOUBLE_EQ(text->xScale, c.expectedScale) << name;
        EXPECT_DOUBLE_EQ(text->yScale, c.expectedScale) << name;
    }
}

// A character is 5 wide at size 10.
INSTANTIATE_TEST_SUITE_P(Cases, TextFitTest,
                         ::testing::Values(FitCase{"roomToSpare", "abcd", 100, 1.5, nullptr, 1.5},
                                           FitCase{"exactlyTheRoom", "abcd", 20, 1, nullptr, 1},
                                           FitCase{"wider", "abcdefgh", 20, 1, nullptr, 0.5},
                                           FitCase{"widerOnlyOnceScaled", "abcd", 20, 2, nullptr, 1},
                                           FitCase{"longerTextAfterTheCall", "ab", 20, 1, "abcdefgh", 0.5},
                                           FitCase{"shorterTextAfterTheCall", "abcdefgh", 20, 1, "ab", 1},
                                           FitCase{"noRoom", "abcd", -5, 1, nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

struct GeometryCase {
    int pixelWidth, pixelHeight;
    double scale, visibleWidth, visibleHeight;
    int resolution;
};

class LetterboxTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(LetterboxTest, FitsTheCanvasIntoTheScreen) {
    const auto& c = GetParam();
    const DisplayGeometry g{320, 480, c.pixelWidth, c.pixelHeight};
    // The scale is the smaller of the two ratios, so the whole canvas fits. For 768 x 1024 these
    // are 2.4 and 2.13; the height decides, 360 units are visible across, and the gap on each side
    // is 20.
    EXPECT_DOUBLE_EQ(g.scale(), c.scale);
    EXPECT_DOUBLE_EQ(g.visibleWidth(), c.visibleWidth);
    EXPECT_DOUBLE_EQ(g.visibleHeight(), c.visibleHeight);
    EXPECT_DOUBLE_EQ(g.horizontalGap(), (c.visibleWidth - 320) / 2);
    // The image resolution is a whole step near the scale, not always the next one up: 1.5 and
    // 2.13 both choose 2, while 3.375 chooses 4.
    EXPECT_EQ(g.imageResolution(), c.resolution);
}

INSTANTIATE_TEST_SUITE_P(Screens, LetterboxTest,
                         ::testing::Values(GeometryCase{640, 960, 2, 320, 480, 2},
                                           GeometryCase{640, 1136, 2, 320, 568, 2},
                                           GeometryCase{768, 1024, 1024 / 480.0, 768 / (1024 / 480.0), 480, 2},
                                           GeometryCase{480, 800, 1.5, 320, 800 / 1.5, 2},
                                           GeometryCase{320, 480, 1, 320, 480, 1},
                                           GeometryCase{1080, 1920, 3.375, 320, 1920 / 3.375, 4}));

} // namespace
} // namespace engine
