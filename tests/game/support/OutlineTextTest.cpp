#include "game/support/OutlineText.hpp"
#include "game/config/settings.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

class OutlineTextTest : public ::testing::Test {
protected:
    testing::TestGame test;
    OutlineText& outlineText = test.game().outlineText();

    // The cast is unchecked, so the index has to name a child that is a text.
    static const engine::Text& textAt(const engine::Group& group, std::size_t index) {
        return static_cast<const engine::Text&>(*group.child(index));
    }
};

TEST_F(OutlineTextTest, AStrokedCopyThenTheTextCentredOnTop) {
    OutlineTextOptions options;
    options.text = "Level";
    options.fontSize = 20;
    options.thickness = 2;
    options.innerColor = {1, 0.7f, 0.2f, 0.3f};
    options.lineColor = {0, 0, 0, 0};
    auto group = outlineText.newOutlineTextP(options);
    ASSERT_EQ(group->numChildren(), 2u);
    const auto& stroke = textAt(*group, 0);
    const auto& fill = textAt(*group, 1);
    for (const auto* copy : {&stroke, &fill}) {
        EXPECT_EQ(copy->text(), "Level");
        EXPECT_EQ(copy->font(), test.game().settings().ui.primaryFont);
        EXPECT_EQ(copy->color.a, 1) << "copies are opaque";
        EXPECT_DOUBLE_EQ(copy->x, 0);
        EXPECT_DOUBLE_EQ(copy->y, 0);
    }
    EXPECT_EQ(stroke.outline(), 2);
    EXPECT_EQ(fill.outline(), 0);
    EXPECT_EQ(stroke.color.r, 0);
    EXPECT_EQ(fill.color.g, 0.7f);
    // As wide as the text plus the line on both sides.
    EXPECT_DOUBLE_EQ(group->contentWidth(), fill.width() + 4);
}

TEST_F(OutlineTextTest, AShadowAddsTwoCopiesBelowAndTheGroupIsCentredOnItsBounds) {
    OutlineTextOptions options;
    options.text = "Prize";
    // With a thickness of 1 both shadow offsets, t + 1 and 2t, come to 2, which is why the two
    // checks below expect the same distance.
    options.thickness = 1;
    options.hasShadow = true;
    auto& display = test.runtime().display();
    auto parent = display.newGroup(&display.stage());
    options.parent = parent.get();
    auto group = outlineText.newOutlineTextP(options);
    EXPECT_EQ(group->parent(), parent.get());
    ASSERT_EQ(group->numChildren(), 4u);
    // Centring shifts the copies, so offsets are measured from the front text, not from zero.
    const double innerY = textAt(*group, 3).y;
    EXPECT_DOUBLE_EQ(textAt(*group, 1).y - innerY, 2) << "shadow at t + 1";
    EXPECT_DOUBLE_EQ(textAt(*group, 2).y - innerY, 2) << "shadow at 2t";
    const engine::Bounds bounds = group->childBounds();
    // The shadow extends the bounds downwards only, so the group's origin has to be set to the
    // middle of all copies, not of the text.
    EXPECT_NEAR(bounds.centerX(), 0, 1e-9);
    EXPECT_NEAR(bounds.centerY(), 0, 1e-9);
}

TEST_F(OutlineTextTest, PositionalFormTakesAGreyInsideAndABox) {
    // A null parent is accepted, and the grey value fills the colour channels of the front copy.
    auto group = outlineText.newOutlineText(nullptr, "Hi", engine::Color::gray(0.2f));
    ASSERT_EQ(group->numChildren(), 2u);
    EXPECT_EQ(textAt(*group, 1).color.r, 0.2f);

    OutlineTextOptions boxed;
    boxed.text = "a long line that wraps";
    boxed.width = 60;
    boxed.align = engine::TextAlign::Left;
    auto wrapped = outlineText.newOutlineTextP(boxed);
    // Both copies need the same box and alignment, or their lines would break differently and no
    // longer cover each other.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(textAt(*wrapped, i).boxWidth(), 60);
        EXPECT_EQ(textAt(*wrapped, i).align, engine::TextAlign::Left);
    }
}

} // namespace
} // namespace vorpido
