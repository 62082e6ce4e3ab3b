// The invitation page: the login prompt before the social network is
// connected, the two sections once it is, ticking friends, and what an
// invitation grants or, when the dialog fails, leaves alone.
#include "InviteWorld.hpp"

#include "engine/services/fake/FakeSocialSdk.hpp"
#include "game/app/helpers/rewardHelper.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/support/format.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Id of the item whose level rises by one for each invited friend.
constexpr int kCursorItem = 3;
const std::string kRank = "app/assets/vorp/images/rank/";

// Rows of the default setup: header, two scores, header, three friends.
constexpr int kScoresHeader = 1, kMyScore = 2, kFriendsHeader = 4, kAnn = 5, kBen = 6, kCy = 7;

TEST(InviteList, BeforeTheNetworkIsConnectedThePromptAsksToLogIn) {
    InviteWorld world({.connected = false});
    world.more.openPanel();
    EXPECT_TRUE(world.has("invite.login"));
    // openPanel() only opens the surrounding panel; openPage() below also presses the entry that
    // leads to the invitations.
    EXPECT_TRUE(world.social().requests.empty()) << "nothing loads until the player asks";
    EXPECT_FALSE(world.has("invite"));

    world.openPage();
    // The fake network answers the login at once, and the page goes on to request the scores
    // without another press.
    world.more.press("invite.login");
    EXPECT_EQ(world.graphRequests("/scores"), 1);
    EXPECT_FALSE(world.has("invite.login")) << "filled: the prompt is gone";
    // Header, two scores, header and three friends make seven rows; the eighth is the empty one
    // checked next.
    EXPECT_EQ(world.rowCount(), 8) << "the sections and the room below the last friend";
    EXPECT_TRUE(world.row(8).texts.empty());
}

TEST(InviteList, AConnectedPlayerSeesTheScoresThenTheFriendsUnderTheirHeaders) {
    InviteWorld world;
    world.openPage();
    EXPECT_EQ(world.graphRequests("/scores"), 1);
    EXPECT_EQ(world.graphRequests("friends"), 0) << "the stored friends are used";

    const DrawnRow header = world.row(kScoresHeader);
    EXPECT_THAT(header.texts, ElementsAre("Your Ranking"));
    EXPECT_TRUE(header.hasCloseButton);
    const DrawnRow friendsHeader = world.row(kFriendsHeader);
    EXPECT_THAT(friendsHeader.texts, ElementsAre("Calling All Friends"));
    EXPECT_FALSE(friendsHeader.hasCloseButton);

    const DrawnRow mine = world.row(kMyScore);
    EXPECT_THAT(mine.texts, ElementsAre("Me", "12.5", "F/s"));
    EXPECT_THAT(mine.images, Contains(kRank + "box_off.png"));
    EXPECT_THAT(world.row(kMyScore + 1).texts, ElementsAre("Ann Lee", "4", "F/s"));

    const std::string reward = format::countText(world.game().rewardHelper().getFacebookAcceptedReward());
    const DrawnRow ann = world.row(kAnn);
    EXPECT_THAT(ann.texts, ElementsAre("Ann", "+1", ": Invite", reward, ": Accepted"));
    EXPECT_THAT(ann.images, Not(Contains(kRank + "tick.png")));
    EXPECT_THAT(world.row(kBen).texts, ElementsAre("Ben", "Wait 21h:0m to invite", reward, ": Accepted"));
}

TEST(InviteList, TheCloseButtonHidesThePage) {
    InviteWorld world;
    world.openPage();
    // Without this check the test would also pass if the page had never opened.
    ASSERT_TRUE(world.invite().isShowingList());
    world.more.press("invite.close");
    EXPECT_FALSE(world.invite().isShowingList());
}

// One stored friend and what their row should say. The age is in seconds before the launch; with
// none, the setup stores an invite time of 0, which means never invited.
struct CoolDownCase {
    const char* name;
    std::optional<int64_t> invitedAgo;
    std::string waitText; // empty: can be invited
};

class InviteCoolDownTest : public ::testing::TestWithParam<CoolDownCase> {};

TEST_P(InviteCoolDownTest, AFriendWaitsADayAfterAnInvitation) {
    const CoolDownCase& c = GetParam();
    InviteWorld world({.friends = {{"21", "Dee", c.invitedAgo}}});
    world.openPage();
    // The friends' header is row 4, after the scores' header and two scores, so the only friend is
    // in row 5.
    const int row = 4 + 1;
    // The tap comes before the row is read, so each case checks both the text and whether the
    // friend could be ticked.
    world.tapRow(row);
    const auto texts = world.row(row).texts;
    if (c.waitText.empty()) {
        EXPECT_THAT(texts, Contains("+1"));
        EXPECT_THAT(world.row(row).images, Contains(kRank + "tick.png"));
        EXPECT_TRUE(world.invite().isInviteButtonShown());
    } else {
        EXPECT_THAT(texts, Contains(c.waitText));
        EXPECT_THAT(texts, Not(Contains("+1")));
        EXPECT_THAT(world.row(row).images, Not(Contains(kRank + "tick.png")));
        EXPECT_FALSE(world.invite().isInviteButtonShown()) << "a waiting friend cannot be ticked";
    }
}

// The wait is a day less the age, with leftover seconds dropped: one second after an invitation
// 86399 seconds remain, shown as 23h:59m. At exactly 86400 seconds the wait is over, so the
// boundary belongs to the friends who can be invited again.
INSTANTIATE_TEST_SUITE_P(Friends, InviteCoolDownTest,
                         ::testing::Values(CoolDownCase{"NeverInvited", std::nullopt, ""},
                                           CoolDownCase{"ThreeHoursAgo", 3 * 3600, "Wait 21h:0m to invite"},
                                           CoolDownCase{"OneSecondAgo", 1, "Wait 23h:59m to invite"},
                                           CoolDownCase{"ExactlyADayAgo", 86400, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InviteList, TickingAndUntickingAFriendShowsAndHidesTheInviteButton) {
    InviteWorld world;
    world.openPage();
    EXPECT_FALSE(world.invite().isInviteButtonShown());
    world.tapRow(kAnn);
    EXPECT_TRUE(world.invite().isInviteButtonShown());
    // Ann is still ticked here, so this also shows that a tap on a score row does not clear the
    // ticks.
    world.tapRow(kMyScore);
    EXPECT_TRUE(world.invite().isInviteButtonShown()) << "a score row ignores the tap";
    world.tapRow(kAnn);
    EXPECT_FALSE(world.invite().isInviteButtonShown());
    EXPECT_THAT(world.row(kAnn).images, Not(Contains(kRank + "tick.png")));
}

TEST(InviteList, InvitingGrantsACursorLevelPerFriendAndStartsTheirCoolDown) {
    InviteWorld world;
    world.openPage();
    // The grant is measured against the level at the start, so the test does not depend on what a
    // new game begins with.
    const int before = world.level(kCursorItem);
    world.tapRow(kAnn);
    // Ben is left out because he is still waiting from the setup.
    world.tapRow(kCy);
    world.more.press("invite.send");

    ASSERT_EQ(world.social().dialogs.size(), 1u);
    // The ids of the ticked friends, joined by commas: Ann is 11 and Cy is 13.
    EXPECT_EQ(world.social().dialogs[0].params.at("to"), "11,13");
    EXPECT_EQ(world.level(kCursorItem), before + 2);
    // The cursors on screen must follow the item's level at once, without a restart.
    EXPECT_EQ(world.more.started.view().visibleCursorCount(), before + 2);
    RawDatabase db(world.more.started.test.dataDir() / "data.db");
    // Friend 12 appears although he was not invited here: the setup stored him with an invite time
    // of three hours before the launch.
    EXPECT_EQ(db.text("SELECT group_concat(id) FROM friendTable WHERE inviteTime > 0 ORDER BY id"), "11,12,13");
    EXPECT_EQ(db.text("SELECT inviteTime FROM friendTable WHERE id = '13'"),
              std::to_string(world.game().runtime.scheduler().calendarSeconds()));

    // The page has not been reopened, so sending must itself refresh the rows: the wait text
    // appears, the tick goes and the button is hidden.
    EXPECT_THAT(world.row(kAnn).texts, Contains("Wait 23h:59m to invite"));
    EXPECT_THAT(world.row(kCy).images, Not(Contains(kRank + "tick.png")));
    EXPECT_FALSE(world.invite().isInviteButtonShown());
    EXPECT_THAT(world.analytics(), Contains("analytics design invite 3 invite")) << "the number of listed friends";

    world.tapRow(kAnn);
    EXPECT_FALSE(world.invite().isInviteButtonShown()) << "an invited friend cannot be ticked again";
    // Closing and opening the page makes it build its rows anew, which must not lose the invite
    // times just set.
    world.more.closePanel();
    world.openPage();
    EXPECT_THAT(world.row(kAnn).texts, Contains("Wait 23h:59m to invite")) << "opening again keeps the times";
}

TEST(InviteList, AFailedOrCancelledDialogChangesNothing) {
    // The first flag marks an error and the second a completed dialog. The first ending is a
    // cancelled dialog, with neither set. The second has both set, so the error has to win over
    // the completion.
    const SocialEvent endings[] = {{SocialEventPhase::Dialog, false, false, "{}", {}},
                                   {SocialEventPhase::Dialog, true, true, {}, "dialog failed"}};
    for (const SocialEvent& ending : endings) {
        InviteWorld world;
        // The fake network looks the ending up when a dialog is requested, so it is enough to set
        // it before the send button is pressed.
        world.dialogEndsWith(ending);
        world.openPage();
        const int before = world.level(kCursorItem);
        world.tapRow(kAnn);
        world.more.press("invite.send");
        // Shows that the dialog really was opened, so the unchanged level below is due to how it
        // ended and not to a press that did nothing.
        EXPECT_EQ(world.social().dialogs.size(), 1u);
        EXPECT_EQ(world.level(kCursorItem), before);
        EXPECT_TRUE(world.invite().isInviteButtonShown()) << "the ticks and the button stay";
        EXPECT_THAT(world.row(kAnn).images, Contains(kRank + "tick.png"));
        EXPECT_THAT(world.analytics(), Not(Contains(::testing::StartsWith("analytics design invite"))));
    }
}

TEST(InviteList, AFailedScoreRequestLeavesAnEmptyListOverThePrompt) {
    InviteWorld world({.scoresFail = true});
    world.openPage();
    EXPECT_EQ(world.rowCount(), 0);
    EXPECT_EQ(world.graphRequests("friends"), 0);
    // The prompt goes away only once the list is filled, so it is still there for a connected
    // player whose scores could not be loaded.
    EXPECT_TRUE(world.has("invite.login"));
    EXPECT_FALSE(world.has("invite.send"));
}

TEST(InviteList, AnEmptyFriendListShowsItsHeaderAndNeverTheButton) {
    // With no friends given, the setup does not even create the friend table, and the network's
    // default answer to the fetch is an empty list too.
    InviteWorld world({.friends = {}});
    world.openPage();
    EXPECT_EQ(world.graphRequests("friends"), 1) << "none stored: fetched";
    // Header, two scores, the friends' header and the empty row below.
    EXPECT_EQ(world.rowCount(), 5);
    EXPECT_THAT(world.row(kFriendsHeader).texts, ElementsAre("Calling All Friends"));
    world.tapRow(kFriendsHeader);
    EXPECT_FALSE(world.invite().isInviteButtonShown());
}

TEST(InviteList, OddScoreEntriesShowWhatTheyCan) {
    // Four entries: a bare number, which is dropped; a score that is text, which leaves only the
    // name; a score without a user; and a user that is not a record. The last two show only the
    // rate, 30 as 3 and 12 as 1.2.
    InviteWorld world({.scores = R"({"data":[7, {"score":"lots","user":{"id":"5","name":"Text"}},
                                              {"score":30}, {"score":12,"user":"nobody"}]})"});
    world.openPage();
    EXPECT_EQ(world.invite().scores().size(), 3u) << "only the entry that is no record is left out";
    EXPECT_THAT(world.row(2).texts, ElementsAre("Text"));
    EXPECT_THAT(world.row(3).texts, ElementsAre("3", "F/s"));
    EXPECT_THAT(world.row(4).texts, ElementsAre("1.2", "F/s"));
}

TEST(InviteList, PleaseWaitShowsWhileTheFriendsAreFetched) {
    // Only the friends' answer is held back. The scores have arrived by then, so the page stops
    // between its two requests.
    InviteWorld world({.friends = {}, .holdFriends = true});
    world.openPage();
    EXPECT_TRUE(world.has("invite.wait"));
    EXPECT_TRUE(world.has("invite.login")) << "not filled yet";
    // Releases the held answer; the page then fills, and the wait notice and the prompt both go.
    world.social().replies.deliverPending();
    EXPECT_FALSE(world.has("invite.wait"));
    EXPECT_FALSE(world.has("invite.login"));
}

TEST(InviteList, FetchedFriendsWithoutANameShowNoneAndWithoutAnIdAreLeftOut) {
    // Three fetched friends: one without a first name, one without an id and one complete.
    InviteWorld world({.friends = {}, .fetchedFriends = R"({"data":[{"id":"31","devices":[{"os":"iOS"}]},
                                                    {"first_name":"Nobody","devices":[{"os":"iOS"}]},
                                                    {"id":"33","first_name":"Eve","devices":[{"os":"iOS"}]}]})"});
    world.openPage();
    // Stops the test here if the count is wrong, since the rows read below rely on exactly two
    // friends following the header.
    ASSERT_EQ(world.invite().friends().size(), 2u);
    // The missing name leaves no empty text behind; the row simply starts with "+1". The reward's
    // amount does not matter here, so it is matched by a wildcard.
    EXPECT_THAT(world.row(kFriendsHeader + 1).texts, ElementsAre("+1", ": Invite", ::testing::_, ": Accepted"));
    EXPECT_THAT(world.row(kFriendsHeader + 2).texts, Contains("Eve"));
    world.tapRow(kFriendsHeader + 1);
    EXPECT_TRUE(world.invite().isInviteButtonShown()) << "a friend without a name can still be invited";
}

} // namespace
} // namespace vorpido::testing
