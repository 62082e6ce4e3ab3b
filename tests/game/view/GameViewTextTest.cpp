// The total and ops texts, the fitting rule, rising texts and the Done text.
#include "GameScreenWorld.hpp"
#include "game/config/settings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorpido::testing {
namespace {

class GameViewTextTest : public ::testing::Test {
protected:
    engine::Text& total() { return *screen.view().gameView()->totalObjectText; }
    const Ui& ui() { return screen.game().settings().ui; }
    // Objects of kind T added to the game screen after it was built: texts,
    // or the groups of outlined texts.
    template <typename T>
    std::vector<std::shared_ptr<T>> addedOnTop(std::size_t builtChildren) {
        std::vector<std::shared_ptr<T>> added;
        const auto& children = screen.view().gameView()->children();
        for (std::size_t i = builtChildren; i < children.size(); ++i)
            if (auto object = std::dynamic_pointer_cast<T>(children[i])) added.push_back(object);
        return added;
    }
    std::vector<std::shared_ptr<engine::Group>> risingTexts(std::size_t built) {
        return addedOnTop<engine::Group>(built);
    }
    // The text inside an outlined one.
    static const engine::Text& fill(const engine::Group& outlined) {
        return static_cast<const engine::Text&>(*outlined.children().back());
    }

    GameScreenWorld screen;
};

struct TotalCase {
    double count;
    std::string digits;
    bool plural;
};

TEST_F(GameViewTextTest, TotalUsesTheSingularNameUpToOneAndShowsEveryDigit) {
    const TotalCase cases[] = {
        {0, "0", false},
        {1, "1", false},
        {2, "2", true},
        {5000000, "5,000,000", true},
        {1.5, "2", true},
        {999999999999999, "999,999,999,999,999", true},
        {1e15, "1 quadrillion", true},
        {1e30, "1 nonillion", true},
        {1e300, "1e300", true},
    };
    for (const auto& c : cases) {
        screen.view().renderTotalObjectText(c.count);
        EXPECT_EQ(total().text(), c.digits + " " + (c.plural ? ui().pluralObjectName : ui().singularObjectName))
            << c.count;
    }
}

TEST_F(GameViewTextTest, OpsTextKeepsDecimalsBehindTheGroupedDigits) {
    screen.view().renderOpsText(12345.5);
    EXPECT_EQ(screen.view().gameView()->opsText->text(), "12,345.5 " + ui().opsText);
}

TEST_F(GameViewTextTest, WideTotalShrinksToTheCanvasWidthAndAShortOneComesBackToFullSize) {
    const double room = screen.display().contentWidth() - 20;
    screen.view().renderTotalObjectText(999999999999999);
    // Without this check a short name or a wide canvas would let the test pass with no shrinking
    // at all.
    ASSERT_GT(total().width(), room) << "the case needs a text wider than the room";
    // contentWidth() includes the scale and width() does not, which is why the first must equal
    // the room while the second exceeds it.
    EXPECT_NEAR(total().contentWidth(), room, 1e-9);
    EXPECT_EQ(total().xScale, total().yScale);

    // The same text object is used again, so the scale left by the wide total has to be undone,
    // not just left alone.
    screen.view().renderTotalObjectText(5);
    EXPECT_LT(total().width(), room);
    EXPECT_EQ(total().xScale, 1);
    EXPECT_EQ(total().yScale, 1);
}

// Past fifteen digits a total is named, so even the longest stays legible.
TEST_F(GameViewTextTest, HugeTotalsKeepAtLeastSixtyPercentOfTheirSize) {
    for (const double count : {9.99999e17, 9.99999e47, 9.99999e56, 1e300, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity()}) {
        screen.view().renderTotalObjectText(count);
        EXPECT_GE(total().contentWidth() / total().width(), 0.6) << total().text();
        EXPECT_EQ(total().xScale, total().yScale);
    }
}

TEST_F(GameViewTextTest, RisingTextShowsTheAmountOutlinedRisesFadesAndGoes) {
    GameView& view = screen.view();
    // Taken before the two calls, so the texts come back in call order: texts[0] is the centred,
    // highlighted one and texts[1] the one with default options.
    const std::size_t built = view.gameView()->numChildren();
    view.renderUprisingText(0.5, {.isCenter = true, .highlight = true});
    view.renderUprisingText(25);
    auto texts = risingTexts(built);
    ASSERT_EQ(texts.size(), 2u);

    const auto& centred = *texts[0];
    EXPECT_EQ(fill(centred).text(), "+0.5");
    EXPECT_EQ(centred.x, view.giantObject()->x);
    EXPECT_EQ(centred.y, view.giantObject()->y);
    EXPECT_EQ(centred.xScale, 1.5);
    EXPECT_EQ(colorText(fill(centred).color), colorText(ui().text.highlightColor));

    const auto& near = *texts[1];
    EXPECT_EQ(fill(near).text(), "+25");
    EXPECT_EQ(fill(near).fontSize(), 30);
    EXPECT_EQ(near.xScale, 1);
    EXPECT_EQ(colorText(fill(near).color), colorText({1, 1, 1, 1}));
    engine::Color line = ui().text.lineColor;
    line.a = 1; // outlines are opaque
    for (const auto* text : {&centred, &near}) {
        // The outline is the first child, beneath the fill.
        const auto& stroke = static_cast<const engine::Text&>(*text->child(0));
        EXPECT_GT(stroke.outline(), 0) << "readable on any background";
        EXPECT_EQ(colorText(stroke.color), colorText(line));
    }
    // Without isCenter the text starts at a random place at most 80 away from the giant object on
    // either axis, so only the range can be checked.
    EXPECT_LE(std::abs(near.x - view.giantObject()->x), 80);
    EXPECT_LE(std::abs(near.y - view.giantObject()->y), 80);
    EXPECT_EQ(near.x, std::round(near.x));
    const double startY = near.y;

    screen.advance(1000);
    // Halfway through a life of 2000 ms: 100 up and half faded. The tolerances leave room for the
    // time steps of the animation.
    EXPECT_NEAR(near.y, startY - 100, 2);
    EXPECT_NEAR(near.alpha, 0.5, 0.01);
    // The extra millisecond takes the clock to 2001, just past the end, when both texts must be
    // gone.
    screen.advance(1001);
    EXPECT_TRUE(texts[0]->isRemoved());
    EXPECT_TRUE(texts[1]->isRemoved());
}

TEST_F(GameViewTextTest, RisingTextsLandAllOverTheSquareAroundTheGiantObject) {
    GameView& view = screen.view();
    // Both limits start far outside the square, so the first text replaces them.
    double minX = 1e9, maxX = -1e9;
    for (int i = 0; i < 400; ++i) {
        // Time stands still in this loop and the texts pile up, so the child count is taken anew
        // each turn to make at(0) the newest one.
        const std::size_t built = view.gameView()->numChildren();
        view.renderUprisingText(1);
        const double dx = risingTexts(built).at(0)->x - view.giantObject()->x;
        minX = std::min(minX, dx);
        maxX = std::max(maxX, dx);
    }
    // Equality asks for both ends of the range to be reached within the 400 texts, not just for
    // staying inside it.
    EXPECT_EQ(minX, -80);
    EXPECT_EQ(maxX, 80);
}

// A gain of 1e30 and more reads as a named number and lies wholly on the
// canvas, wherever near the giant object it was drawn.
TEST_F(GameViewTextTest, HugeGainsAreNamedAndStayWhollyOnTheCanvas) {
    GameView& view = screen.view();
    const double canvasWidth = screen.display().contentWidth();
    for (const double amount : {1.2676506002282e+30, 9.99999e56, 1.23e300}) {
        for (const bool highlight : {false, true}) {
            for (int i = 0; i < 40; ++i) {
                const std::size_t built = view.gameView()->numChildren();
                view.renderUprisingText(amount, {.highlight = highlight});
                const auto& text = *risingTexts(built).at(0);
                SCOPED_TRACE(fill(text).text());
                EXPECT_EQ(fill(text).text().find("e+"), std::string::npos) << "no float noise";
                EXPECT_GE(text.x - text.contentWidth() / 2, -1e-9);
                EXPECT_LE(text.x + text.contentWidth() / 2, canvasWidth + 1e-9);
                EXPECT_GE(text.xScale, 0.6) << "still legible";
            }
        }
    }
    const std::size_t built = view.gameView()->numChildren();
    view.renderUprisingText(1.2676506002282e+30);
    EXPECT_EQ(fill(*risingTexts(built).at(0)).text(), "+1.267 nonillion");
}

TEST_F(GameViewTextTest, DoneTextGrowsWhileFadingAndIsRemoved) {
    GameView& view = screen.view();
    const std::size_t built = view.gameView()->numChildren();
    view.showDoneText();
    // The Done text is a plain Text on the screen, not an outlined group, hence the other type
    // here.
    auto texts = addedOnTop<engine::Text>(built);
    ASSERT_EQ(texts.size(), 1u);
    const auto& done = *texts[0];
    EXPECT_EQ(done.text(), "Done");
    EXPECT_EQ(done.fontSize(), 80);
    EXPECT_EQ(done.y, screen.display().contentCenterY() + 50);
    EXPECT_NEAR(done.xScale, 0.01, 1e-9);

    screen.advance(300);
    // Half of 600 ms: the scale runs from 0.01 to 1, and (0.01 + 1) / 2 is 0.505.
    EXPECT_NEAR(done.xScale, 0.505, 0.02);
    EXPECT_NEAR(done.alpha, 0.5, 0.02);
    screen.advance(301);
    EXPECT_TRUE(texts[0]->isRemoved());
}

} // namespace
} // namespace vorpido::testing
