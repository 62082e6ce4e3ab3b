#include "game/support/OutlineText.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

class OutlineTextTest : public ::testing::Test {
protected:
    testing::TestGame test;
    OutlineText& outlineText = test.game().outlineText();

    static const engine::Text& textAt(const engine::Group& group, std::size_t index) {
        return static_cast<const engine::Text&>(*group.child(index));
    }
};

TEST_F(OutlineTextTest, EightOutlineCopiesThenTheTextOnTop) {
    OutlineTextOptions options;
    options.text = "Level";
    options.fontSize = 20;
    options.thickness = 2;
    options.innerColor = {1, 0.7f, 0.2f, 0.3f};
    options.lineColor = {0, 0, 0, 0};
    auto group = outlineText.newOutlineTextP(options);
    ASSERT_EQ(group->numChildren(), 9u);
    const double expectedOffsets[9][2] = {{-2, 0}, {-2, -2}, {0, -2}, {2, -2}, {2, 0}, {2, 2}, {0, 2}, {-2, 2}, {0, 0}};
    for (std::size_t i = 0; i < 9; ++i) {
        const auto& copy = textAt(*group, i);
        EXPECT_EQ(copy.text(), "Level");
        EXPECT_EQ(copy.font(), test.game().settings.ui.primaryFont);
        EXPECT_DOUBLE_EQ(copy.x, expectedOffsets[i][0]) << "copy " << i;
        EXPECT_DOUBLE_EQ(copy.y, expectedOffsets[i][1]) << "copy " << i;
        EXPECT_EQ(copy.color.a, 1) << "copies are opaque";
    }
    EXPECT_EQ(textAt(*group, 0).color.r, 0);
    EXPECT_EQ(textAt(*group, 8).color.g, 0.7f);
}

TEST_F(OutlineTextTest, AShadowAddsTwoCopiesBelowAndTheGroupIsCentredOnItsBounds) {
    OutlineTextOptions options;
    options.text = "Prize";
    options.thickness = 1;
    options.hasShadow = true;
    auto& display = test.runtime().display();
    auto parent = display.newGroup(&display.stage());
    options.parent = parent.get();
    auto group = outlineText.newOutlineTextP(options);
    EXPECT_EQ(group->parent(), parent.get());
    ASSERT_EQ(group->numChildren(), 11u);
    const double innerY = textAt(*group, 10).y;
    EXPECT_DOUBLE_EQ(textAt(*group, 8).y - innerY, 2) << "shadow at t + 1";
    EXPECT_DOUBLE_EQ(textAt(*group, 9).y - innerY, 2) << "shadow at 2t";
    const engine::Bounds bounds = group->childBounds();
    EXPECT_NEAR(bounds.centerX(), 0, 1e-9);
    EXPECT_NEAR(bounds.centerY(), 0, 1e-9);
}

TEST_F(OutlineTextTest, PositionalFormTakesAGreyInsideAndABox) {
    auto group = outlineText.newOutlineText(nullptr, "Hi", engine::Color::gray(0.2f));
    ASSERT_EQ(group->numChildren(), 9u);
    EXPECT_EQ(textAt(*group, 8).color.r, 0.2f);

    OutlineTextOptions boxed;
    boxed.text = "a long line that wraps";
    boxed.width = 60;
    boxed.align = engine::TextAlign::Left;
    auto wrapped = outlineText.newOutlineTextP(boxed);
    EXPECT_EQ(textAt(*wrapped, 3).boxWidth(), 60);
    EXPECT_EQ(textAt(*wrapped, 3).align, engine::TextAlign::Left);
}

} // namespace
} // namespace vorpido
