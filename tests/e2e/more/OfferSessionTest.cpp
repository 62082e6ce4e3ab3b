// Scripted sessions of the built game with the offer list: its prizes on a
// first start and with production, the like and the share with their rewards
// across restarts, the offers on each platform, and the promotion from our
// fake promotions service.
#include "servers/FakeGraphServer.hpp"
#include "servers/FakePromotionsServer.hpp"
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

// Taps rows of the offer list by script and checks the rows, the food total, the trace and the
// saved flags, usually again after a restart on the same save. Rows are tapped by numbers that
// start at 1, while the snapshot's offerList is indexed from 0, so adList.row.5 is offerList[4].
// rowsOf turns a snapshot into short strings so that a whole list can be compared at once. The
// share and promotion fixtures put a fake server behind the game through environment variables,
// which have to be set before play.
const std::string kOpenPanel = "advance 500\ntap gameNetworkBtn\nadvance 300\n";
// Drags the list to its end, resting before the finger lifts, so it does not fling.
const std::string kToTheEnd = repeated("touch began 120 500\nadvance 20\ntouch moved 120 300\nadvance 20\n"
                                       "touch moved 120 150\nadvance 200\ntouch ended 120 150",
                                       3);

// The kinds of the rows in order, and the prizes of those that have one.
std::vector<std::string> rowsOf(const Json& state) {
    // A row with a prize becomes its kind and the prize, such as "share 2000"; one without becomes
    // the kind alone. The prize is read as a whole number, so a fraction would be cut off.
    std::vector<std::string> rows;
    for (const Json& row : state["offerList"]) {
        std::string shown = row["row"].get<std::string>();
        if (row.contains("prize")) shown += ' ' + std::to_string(row["prize"].get<long long>());
        rows.push_back(shown);
    }
    return rows;
}

using Rows = std::vector<std::string>;

// A first start makes the saved game; `sql` then edits it as a test needs.
void savedGame(Player& player, const std::string& sql) {
    // ASSERT_EQ returns from the function it stands in, so this helper has to be void. If the
    // first start fails, the save is not edited.
    ASSERT_EQ(player.play("advance 100\nexit\n").status, 0);
    player.editSave(sql);
}

struct FirstStartCase {
    std::string device;
    Rows rows;
};

class OfferFirstStartTest : public ::testing::TestWithParam<FirstStartCase> {};

TEST_P(OfferFirstStartTest, ShowsTheSocialActionsAndTheFourGames) {
    Player player(GetParam().device);
    const auto shot = player.file("offers.png");
    const SessionOutput out = player.play(kOpenPanel + "state\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(rowsOf(out.states().at(0)), GetParam().rows);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

const Rows kAndroidRows{"header",     "share 2000", "like 2000",  "header",
                        "offer 4000", "offer 3000", "offer 2000", "offer 2000"};
// Offers on iOS carry no prize, so rowsOf shows only their kind; the share and the like still pay
// there.
const Rows kIosRows{"header", "share 2000", "like 2000", "header", "offer", "offer", "offer", "offer"};

INSTANTIATE_TEST_SUITE_P(Devices, OfferFirstStartTest,
                         ::testing::Values(FirstStartCase{"android-tall", kAndroidRows},
                                           FirstStartCase{"android-short", kAndroidRows},
                                           FirstStartCase{"iphone5", kIosRows}, FirstStartCase{"iphone4", kIosRows},
                                           FirstStartCase{"ipad", kIosRows}),
                         DeviceCaseName{});

TEST(OfferSessionTest, WithTwoFoodASecondThePrizesGrowWithTheProduction) {
    Player player("android-tall");
    savedGame(player, "UPDATE itemTable SET level = 2 WHERE id = 5");
    const SessionOutput out = player.play(kOpenPanel + "state\n");
    ASSERT_EQ(out.status, 0);
    // Against the first start, the share and the like rise from 2000 to 7600, and the offers from
    // 4000, 3000 and 2000 to 7600, 5600 and 3600. The offers gain 3600, 2600 and 1600, so they do
    // not grow by one shared amount.
    EXPECT_EQ(rowsOf(out.states().at(0)), (Rows{"header", "share 7600", "like 7600", "header", "offer 7600",
                                                "offer 5600", "offer 3600", "offer 3600"}));
}

TEST(OfferSessionTest, TheLikePaysTwoSecondsLaterAndIsGoneAtTheNextStart) {
    Player player("android-tall");
    const SessionOutput out =
        player.play(kOpenPanel + "tap adList.row.3\nadvance 1900\nstate\nadvance 200\nstate\nalert 1\nexit\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(out.has("url fb://profile/713186091390996 failed")) << "no app for the page on a desktop";
    EXPECT_TRUE(out.has("url https://www.facebook.com/vorpido1 opened"));
    const auto states = out.states();
    EXPECT_EQ(states[0]["total"], 0);
    EXPECT_EQ(states[1]["total"], 2000);
    EXPECT_EQ(states[1]["alert"], "Bravo!");
    EXPECT_EQ(rowsOf(states[1]),
              (Rows{"header", "share 2000", "header", "offer 4000", "offer 3000", "offer 2000", "offer 2000"}));
    EXPECT_THAT(out.lines, Contains(HasSubstr("You just earned 2,000!!")));
    EXPECT_EQ(player.savedSettings()["isFacebookLiked"], 1);

    const SessionOutput next = player.play(kOpenPanel + "state\n");
    EXPECT_EQ(rowsOf(next.states().at(0)),
              (Rows{"header", "share 2000", "header", "offer 4000", "offer 3000", "offer 2000", "offer 2000"}));
    EXPECT_EQ(next.states().at(0)["total"], 2000);
}

class OfferShareSessionTest : public ::testing::Test {
protected:
    // No run comes before the test's own, so the first play starts from a fresh save, with the
    // server already in the environment.
    OfferShareSessionTest() {
        player.environment["VORPIDO_GRAPH_URL"] = graph.base();
        player.environment["VORPIDO_GRAPH_TOKEN"] = graph.token();
    }
    testservers::FakeGraphServer graph;
    Player player{"android-tall"};
};

TEST_F(OfferShareSessionTest, TheSharePaysOnlyAfterThePostSucceeded) {
    graph.answer("POST", "/me/feed", {500, R"({"error":{"message":"down"}})"});
    // The 3000 ms go well past the two seconds a like takes to pay, so a reward that is merely
    // late would still show up here.
    const SessionOutput failed = player.play(kOpenPanel + "tap adList.row.2\nsettle\nadvance 3000\nstate\n");
    ASSERT_EQ(failed.status, 0);
    EXPECT_EQ(failed.states().at(0)["total"], 0);
    EXPECT_EQ(rowsOf(failed.states().at(0)).at(1), "share 2000");

    graph.answer("POST", "/me/feed", {200, R"({"id":"1_2"})"});
    // The snapshot follows settle with no time advanced in between: the share pays as soon as the
    // post has succeeded, unlike the like with its two seconds.
    const SessionOutput shared =
        player.play(kOpenPanel + "tap adList.row.2\nsettle\nstate\nalert 1\nadvance 1000\nexit\n");
    ASSERT_EQ(shared.status, 0);
    const Json state = shared.states().at(0);
    EXPECT_EQ(state["total"], 2000);
    EXPECT_EQ(state["alert"], "Bravo!");
    EXPECT_EQ(rowsOf(state).at(1), "like 2000");
    EXPECT_EQ(player.savedSettings()["isFacebookShared"], 1);

    // The share is gone by now, so the like has moved up and row 2 is the like this time. The 2100
    // ms let it pay and leave, and its header then stands with no rows under it.
    const SessionOutput next = player.play(kOpenPanel + "tap adList.row.2\nadvance 2100\nstate\n");
    EXPECT_EQ(rowsOf(next.states().at(0)),
              (Rows{"header", "header", "offer 4000", "offer 3000", "offer 2000", "offer 2000"}))
        << "the social header stays until the next start";
    const SessionOutput last = player.play(kOpenPanel + "state\n");
    EXPECT_EQ(rowsOf(last.states().at(0)), (Rows{"header", "offer 4000", "offer 3000", "offer 2000", "offer 2000"}));
    EXPECT_EQ(last.states().at(0)["offerList"][0]["title"], "Download Games for more Food");
}

struct OfferTapCase {
    std::string device;
    std::string analyticsLine;
    double total;
};

class OfferTapSessionTest : public ::testing::TestWithParam<OfferTapCase> {};

TEST_P(OfferTapSessionTest, AnOfferWhoseLinkOpensIsGoneTwoSecondsLaterAndAfterARestart) {
    const OfferTapCase& c = GetParam();
    Player player(c.device);
    // Row 5 is the first offer, after a header, the share, the like and the second header.
    const SessionOutput out = player.play(kOpenPanel + "tap adList.row.5\nadvance 2100\nstate\nexit\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(out.has("url https://apps.example/sheep opened"));
    EXPECT_TRUE(out.has(c.analyticsLine));
    EXPECT_EQ(out.states().at(0)["total"], c.total);
    EXPECT_EQ(player.savedNumber("SELECT installed FROM adTable WHERE id = 1"), 1);

    const SessionOutput next = player.play(kOpenPanel + "state\n");
    const Json rows = next.states().at(0)["offerList"];
    // One of the eight rows is gone, and the offer with id 2 has moved up to index 4, where id 1
    // stood before.
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[4]["id"], 2);
}

// Without a prize on iOS the analytics line has nothing between its two spaces, and the total
// stays at 0. The offer is marked as installed on both platforms all the same.
INSTANTIATE_TEST_SUITE_P(Platforms, OfferTapSessionTest,
                         ::testing::Values(OfferTapCase{"android-tall", "analytics design fakeAd 4000 ad", 4000},
                                           OfferTapCase{"iphone5", "analytics design fakeAd  ad", 0}),
                         DeviceCaseName{});

TEST(OfferSessionTest, AnOfferWhoseLinkCannotOpenStaysAndPaysNothing) {
    Player player("android-tall");
    // This address needs a store app, and opening it fails in the test run. The offer must then
    // keep its place, pay nothing and send no analytics event.
    savedGame(player, "UPDATE adTable SET url = 'market://details?id=example.sheep' WHERE id = 1");
    const SessionOutput out = player.play(kOpenPanel + "tap adList.row.5\nadvance 3000\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(out.has("url market://details?id=example.sheep failed"));
    EXPECT_THAT(out.lines, Not(Contains(HasSubstr("fakeAd"))));
    EXPECT_EQ(out.states().at(0)["total"], 0);
    EXPECT_EQ(out.states().at(0)["offerList"][4]["id"], 1);
}

class PromotionSessionTest : public ::testing::Test {
protected:
    PromotionSessionTest() {
        player.environment["VORPIDO_PROMOTIONS_URL"] = promotions.base();
        player.environment["VORPIDO_APPLIFT_SECURITYTOKEN_ANDROID"] = "promo-token";
        promotions.icon({200, fixturePicture(), "image/png"});
    }
    // Building the reply as Json and dumping it escapes whatever the strings contain, so a test
    // can pass any headline and still send well-formed JSON.
    std::string promotionWith(const std::string& iconUrl, const std::string& headline, const std::string& clickUrl) {
        return Json{{"ad", {{"iconUrl", iconUrl}, {"headline", headline}, {"clickUrl", clickUrl}}}}.dump();
    }
    std::string iconUrl() const { return promotions.base() + testservers::FakePromotionsServer::iconPath; }

    testservers::FakePromotionsServer promotions;
    Player player{"android-tall"};
};

TEST_F(PromotionSessionTest, ThePromotionShowsItsHeadlineAndIconAndOpensItsLink) {
    promotions.answer({200, promotionWith(iconUrl(), "Dig the moon", "https://apps.example/moon")});
    const auto shot = player.file("promotion.png");
    // The promotion adds three rows to the eight of Android: a header, the promotion and an empty
    // one. The promotion is therefore index 9 and row 10, and the list is dragged to its end
    // before the tap so that the row can be reached.
    const SessionOutput out = player.play("settle\n" + kOpenPanel + "settle\n" + kToTheEnd + "settle\nscreenshot " +
                                          shot.string() + "\nstate\ntap adList.row.10\nadvance 100\n");
    ASSERT_EQ(out.status, 0);
    const Json rows = out.states().at(0)["offerList"];
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[8]["title"], "Our's Choice");
    EXPECT_EQ(rows[9]["row"], "promotion");
    EXPECT_EQ(rows[9]["title"], "Dig the moon");
    EXPECT_EQ(rows[10]["row"], "empty");
    EXPECT_TRUE(out.has("http GET " + iconUrl()));
    EXPECT_TRUE(out.has("url https://apps.example/moon opened"));
    int promotionRequests = 0;
    // The icon comes from the same server, so requests are counted by path. One run may ask for
    // the promotion once, even though the panel is opened later than the start.
    for (const auto& request : promotions.requests())
        promotionRequests += request.path == testservers::FakePromotionsServer::path;
    EXPECT_EQ(promotionRequests, 1);
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PromotionSessionTest, TheIconShowsTheSameWithARelativeOrAnAbsoluteDataFolder) {
    promotions.answer({200, promotionWith(iconUrl(), "Dig the moon", "https://apps.example/moon")});
    // A downloaded icon is placed at the frame after it came.
    const std::string script = "settle\n" + kOpenPanel + "settle\n" + kToTheEnd + "settle\nadvance 20\nscreenshot ";
    const auto absoluteShot = player.file("absolute.png");
    ASSERT_EQ(player.play(script + absoluteShot.string() + "\n").status, 0);

    Player relative{"android-tall"};
    relative.environment = player.environment;
    relative.relativeDataDir = true;
    const auto relativeShot = relative.file("relative.png");
    ASSERT_EQ(relative.play(script + relativeShot.string() + "\n").status, 0);
    EXPECT_TRUE(std::filesystem::exists(relative.dataDir() / "cache")) << "the icon went to the caches folder";
    const std::string shown = fileBytes(relativeShot);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown == fileBytes(absoluteShot)) << "the downloaded icon shows in both";
}

TEST_F(PromotionSessionTest, AHostilePromotionShowsItsTextSafelyAndOpensNothingOffTheWeb) {
    // The headline is 10,240 letters plus 7 characters of tags. The row must still appear, while
    // neither the file address of the icon nor the script link may show up as a request or an
    // opened address in the trace.
    const std::string headline = "<b>" + std::string(10 * 1024, 'x') + "</b>";
    promotions.answer({200, promotionWith("file:///etc/passwd", headline, "javascript:alert(1)")});
    const SessionOutput out =
        player.play("settle\n" + kOpenPanel + kToTheEnd + "settle\nstate\ntap adList.row.10\nadvance 100\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.states().at(0)["offerList"][9]["row"], "promotion");
    EXPECT_THAT(out.lines, Not(Contains(HasSubstr("file:///etc/passwd"))));
    EXPECT_THAT(out.lines, Not(Contains(HasSubstr("url javascript"))));
}

TEST_F(PromotionSessionTest, ANotFoundOrABadAnswerLeavesThePromotionOut) {
    // The three replies fail at different stages: the status, the parsing, and the fields that are
    // needed. The reply's body is printed on failure to tell which one it was.
    for (const testservers::CannedReply& reply :
         {testservers::CannedReply{404, "{}"}, testservers::CannedReply{200, "<html>"},
          testservers::CannedReply{200, R"({"ad":{"headline":"no links"}})"}}) {
        promotions.answer(reply);
        const SessionOutput out = player.play("settle\n" + kOpenPanel + "settle\nstate\n");
        ASSERT_EQ(out.status, 0);
        // The whole list is compared, so the promotion's header and the empty row after it must be
        // missing too, not just the promotion.
        EXPECT_EQ(rowsOf(out.states().at(0)), kAndroidRows) << reply.body;
    }
}

} // namespace
} // namespace vorpido::testing
