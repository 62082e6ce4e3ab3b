// Scripted sessions of the invitation page against a fake graph server: two
// scores and three stored friends, one invited three hours before; ticking,
// an invitation completed in the browser and what it grants; a cancelled
// dialog, a failed score request, pictures that fail in every way, and no
// graph server at all.
#include "engine/PngSize.hpp"
#include "servers/FakeGraphServer.hpp"
#include "tests/e2e/game/ScriptedSession.hpp"
#include "tests/game/FixturePicture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::json;

// Plays text scripts through the game and checks what each run leaves: JSON state snapshots, trace
// lines, the save database and the requests the fake server recorded. The fixture makes a save
// with one short run, edits a login and three friends into it, then points the environment at the
// server. A test sets its special answers before it calls play, because the game asks for them
// during the run. Runs within one test share the save, so a later one starts from what an earlier
// one stored.
constexpr int64_t kClock = 1'700'000'000;
const std::string kScoresPath = "/626018159083016/scores";
const std::string kTwoScores = R"({"data":[{"score":125,"user":{"id":"1","name":"Me"}},
                                            {"score":40,"user":{"id":"11","name":"Ann Lee"}}]})";
const std::string kOpenPage =
    "advance 500\nsettle\ntap gameNetworkBtn\nadvance 300\ntap more.invitations\nadvance 300\nsettle\n";
// Rows: header, two scores, header, Ann, Ben (invited three hours ago), Cy.
// The list is dragged up first, so Cy comes out from under the banner; the
// finger rests before it lifts, so the list does not fling.
const std::string kTickAnnAndCy = "touch began 120 450\nadvance 20\ntouch moved 120 300\nadvance 200\n"
                                  "touch ended 120 300\ntap invite.row.5\ntap invite.row.6\ntap invite.row.7\n";

class InviteSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This run creates the database that editSave changes, so it has to come first. If it
        // fails, gtest skips the test body.
        ASSERT_EQ(player.play("advance 100\nexit\n").status, 0);
        player.editSave(R"(UPDATE settingsTable SET settings = json_set(settings, '$.isFacebookLogin', 1);)"
                        "INSERT INTO friendTable (id, inviteTime, first_name) VALUES ('11', 0, 'Ann'), "
                        "('12', " +
                        std::to_string(kClock - 3 * 3600) + ", 'Ben'), ('13', 0, 'Cy')");
        player.environment["VORPIDO_GRAPH_URL"] = graph.base();
        player.environment["VORPIDO_GRAPH_TOKEN"] = graph.token();
        graph.answer("GET", kScoresPath, {200, kTwoScores});
    }
    // Seconds after the launch clock of each friend's last invitation; 0 for never.
    std::string invitedAfterLaunch() const {
        // The inner query sorts by id before the rows are joined, so the whole table compares as
        // one string. Ben, invited 3 * 3600 seconds before the clock, reads 12:-10800.
        return RawDatabase(player.documents() / "data.db")
            .text("SELECT group_concat(id || ':' || (CASE inviteTime WHEN 0 THEN 'never' ELSE inviteTime - " +
                  std::to_string(kClock) + " END), ' ') FROM (SELECT * FROM friendTable ORDER BY id)");
    }
    // A name that is not listed gives null, and looking up a key in that temporary gives null
    // again, so the caller's comparison fails as an ordinary expectation.
    static Json friendNamed(const Json& state, const std::string& name) {
        for (const auto& person : state["invite"]["friends"])
            if (person["name"] == name) return person;
        return nullptr;
    }

    testservers::FakeGraphServer graph;
    Player player;
};

TEST_F(InviteSessionTest, InvitingTwoFriendsGrantsTwoAutoFeedersAndOneEvent) {
    // One run gives three snapshots: page loaded, friends ticked, invitation sent. The browse step
    // must follow the tap on invite.send, because it completes the dialog that tap opens.
    const SessionOutput out = player.play(kOpenPage + "state\n" + kTickAnnAndCy + "state\n" + "screenshot " +
                                          player.file("ticked.png").string() + "\n" +
                                          "tap invite.send\nadvance 100\nbrowse\nadvance 300\nstate\n" + "screenshot " +
                                          player.file("invited.png").string() + "\n");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors.back());
    const auto states = out.states();
    ASSERT_EQ(states.size(), 3u);

    const Json& loaded = states[0];
    EXPECT_EQ(loaded["inviteList"], true);
    EXPECT_EQ(loaded["invite"]["scores"], 2);
    // A wait of 24 hours less the 3 already gone leaves 21.
    EXPECT_EQ(friendNamed(loaded, "Ben")["remainTime"], 21 * 3600);
    EXPECT_EQ(friendNamed(loaded, "Ben")["invited"], true);
    // With nobody ticked there is no button; the next snapshot, with Ann and Cy ticked, has it.
    EXPECT_EQ(loaded["invite"]["inviteButton"], false);

    const Json& ticked = states[1];
    EXPECT_EQ(friendNamed(ticked, "Ann")["selected"], true);
    EXPECT_EQ(friendNamed(ticked, "Ben")["selected"], false) << "a friend still waiting cannot be ticked";
    EXPECT_EQ(friendNamed(ticked, "Cy")["selected"], true);
    EXPECT_EQ(ticked["invite"]["inviteButton"], true);

    const Json& invited = states[2];
    // The grants are measured against the first snapshot rather than as fixed totals: two friends
    // add two to this level and two cursors.
    EXPECT_EQ(invited["levels"]["3"], loaded["levels"]["3"].get<int>() + 2);
    EXPECT_EQ(invited["cursors"], loaded["cursors"].get<int>() + 2);
    EXPECT_EQ(invited["invite"]["inviteButton"], false);
    EXPECT_EQ(friendNamed(invited, "Ann")["invited"], true);
    EXPECT_EQ(friendNamed(invited, "Cy")["remainTime"], 86399);

    EXPECT_THAT(out.lines, Contains("analytics design invite 3 invite"));
    EXPECT_EQ(std::count_if(out.lines.begin(), out.lines.end(),
                            [](const std::string& l) { return l.starts_with("analytics design invite"); }),
              1);
    ASSERT_EQ(graph.pageVisits().size(), 1u);
    // The script tapped Ben's row as well, yet his id 12 must not reach the dialog.
    EXPECT_EQ(graph.pageVisits()[0].param("to"), "11,13");
    // The script's advances add up to 1420 ms before browse and 1720 ms at the last snapshot, so
    // the stored whole second is 1. Ben's old time must not move.
    EXPECT_EQ(invitedAfterLaunch(), "11:1 12:-10800 13:1") << "a second into the run";
    for (const char* shot : {"ticked.png", "invited.png"})
        EXPECT_EQ(engine::testing::pngSize(player.file(shot)), std::make_pair(640u, 1136u)) << shot;
}

TEST_F(InviteSessionTest, ACancelledOrFailedDialogGrantsNothing) {
    // The first ending carries no parameters at all, the second an explicit error; both must count
    // as no invitation.
    const testservers::Pairs endings[] = {{}, {{"error_code", "4201"}, {"error_message", "User canceled"}}};
    // Both rounds use the same save, so the second can tick Ann and Cy again only if the first
    // stored no invitation for them. The table is checked once, after both.
    for (const auto& ending : endings) {
        graph.dialogAnswer(ending);
        const SessionOutput out =
            player.play(kOpenPage + "state\n" + kTickAnnAndCy + "tap invite.send\nadvance 100\nbrowse\nstate\n");
        ASSERT_EQ(out.status, 0);
        const auto states = out.states();
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[1]["levels"], states[0]["levels"]);
        EXPECT_EQ(states[1]["invite"]["inviteButton"], true) << "the ticks and the button stay";
        EXPECT_EQ(friendNamed(states[1], "Ann")["selected"], true);
        EXPECT_THAT(out.lines, Not(Contains(HasSubstr("analytics design invite"))));
    }
    EXPECT_EQ(invitedAfterLaunch(), "11:never 12:-10800 13:never");
}

TEST_F(InviteSessionTest, AFailedScoreRequestLeavesTheEmptyList) {
    graph.answer("GET", kScoresPath, {500, R"({"error":{"message":"boom"}})"});
    const SessionOutput out = player.play(kOpenPage + "state\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().at(0)["invite"]["scores"], 0);
    // The three friends are still in the save, but the page lists none of them when the scores
    // fail.
    EXPECT_TRUE(out.states().at(0)["invite"]["friends"].empty());
}

TEST_F(InviteSessionTest, PicturesThatFailLeaveTheirPlaceAndNoFileOutsideTheCaches) {
    graph.answer("GET", "/11/picture", {200, fixturePicture(), "image/png"});
    graph.answer("GET", "/1/picture", {200, "<html>no picture here</html>", "text/html"});
    // 50 << 20 is 52,428,800 bytes, sent with status 200 and a picture's content type, so neither
    // of those tells the game to drop it.
    graph.answer("GET", "/13/picture", {200, std::string(50 << 20, 'x'), "image/png"});
    // 12 answers 404.
    const auto shot = player.file("pictures.png");
    const SessionOutput out = player.play(kOpenPage + "advance 100\nsettle\nscreenshot " + shot.string() + "\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().at(0)["invite"]["friends"].size(), 3u);
    const auto caches = player.dataDir() / "cache";
    EXPECT_TRUE(std::filesystem::exists(caches / "11.png"));
    EXPECT_FALSE(std::filesystem::exists(caches / "12.png")) << "a 404 leaves no file";
    EXPECT_FALSE(std::filesystem::exists(caches / "13.png")) << "too large: dropped";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(player.dataDir())) {
        // The screenshot is a png the test itself asked for, so it is left out. Any other png
        // under the data directory must lie directly in the cache folder, not in a subfolder of
        // it.
        if (entry.path().extension() != ".png" || entry.path() == shot) continue;
        EXPECT_EQ(entry.path().parent_path(), caches) << entry.path();
    }
    EXPECT_THAT(out.errors, Not(Contains(HasSubstr("missing image"))));
}

TEST(InviteSessionNoGraph, ThePageShowsTheLoginPromptAndTheButtonFailsQuietly) {
    Player player;
    const auto shot = player.file("prompt.png");
    // The state between the two login taps shows that the failed login raised no alert. The second
    // tap needs the button to be there still, and the exit status tells whether it was.
    const SessionOutput out =
        player.play("advance 500\ntap gameNetworkBtn\nadvance 300\ntap more.invitations\n"
                    "advance 300\nscreenshot " +
                    shot.string() + "\ntap invite.login\nadvance 300\nstate\ntap invite.login\nstate\n");
    ASSERT_EQ(out.status, 0) << "the prompt and its button are still there after a failed login";
    EXPECT_EQ(out.states().at(0)["alert"], nullptr);
    EXPECT_EQ(out.states().at(0)["invite"]["scores"], 0);
    EXPECT_THAT(out.lines, Contains("social login publish_stream,publish_actions"));
    EXPECT_THAT(out.lines, Not(Contains(HasSubstr("social request"))));
    EXPECT_EQ(engine::testing::pngSize(shot), std::make_pair(640u, 1136u));
}

} // namespace
} // namespace vorpido::testing
