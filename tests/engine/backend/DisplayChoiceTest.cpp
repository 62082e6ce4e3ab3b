#include "engine/backend/sdl/DisplayChoice.hpp"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

struct ChoiceCase {
    std::string name;
    std::map<std::string, std::string> environment;
    DisplayChoice expected;
};

class DisplayChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DisplayChoiceTest, OnlyTheSessionsDisplaysUnlessTheUserNamedADriver) {
    const auto& environment = GetParam().environment;
    const DisplayChoice choice = chooseDisplay([&](const std::string& name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    });
    EXPECT_EQ(choice.userChose, GetParam().expected.userChose);
    EXPECT_EQ(choice.drivers, GetParam().expected.drivers);
    EXPECT_EQ(choice.displayName, GetParam().expected.displayName);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, DisplayChoiceTest,
    ::testing::Values(
        ChoiceCase{"nothing", {}, {false, "", ""}},
        ChoiceCase{"emptyVariables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {false, "", ""}},
        ChoiceCase{"x11", {{"DISPLAY", ":0"}}, {false, "x11", "DISPLAY=:0"}},
        ChoiceCase{"wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {false, "wayland", "WAYLAND_DISPLAY=wayland-0"}},
        ChoiceCase{"both",
                   {{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}},
                   {false, "x11,wayland", "WAYLAND_DISPLAY=wayland-0, DISPLAY=:1"}},
        ChoiceCase{
            "userChoseOffscreen", {{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", ":0"}}, {true, "", "DISPLAY=:0"}}),
    [](const auto& info) { return info.param.name; });

TEST(NoDisplayMessageTest, NamesWhatWasTriedAndHowToRunThisCopy) {
    EXPECT_EQ(noDisplayMessage("game", "make run", {false, "x11", "DISPLAY=:9"}),
              "game: no display could be opened at DISPLAY=:9; run it under Xvfb (xvfb-run -a make run) or headless "
              "(game --headless --script FILE)");
    EXPECT_EQ(
        noDisplayMessage("game", "game", {}),
        "game: no display found; run it under Xvfb (xvfb-run -a game) or headless (game --headless --script FILE)");
}

} // namespace
} // namespace engine
