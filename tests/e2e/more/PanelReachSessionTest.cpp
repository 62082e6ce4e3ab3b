// Scripted sessions of the More panel on every device profile: each list
// scrolls its last row clear of the banner, where a tap reaches the row and
// not the banner's link, and the friend list ends just above the invite
// button; and the invitation page, with one friend and no scores, still covers
// the offer list beneath it.
#include "engine/display/Display.hpp"
#include "servers/FakeGraphServer.hpp"
#include "tests/e2e/game/ScriptedSession.hpp"
#include "tests/game/PngFile.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kOpenPanel = "advance 500\ntap gameNetworkBtn\nadvance 300\n";
const std::string kOpenInvitations =
    "advance 500\nsettle\n" + kOpenPanel + "tap more.invitations\nadvance 300\nsettle\n";
const Pixel kBody{204, 204, 204};

struct DeviceCase {
    const char* device;
    engine::DisplayGeometry geometry; // canvas and device pixels
};

class PanelReachSessionTest : public ::testing::TestWithParam<DeviceCase> {
protected:
    // Drags the list up from low on the canvas to its end, resting before the
    // finger lifts, so it does not fling.
    std::string toTheEnd() const {
        const std::string from = std::to_string(static_cast<int>(GetParam().geometry.contentHeight) - 80);
        return repeated("touch began 120 " + from + "\nadvance 20\ntouch moved 120 300\nadvance 20\n" +
                            "touch moved 120 200\nadvance 200\ntouch ended 120 200",
                        4);
    }
    // The screenshot's pixel under canvas point (x, y).
    Pixel pixelAt(const PngFile& png, double x, double y) const {
        const engine::DisplayGeometry& g = GetParam().geometry;
        return png.at(static_cast<int>((x + g.horizontalGap()) * g.scale()),
                      static_cast<int>((y + g.verticalGap()) * g.scale()));
    }
    double bannerTop() const {
        const engine::DisplayGeometry& g = GetParam().geometry;
        return g.contentHeight + g.verticalGap() - 50;
    }
    // Signed in to the social network (a local fake with no scores), with
    // `count` friends in the save.
    void signInWithFriends(int count) {
        ASSERT_EQ(player.play("advance 100\nexit\n").status, 0);
        std::string edit = "UPDATE settingsTable SET settings = json_set(settings, '$.isFacebookLogin', 1);";
        for (int i = 1; i <= count; ++i)
            edit += "INSERT INTO friendTable (id, inviteTime, first_name) VALUES ('" + std::to_string(10 + i) +
                    "', 0, 'Friend " + std::to_string(i) + "');";
        player.editSave(edit);
        player.environment["VORPIDO_GRAPH_URL"] = graph.base();
        player.environment["VORPIDO_GRAPH_TOKEN"] = graph.token();
        graph.answer("GET", "/626018159083016/scores", {200, R"({"data":[]})"});
    }
    testservers::FakeGraphServer graph;
    Player player{GetParam().device};
};

TEST_P(PanelReachSessionTest, TheLastOfferAnswersItsOwnTapOnceScrolledToTheEnd) {
    const SessionOutput out = player.play(kOpenPanel + toTheEnd() + "tap adList.row.8\nadvance 2100\nstate\nexit\n");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors.back());
    std::vector<std::string> opened;
    for (const auto& line : out.lines)
        if (line.starts_with("url ")) opened.push_back(line);
    EXPECT_EQ(opened, std::vector<std::string>{"url https://apps.example/pipe opened"})
        << "the row's, not the banner's";
    EXPECT_EQ(player.savedNumber("SELECT installed FROM adTable WHERE id = 4"), 1);
    EXPECT_EQ(out.states().at(0)["offerList"].size(), 7u);
}

TEST_P(PanelReachSessionTest, TheLastStatisticsRowTakesItsTapInsteadOfTheBanner) {
    const SessionOutput out =
        player.play(kOpenPanel + "tap more.statistics\nadvance 300\n" + toTheEnd() + "tap statistic.row.11\nstate\n");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors.back());
    EXPECT_THAT(out.lines, Not(Contains(HasSubstr("url ")))) << "the banner's link stays closed";
    EXPECT_EQ(out.states().at(0)["statisticList"], true);
}

TEST_P(PanelReachSessionTest, AnInvitationPageWithFewRowsCoversTheOffers) {
    signInWithFriends(1);
    const auto shot = player.file("invite.png");
    const SessionOutput out = player.play(kOpenInvitations + "screenshot " + shot.string() + "\nstate\n");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors.back());
    EXPECT_EQ(out.states().at(0)["inviteList"], true);
    const PngFile png(shot.string());
    ASSERT_TRUE(png.exists());
    // Under the headers and the one friend, where the offers' rows lie beneath the page.
    for (const double y : {bannerTop() - 60, bannerTop() - 10}) EXPECT_EQ(pixelAt(png, 120, y), kBody) << y;
}

// The room below the friends keeps the last one clear of the invite button and
// of the banner beneath it; the list scrolls no further than that.
TEST_P(PanelReachSessionTest, TheLastFriendRestsJustAboveTheInviteButtonOnceScrolledToTheEnd) {
    signInWithFriends(12);
    const auto shot = player.file("friends.png");
    const SessionOutput out = player.play(kOpenInvitations + toTheEnd() + "advance 1000\nscreenshot " + shot.string() +
                                          "\ntap invite.row.14\nstate\n");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors.back());
    const nlohmann::json invite = out.states().at(0)["invite"];
    EXPECT_EQ(invite["friends"].back()["selected"], true) << "the last friend took the tap";
    EXPECT_EQ(invite["inviteButton"], true);
    const PngFile png(shot.string());
    ASSERT_TRUE(png.exists());
    // The last friend's row, 120 units of room above the screen's bottom.
    for (const double y : {bannerTop() - 100, bannerTop() - 80}) EXPECT_NE(pixelAt(png, 40, y), kBody) << y;
}

INSTANTIATE_TEST_SUITE_P(Profiles, PanelReachSessionTest,
                         ::testing::Values(DeviceCase{"ipad", {384, 512, 768, 1024}},
                                           DeviceCase{"iphone4", {320, 480, 640, 960}},
                                           DeviceCase{"iphone5", {320, 568, 640, 1136}},
                                           DeviceCase{"android-tall", {320, 570, 1080, 1920}},
                                           DeviceCase{"android-short", {320, 512, 480, 800}}),
                         DeviceCaseName{});

} // namespace
} // namespace vorpido::testing
