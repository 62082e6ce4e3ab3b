/*
 * Checks shuffling of lists and the listener that blocks touches. The shuffle tests rely on
 * properties rather than a fixed order, since the result is random; the touch test sends events
 * through the runtime, so the real hit order applies.
 */
#include "game/support/Utility.hpp"
#include "tests/game/TestGame.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace vorpido {
namespace {

class UtilityTest : public ::testing::Test {
protected:
    testing::TestGame test;
    Utility& utility = test.game().utility();
};

TEST_F(UtilityTest, ShuffleOfShortListsIsAnEqualCopy) {
    EXPECT_TRUE(utility.shuffleTable(std::vector<int>{}).empty());
    EXPECT_EQ(utility.shuffleTable(std::vector<int>{7}), std::vector<int>{7});
}

TEST_F(UtilityTest, ShuffleKeepsTheInputAndItsElements) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    // One shuffle may happen to return the input order, so a change is required only once in
    // twenty rounds.
    bool anyMoved = false;
    for (int round = 0; round < 20; ++round) {
        std::vector<int> shuffled = utility.shuffleTable(list);
        anyMoved = anyMoved || shuffled != list;
        // The input is in ascending order, so sorting the result must restore it exactly if no
        // element was lost or doubled.
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, list);
    }
    EXPECT_TRUE(anyMoved);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(UtilityTest, ADummyListenerStopsTouchesFromReachingWhatLiesBeneath) {
    auto& display = test.runtime().display();
    int beneathTouched = 0;
    auto beneath = display.newRect(&display.stage(), 100, 100, 200, 200);
    // Counts the touch and then returns true through the comma operator.
    beneath->touchHandler = [&](engine::TouchEvent&) { return ++beneathTouched, true; };
    // Same place and size as the first rectangle but added later, so it lies on top and gets the
    // touch first.
    auto cover = display.newRect(&display.stage(), 100, 100, 200, 200);
    utility.registerDummyListener(*cover);
    engine::TouchEvent touch;
    touch.x = touch.xStart = 100;
    touch.y = touch.yStart = 100;
    test.runtime().dispatchTouch(touch);
    touch.phase = engine::TouchPhase::Ended;
    test.runtime().dispatchTouch(touch);
    EXPECT_EQ(beneathTouched, 0);
}

} // namespace
} // namespace vorpido
