#include "engine/render/ScaleChanges.hpp"
#include "engine/render/MeasureMemo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct ScaleCase {
    const char* name;
    std::vector<double> scales; // one a frame
    std::vector<bool> animated; // what each frame is told
};

class ScaleHistory : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleHistory, CallsAScaleAnimatedOnlyWhileItChangesEveryFrame) {
    ScaleChanges changes;
    // The object is identified by the address of this int.
    const int object = 0;
    const ScaleCase& c = GetParam();
    for (std::size_t frame = 0; frame < c.scales.size(); ++frame) {
        EXPECT_EQ(changes.isAnimated(&object, c.scales[frame]), c.animated[frame]) << "frame " << frame;
        changes.endFrame();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleHistory,
    testing::Values(ScaleCase{"steady", {1, 1, 1, 1}, {false, false, false, false}},
                    ScaleCase{"growing", {0.1, 0.2, 0.3, 0.4}, {false, false, true, true}},
                    ScaleCase{"oneJump", {1, 1, 2, 2, 2}, {false, false, false, false, false}},
                    ScaleCase{"jumpsApart", {1, 2, 2, 3, 3}, {false, false, false, false, false}},
                    ScaleCase{"growsThenStops", {0.1, 0.2, 0.3, 0.3, 0.3}, {false, false, true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleHistoryOfObjects, ObjectsAreToldApartAndForgottenWhenNotDrawn) {
    ScaleChanges changes;
    // Equal values, so only the addresses tell the two apart.
    const int growing = 0, steady = 0;
    for (int frame = 0; frame < 3; ++frame) {
        changes.isAnimated(&growing, 1 + frame);
        EXPECT_FALSE(changes.isAnimated(&steady, 1));
        changes.endFrame();
    }
    EXPECT_TRUE(changes.isAnimated(&growing, 5));
    changes.endFrame();
    // The call before this one closed the frame that drew growing; this one closes a frame in
    // which nothing was asked about.
    changes.endFrame(); // neither drawn
    EXPECT_EQ(changes.size(), 0u);
    EXPECT_FALSE(changes.isAnimated(&growing, 6)) << "a text back on screen starts afresh";
}

TEST(MeasureMemoTest, TheLeastRecentlyUsedMeasurementMakesRoom) {
    MeasureMemo memo(2);
    const MeasureKey a{"Font", 80, 0, "a"}, b{"Font", 80, 0, "b"}, c{"Font", 80, 0, "c"};
    memo.remember(a, {10, 20});
    memo.remember(b, {30, 20});
    // The lookup itself counts as use, so b is the entry that c pushes out.
    ASSERT_TRUE(memo.find(a)); // a is now the more recent one
    memo.remember(c, {50, 20});
    EXPECT_EQ(memo.size(), 2u);
    EXPECT_FALSE(memo.find(b));
    ASSERT_TRUE(memo.find(a));
    EXPECT_EQ(memo.find(a)->width, 10);
    ASSERT_TRUE(memo.find(c));
    EXPECT_EQ(memo.find(c)->width, 50);
}

// Keys only view the caller's texts; what the memo remembers outlives them.
TEST(MeasureMemoTest, RemembersItsOwnCopyOfTheTextsItWasGiven) {
    MeasureMemo memo(4);
    for (const char* text : {"first", "second"}) {
        std::string font = "Font", shown = text;
        memo.remember({font, 80, 0, shown}, {static_cast<int>(shown.size()), 20});
        font.assign(40, 'x'); // what the key viewed is overwritten, then gone
        shown.assign(40, 'y');
    }
    const std::string font = "Font", first = "first", second = "second";
    ASSERT_TRUE(memo.find({font, 80, 0, first}));
    EXPECT_EQ(memo.find({font, 80, 0, first})->width, 5);
    ASSERT_TRUE(memo.find({font, 80, 0, second}));
    EXPECT_EQ(memo.find({font, 80, 0, second})->width, 6);
    EXPECT_FALSE(memo.find({font, 80, 0, std::string(40, 'y')}));
}

} // namespace
