// Scripted sessions of the built game whose services answer with JSON nested
// half a million levels deep (1 MB, under the answer limit): each answer is
// the failure of its operation, and the game plays on.
#include "game/config/Variant.hpp"
#include "game/config/keys.hpp"
#include "servers/FakeGraphServer.hpp"
#include "servers/FakeMicroblogServer.hpp"
#include "servers/FakePromotionsServer.hpp"
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace vorpido::testing {
namespace {

using Json = nlohmann::json;

constexpr int kLevels = 500'000;
const std::string kDeep = std::string(kLevels, '[') + std::string(kLevels, ']');
const std::string kScoresPath = "/626018159083016/scores";
const std::string kMicroblogSecret = "Xq7wPz3LmN9vB2cR5tY8uJ1kH4gF6dS0aQeWrTyUi";

struct Services {
    testservers::FakeGraphServer graph;
    testservers::FakePromotionsServer promotions;
    testservers::FakeMicroblogServer microblog{buildKeys(findVariant(VORPIDO_GAME), {}).TWITTER.KEY, kMicroblogSecret};
};

struct DeepAnswerCase {
    std::string what;
    std::function<void(Services&, Player&)> configure;
    std::string script;
    std::function<void(const SessionOutput&)> expect;
    friend void PrintTo(const DeepAnswerCase& c, std::ostream* out) { *out << c.what; }
};

// Signed in to the graph, which answers GET `path` with `body`.
std::function<void(Services&, Player&)> graphAnswering(std::string path, std::string body) {
    return [path = std::move(path), body = std::move(body)](Services& services, Player& player) {
        player.environment["VORPIDO_GRAPH_URL"] = services.graph.base();
        player.environment["VORPIDO_GRAPH_TOKEN"] = services.graph.token();
        services.graph.answer("GET", path, {200, body});
    };
}

std::string named(const ::testing::TestParamInfo<DeepAnswerCase>& info) {
    std::string name = info.param.what;
    std::erase(name, ' ');
    return name;
}

class DeepAnswerSessionTest : public ::testing::TestWithParam<DeepAnswerCase> {};

TEST_P(DeepAnswerSessionTest, IsTheOperationsFailureAndTheGamePlaysOn) {
    Services services;
    Player player("android-tall");
    ASSERT_EQ(player.play("advance 100\nexit\n").status, 0);
    player.editSave(R"(UPDATE settingsTable SET settings = json_set(settings, '$.isFacebookLogin', 1))");
    GetParam().configure(services, player);
    const SessionOutput out = player.play(GetParam().script + "advance 1000\nstate\n");
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors.back());
    ASSERT_FALSE(out.states().empty());
    GetParam().expect(out);
}

const std::string kOpenMore = "advance 500\nsettle\ntap gameNetworkBtn\nadvance 300\n";

INSTANTIATE_TEST_SUITE_P(
    EveryServiceAnswer, DeepAnswerSessionTest,
    ::testing::Values(
        DeepAnswerCase{"app requests read at start",
                       graphAnswering("/me/apprequests", R"({"data":[{"id":"30_1","from":)" + kDeep + "}]}"),
                       "settle\n", [](const SessionOutput& out) { EXPECT_EQ(out.states().back()["total"], 0); }},
        DeepAnswerCase{"friends", graphAnswering("/me/friends", R"({"data":)" + kDeep + "}"),
                       "social getAllFriends\nsettle\n",
                       [](const SessionOutput& out) {
                           for (const auto& line : out.lines) EXPECT_FALSE(line.starts_with("social getAllFriends"));
                       }},
        DeepAnswerCase{"friends with a phone", graphAnswering("/me/friends", R"({"data":[)" + kDeep + "]}"),
                       "social fetchAllFriendsWithMobile\nsettle\n",
                       [](const SessionOutput& out) {
                           EXPECT_TRUE(out.has(R"(social fetchAllFriendsWithMobile {"status":"failed"})"));
                       }},
        DeepAnswerCase{"friends scores", graphAnswering(kScoresPath, R"({"data":)" + kDeep + "}"),
                       kOpenMore + "tap more.invitations\nadvance 300\nsettle\n",
                       [](const SessionOutput& out) { EXPECT_EQ(out.states().back()["invite"]["scores"], 0); }},
        DeepAnswerCase{"promotion",
                       [](Services& s, Player& p) {
                           p.environment["VORPIDO_PROMOTIONS_URL"] = s.promotions.base();
                           p.environment["VORPIDO_APPLIFT_SECURITYTOKEN_ANDROID"] = "promo-token";
                           s.promotions.answer({200, R"({"ad":{"iconUrl":"http://127.0.0.1:1/i.png","headline":"Deep",)"
                                                     R"("clickUrl":"https://a.example","more":)" +
                                                         kDeep + "}}"});
                       },
                       "settle\n" + kOpenMore + "settle\n",
                       [](const SessionOutput& out) {
                           const Json state = out.states().back();
                           for (const Json& row : state["offerList"]) EXPECT_NE(row["row"], "promotion");
                       }},
        DeepAnswerCase{"microblog status",
                       [](Services& s, Player& p) {
                           p.environment["VORPIDO_MICROBLOG_URL"] = s.microblog.base();
                           p.environment["VORPIDO_TWITTER_SECRET"] = kMicroblogSecret;
                           s.microblog.answerStatusWith(kDeep);
                       },
                       "advance 100\ntap twitterBtn\nsettle\nbrowse\n",
                       [](const SessionOutput& out) { EXPECT_EQ(out.states().back()["alert"], "Failed"); }}),
    named);

} // namespace
} // namespace vorpido::testing
