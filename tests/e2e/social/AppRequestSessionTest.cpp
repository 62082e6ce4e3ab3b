// Scripted sessions of the built game that read the player's app requests
// from a fake graph server: each request pays once, however slowly the graph
// answers, however often it lists one, and whether or not its delete went through.
#include "GraphSession.hpp"

namespace vorpido::testing {
namespace {

using namespace std::chrono_literals;

class AppRequestSessionTest : public GraphSessionTest {
protected:
    void SetUp() override {
        GraphSessionTest::SetUp();
        savedGame(R"(UPDATE settingsTable SET settings = json_set(settings, '$.isFacebookLogin', 1))");
    }
    // The graph lists `data` for the player's requests.
    void listRequests(const Json& data, std::chrono::milliseconds delay = 0ms) {
        graph.answer("GET", "/me/apprequests", {200, Json{{"data", data}}.dump(), "application/json", delay});
    }
    // Every element of a batch delete goes through.
    void deletesSucceed(int count) {
        graph.answer("POST", "/", {200, Json(std::vector<Json>(count, {{"code", 200}})).dump()});
    }
    Json batch(std::size_t index) const { return Json::parse(calls("POST", "/").at(index).param("batch")); }
    double total(const SessionOutput& out) const { return out.states().back()["total"].get<double>(); }

    const Json threeRequests = Json::parse(R"([{"id":"30_1"},{"id":"10_2"},{"id":"20_3"}])");
};

TEST_F(AppRequestSessionTest, ASlowReadOverlappedByTwoResumesPaysOnce) {
    // The start and two resumes come while the first read waits 4 s for its answer.
    listRequests(threeRequests, 4s);
    deletesSucceed(3);
    const SessionOutput out =
        player.play("advance 100\nsuspend\nresume\nadvance 100\nsuspend\nresume\nsettle\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(total(out), 6000) << "3 requests at 2000 each, once";
    EXPECT_EQ(calls("GET", "/me/apprequests").size(), 1u) << "one read at a time";
    ASSERT_EQ(calls("POST", "/").size(), 1u);
    EXPECT_EQ(batch(0).size(), 3u);
}

TEST_F(AppRequestSessionTest, ARequestListedTwentyThousandTimesPaysOnce) {
    listRequests(std::vector<Json>(20000, {{"id", "30_1"}}));
    deletesSucceed(1);
    const SessionOutput out = player.play("settle\nstate\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(total(out), 2000);
    EXPECT_EQ(batch(0), Json::parse(R"([{"method":"DELETE","relative_url":"30_1"}])"));
}

TEST_F(AppRequestSessionTest, RequestsWhoseDeleteFailedAreNotPaidAgainAtTheNextStart) {
    listRequests(threeRequests);
    graph.answer("POST", "/", {500, R"({"error":{"message":"try later"}})"});
    const SessionOutput first = player.play("settle\nstate\n");
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(total(first), 6000);
    EXPECT_EQ(player.savedNumber("SELECT COUNT(*) FROM paidRequestTable"), 3) << "remembered with the save";

    deletesSucceed(3);
    const SessionOutput second = player.play("settle\nstate\n");
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(total(second), 6000) << "not paid again";
    ASSERT_EQ(calls("POST", "/").size(), 2u);
    EXPECT_EQ(batch(1), batch(0)) << "deleted again";
    EXPECT_EQ(player.savedNumber("SELECT COUNT(*) FROM paidRequestTable"), 0) << "forgotten once deleted";
}

} // namespace
} // namespace vorpido::testing
