#include "engine/backend/sdl/WindowPlacement.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowPlacementTest, ReadsBackWhatItWrites) {
    const WindowPlacement placement{-20, 40, 400, 700, true};
    EXPECT_EQ(placementFromText(placementText(placement)), placement);
}

class OddPlacementTest : public ::testing::TestWithParam<std::string> {};

// A hand-edited or damaged file opens the window at its usual size.
TEST_P(OddPlacementTest, IsNoPlacement) { EXPECT_EQ(placementFromText(GetParam()), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Texts, OddPlacementTest,
                         ::testing::Values("", "not json", "[]", R"({"x":0,"y":0,"width":400,"height":700})",
                                           R"({"x":0,"y":0,"width":0,"height":700,"fullscreen":false})",
                                           R"({"x":0,"y":0,"width":400,"height":-5,"fullscreen":false})",
                                           R"({"x":0,"y":0,"width":400.5,"height":700,"fullscreen":false})",
                                           R"({"x":"0","y":0,"width":400,"height":700,"fullscreen":false})",
                                           R"({"x":0,"y":99999999999,"width":400,"height":700,"fullscreen":false})",
                                           R"({"x":0,"y":0,"width":400,"height":700,"fullscreen":"yes"})"));

} // namespace
} // namespace engine
