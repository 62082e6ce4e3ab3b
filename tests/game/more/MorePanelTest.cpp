// The More panel: where it is drawn on each screen, the volume switch as the
// one sound setting, the leaderboards button and which list is in front.
#include "MoreWorld.hpp"

#include "engine/services/fake/FakeAudio.hpp"
#include "engine/services/fake/FakeGameNetwork.hpp"
#include "game/app/components/more.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorpido::testing {
namespace {

// The parameter is a device name that goes straight into the game's options, so each test below
// starts a game of its own per screen.
class MoreLayoutTest : public ::testing::TestWithParam<std::string> {};

// The head hangs from the visible top and the list reaches the visible
// bottom, whatever strip the screen adds around the canvas.
TEST_P(MoreLayoutTest, TheHeadStartsAtTheVisibleTopAndTheListEndsAtTheVisibleBottom) {
    MoreWorld world({.device = GetParam()});
    const engine::Display& display = world.game().runtime.display();
    // The gap is how far the visible area reaches past the canvas at each end: the checks put the
    // visible top at -vGap and the visible bottom at contentHeight + vGap.
    const double vGap = world.game().device().verticalGap;
    const engine::Bounds head = world.started.view().moreView()->child(0)->contentBounds();
    EXPECT_NEAR(head.yMin, -vGap, 1e-9);
    EXPECT_NEAR(head.yMax - head.yMin, 217, 1e-9);

    // The list is built out of sight, so the panel must be open and the statistics button pressed
    // before its place on screen can be measured.
    world.openPanel();
    world.press("more.statistics");
    engine::TableView& list = world.list();
    // The list's local origin is its centre, so its corners lie half a width and half a height
    // away on either side.
    const engine::Point topLeft = list.localToContent({-list.width() / 2, -list.height() / 2});
    const engine::Point bottomRight = list.localToContent({list.width() / 2, list.height() / 2});
    // The head is 217 high and starts at -vGap, so its bottom is at 217 - vGap. The list starts 30
    // above that, which is 187 when the gap is 0.
    EXPECT_NEAR(topLeft.y, 217 - vGap - 30, 1e-9) << "30 units over the head's bottom";
    EXPECT_NEAR(bottomRight.y, display.contentHeight() + vGap, 1e-9);
    EXPECT_NEAR(topLeft.x, 0, 1e-9);
    EXPECT_NEAR(bottomRight.x, 257, 1e-9);

    const engine::Bounds stats = world.named("more.statistics").contentBounds();
    // Half of the head's 217 is 108.5, so the button's centre sits 40 below the middle of the head
    // and moves up with it as the gap grows.
    EXPECT_NEAR(stats.centerY(), 108.5 - vGap + 40, 1e-9);
    EXPECT_NEAR(stats.centerX(), 257.0 / 2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Devices, MoreLayoutTest,
                         ::testing::Values("ipad", "iphone4", "iphone5", "android-tall", "android-short"));

// The closed panel lies wholly under the game screen: hidden, it costs no
// drawing and no hit test, but it must show for as long as it slides.
TEST(MorePanelTest, TheClosedPanelIsHiddenExceptWhileItSlides) {
    MoreWorld world;
    const engine::Group& panel = *world.started.view().moreView();
    // One reference serves for every tap below, since the same button both opens and closes the
    // panel.
    const engine::DisplayObject& button = world.named("gameNetworkBtn");
    EXPECT_FALSE(panel.isVisible) << "closed from the start";
    // A bare tap is used here instead of press, which would let 300 ms pass and step over the
    // moment being checked.
    world.started.tap(button);
    EXPECT_TRUE(panel.isVisible) << "as it starts to open";
    world.advance(300);
    world.started.tap(button);
    // At 100 ms the closing slide is still running; the 200 ms that follow bring it to 300, by
    // when the panel must be hidden.
    world.advance(100);
    EXPECT_TRUE(panel.isVisible) << "halfway through closing";
    world.advance(200);
    EXPECT_FALSE(panel.isVisible) << "closed";

    // Three taps cut the slides short: opening for 100 ms, closing for 50 ms, then opening again.
    // The last 300 ms run past the point where the abandoned close would have ended, so a hide
    // left over from it would show up here.
    world.started.tap(button);
    world.advance(100);
    world.started.tap(button);
    world.advance(50);
    world.started.tap(button);
    world.advance(300);
    EXPECT_TRUE(panel.isVisible) << "opened again while it was closing";
}

// The panel's lists and prompt are made when it first opens, in the tick of
// the tap: the first frame drawn open shows what the rested panel shows.
TEST(MorePanelTest, ThePanelShowsAllItHoldsInTheFirstFrameItIsDrawnOpen) {
    MoreWorld world;
    const engine::Group& panel = *world.started.view().moreView();
    world.started.tap(world.named("gameNetworkBtn"));
    DrawnRow first;
    MoreWorld::collectInto(panel, first);
    world.advance(300);
    DrawnRow rested;
    MoreWorld::collectInto(panel, rested);
    EXPECT_EQ(first.texts, rested.texts);
    EXPECT_EQ(first.images, rested.images);
    for (const std::string& text :
         {world.game().i18n().t("sharetofacebook"), world.game().i18n().t("facebookbeforelogintext")})
        EXPECT_NE(std::find(first.texts.begin(), first.texts.end(), text), first.texts.end()) << text;
}

// An empty savedSettings makes MoreWorld write no settings record at all, which stands for a first
// start.
struct VolumeCase {
    const char* name;
    std::string savedSettings;
    bool startsMuted;
};

class VolumeSwitchTest : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeSwitchTest, TheSoundAndTheSwitchFollowTheSavedSettingFromTheStart) {
    const VolumeCase& c = GetParam();
    MoreWorld world({}, c.savedSettings);
    Game& game = world.game();
    const SpriteSheetModule& sheet = game.variantModules().volumeSheet;
    const int onFrame = sheet.getFrameIndex("btn_volume_on") - 1, offFrame = sheet.getFrameIndex("btn_volume_off") - 1;
    const auto& calls = world.started.test.audio->calls;
    EXPECT_EQ(game.audio().isMuted(), c.startsMuted);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "volume 0"), c.startsMuted ? 1 : 0);
    world.openPanel();
    EXPECT_EQ(world.volumeFrame(), c.startsMuted ? offFrame : onFrame);

    world.press("more.volume");
    EXPECT_EQ(game.audio().isMuted(), !c.startsMuted);
    EXPECT_EQ(game.settingsModel().isVolumeOn(), c.startsMuted);
    EXPECT_EQ(world.volumeFrame(), c.startsMuted ? onFrame : offFrame);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), c.startsMuted ? "volume 1" : "volume 0");
    const Record saved = Record::parse(
        RawDatabase(world.started.test.dataDir() / "data.db").text("SELECT settings FROM settingsTable WHERE id = 1"));
    EXPECT_EQ(saved["isVolumeOn"], c.startsMuted) << "saved at once";
}

// A missing record and a stored true both start with sound; only a stored false mutes. The lambda
// names each test after its case instead of a number.
INSTANTIATE_TEST_SUITE_P(Saved, VolumeSwitchTest,
                         ::testing::Values(VolumeCase{"fresh", "", false},
                                           VolumeCase{"savedOn", R"({"isVolumeOn":true})", false},
                                           VolumeCase{"savedOff", R"({"isVolumeOn":false})", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// This can share the name of the parameterised suite because GoogleTest registers that one as
// Saved/VolumeSwitchTest, so the two fixtures never meet in one suite.
TEST(VolumeSwitchTest, TheMKeyAndTheSwitchAreOneSetting) {
    MoreWorld world;
    Game& game = world.game();
    world.openPanel();
    // The sound starts on, so the key turns it off and the press on the switch below turns it on
    // again. Each way in must move the switch and the audio alike.
    world.started.press("m");
    EXPECT_FALSE(world.volumeSwitch().isOn()) << "the open panel shows the key's change";
    EXPECT_TRUE(game.audio().isMuted());
    world.press("more.volume");
    EXPECT_TRUE(world.volumeSwitch().isOn());
    EXPECT_FALSE(game.audio().isMuted());
    EXPECT_TRUE(game.settingsModel().isVolumeOn());
    // Two key presses cancel out. What counts is that the switch, the model and the audio still
    // agree; the last check uses NE because muted is the opposite of volume on.
    world.started.press("m");
    world.started.press("m");
    EXPECT_EQ(world.volumeSwitch().isOn(), game.settingsModel().isVolumeOn());
    EXPECT_NE(game.audio().isMuted(), game.settingsModel().isVolumeOn());
}

// The strings in callsPerTap are the exact calls one tap must make, in order, so an extra or a
// missing sign-in fails the case.
struct LeaderboardCase {
    const char* name;
    std::string device;
    std::string savedSettings;
    std::vector<std::string> callsPerTap;
};

class LeaderboardsButtonTest : public ::testing::TestWithParam<LeaderboardCase> {};

TEST_P(LeaderboardsButtonTest, AndroidSignsInFirstUnlessTheRecordSaysItIsSignedIn) {
    const LeaderboardCase& c = GetParam();
    MoreWorld world({.device = c.device}, c.savedSettings);
    world.openPanel();
    auto& calls = world.started.test.gameNetwork->calls;
    std::vector<std::string> expected;
    // Both taps must make the same calls, so without a saved sign-in the second tap signs in again
    // even though the first one was answered.
    for (int tap = 0; tap < 2; ++tap) {
        // Only calls made after this mark are compared, which keeps those of start-up and of
        // earlier taps out.
        const std::size_t before = calls.size();
        world.press("more.leaderboards");
        const std::vector<std::string> made(calls.begin() + static_cast<long>(before), calls.end());
        EXPECT_EQ(made, c.callsPerTap) << "tap " << tap + 1;
    }
}

// Only Android without isGoogleLogin in its settings signs in first. The two Apple devices go
// straight to the boards even with no saved record.
INSTANTIATE_TEST_SUITE_P(Platforms, LeaderboardsButtonTest,
                         ::testing::Values(LeaderboardCase{"androidNotSignedIn",
                                                           "android-tall",
                                                           "",
                                                           {"gamenetwork login", "gamenetwork show leaderboards"}},
                                           LeaderboardCase{"androidSignedIn",
                                                           "android-short",
                                                           R"({"isGoogleLogin":1})",
                                                           {"gamenetwork show leaderboards"}},
                                           LeaderboardCase{"iphone", "iphone5", "", {"gamenetwork show leaderboards"}},
                                           LeaderboardCase{"ipad", "ipad", "", {"gamenetwork show leaderboards"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeaderboardsButtonTest, TheBoardsOpenOnlyOnceTheSignInAnswersEvenWhenItFailed) {
    MoreWorld world({.device = "android-tall"});
    world.openPanel();
    auto& network = *world.started.test.gameNetwork;
    // Answers must be held before the press; otherwise the sign-in would be answered during it and
    // the waiting state could not be seen.
    network.replies.holdAnswers = true;
    network.replies.queue({true, "cancelled", ""});
    world.press("more.leaderboards");
    // The press has already let 300 ms pass, so the login being the last call shows that the
    // boards wait for the answer and not for a timer.
    EXPECT_EQ(network.calls.back(), "gamenetwork login");
    network.replies.deliverPending();
    EXPECT_EQ(network.calls.back(), "gamenetwork show leaderboards");
}

// The presses run in order, and statisticsInFront is the state expected after the last one.
struct ListCase {
    const char* name;
    std::vector<std::string> presses;
    bool statisticsInFront;
};

class MoreListsTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(MoreListsTest, TheButtonsDecideWhichListIsInFront) {
    const ListCase& c = GetParam();
    MoreWorld world;
    world.openPanel();
    EXPECT_FALSE(world.listInView()) << "built out of sight";
    for (const auto& name : c.presses) world.press(name);
    // The component's own flag and the list's real position are checked separately, since a slide
    // that never ran would leave the flag right and the list off screen.
    EXPECT_EQ(world.game().statistic().isShowingList(), c.statisticsInFront);
    EXPECT_EQ(world.listInView(), c.statisticsInFront);
}

// A second press on the statistics button puts the list away, and so does the invitations button.
// Closing and reopening the panel keeps whichever list was in front.
INSTANTIATE_TEST_SUITE_P(
    Presses, MoreListsTest,
    ::testing::Values(ListCase{"statistics", {"more.statistics"}, true},
                      ListCase{"statisticsTwice", {"more.statistics", "more.statistics"}, false},
                      ListCase{"statisticsThenInvitations", {"more.statistics", "more.invitations"}, false},
                      ListCase{"invitationsThenStatistics", {"more.invitations", "more.statistics"}, true},
                      ListCase{"panelClosedAndOpened", {"more.statistics", "gameNetworkBtn", "gameNetworkBtn"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The close button takes away the list alone: the panel itself must still be open at the end.
TEST(StatisticListTest, TheHeadersCloseButtonHidesTheListAndNothingElse) {
    MoreWorld world;
    world.openPanel();
    world.press("more.statistics");
    // Its centre lies over the slid game screen's wide background, which the screen's mask cuts off.
    world.press("statistic.close");
    EXPECT_FALSE(world.game().statistic().isShowingList());
    EXPECT_FALSE(world.listInView());
    EXPECT_TRUE(world.started.view().isShowingMorePanel());
}

// The list begins hidden, so this hide has nothing to undo. The 300 ms give any slide it might
// start time to move the list into view by mistake.
TEST(StatisticListTest, HidingAHiddenListKeepsItHidden) {
    MoreWorld world;
    world.openPanel();
    world.game().statistic().hideList();
    world.advance(300);
    EXPECT_FALSE(world.game().statistic().isShowingList());
    EXPECT_FALSE(world.listInView());
}

TEST(StatisticListTest, AShowRightAfterAHideEndsShown) {
    MoreWorld world;
    world.openPanel();
    Statistic& statistic = world.game().statistic();
    // The calls go to the component directly because press would wait for each slide to end. Here
    // the hide comes at 100 ms and the second show at 150, both in the middle of a slide, and the
    // last 300 ms outlast whatever the hide had started.
    statistic.showList();
    world.advance(100);
    statistic.hideList();
    world.advance(50);
    statistic.showList();
    world.advance(300);
    EXPECT_TRUE(world.listInView());
}

} // namespace
} // namespace vorpido::testing
