// The social-network session: what each operation asks of the SDK, the record
// it calls back with, which failed logins stay silent, and answers that are
// broken or hostile.
#include "game/support/facebookWrapper.hpp"
#include "SocialWorld.hpp"
#include "engine/services/fake/FakeSocialSdk.hpp"
#include "game/config/keys.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::ElementsAre;
using Params = FacebookWrapper::Params;

// Checks the session layer under the helper: an operation logs in with its permissions, sends one
// request or opens one dialog, and turns the SDK's answer into the record its callback gets. The
// tests script the login and the answer, then compare the SDK's call log, the parameters and the
// record. Further tests cover logins that don't succeed, damaged or very large answers, and the
// escaping of identifiers in batches and picture addresses. These two strings are the log lines
// expected for the two sets of permissions.
constexpr const char* kRead = "social login basic_info,user_friends";
constexpr const char* kPublish = "social login publish_stream,publish_actions";

class FacebookWrapperTest : public ::testing::Test {
protected:
    FacebookWrapper& wrapper() { return social.game().facebookWrapper(); }
    // Runs `operation` and returns what it called back with, if it did.
    std::optional<Json> resultOf(const std::function<void(FacebookWrapper&, FacebookWrapper::Callback)>& operation) {
        // Stays empty when the operation never calls back, which is how tests tell silence from a
        // failure record. It is read right after the operation returns, so a callback that came
        // later would be missed.
        std::optional<Json> result;
        int calls = 0;
        operation(wrapper(), [&](const Json& record) {
            result = record;
            ++calls;
        });
        EXPECT_LE(calls, 1) << "an operation calls back at most once";
        return result;
    }
    SocialWorld social;
};

using Operation = std::function<void(FacebookWrapper&, FacebookWrapper::Callback)>;

// Pairs an operation with fixed arguments and a name for failure traces, so that several tests can
// loop over the same set.
struct NamedOperation {
    const char* name;
    Operation run;
};

const NamedOperation kPostToFeed{"postToFeed", [](FacebookWrapper& w, FacebookWrapper::Callback c) {
                                     w.postToFeed({{"message", "m"}}, c);
                                 }};
const NamedOperation kFetchFriends{"fetchAllFriendsWithMobile", [](FacebookWrapper& w, FacebookWrapper::Callback c) {
                                       w.fetchAllFriendsWithMobile(c);
                                   }};
const NamedOperation kAppRequests{"getAllAppRequests",
                                  [](FacebookWrapper& w, FacebookWrapper::Callback c) { w.getAllAppRequests(c); }};
// The success record repeats these two ids as its "target", so the expected value in the table of
// answers has to match them.
const NamedOperation kDelete{"deleteRequests", [](FacebookWrapper& w, FacebookWrapper::Callback c) {
                                 w.deleteRequests({"11_1", "22_2"}, c);
                             }};
const NamedOperation kUpdateScore{"updateScore",
                                  [](FacebookWrapper& w, FacebookWrapper::Callback c) { w.updateScore(125, c); }};
const NamedOperation kGetScores{"getScores", [](FacebookWrapper& w, FacebookWrapper::Callback c) { w.getScores(c); }};

TEST_F(FacebookWrapperTest, EachOperationLogsInWithItsPermissionsAndSendsItsOneRequest) {
    const Params feed = {{"caption", "c"}, {"link", "l"}, {"description", "d"},
                         {"message", "m"}, {"name", "n"}, {"picture", "p"}};
    Params feedAndMore = feed;
    feedAndMore["extra"] = "never sent";
    const std::string appId = social.game().keys().FACEBOOK.APPID;
    struct Case {
        std::function<void(FacebookWrapper&)> run;
        const char* login;
        std::string request;
        Params params;
    } cases[] = {
        {[&](FacebookWrapper& w) { w.postToFeed(feedAndMore, {}); }, kPublish, "POST me/feed", feed},
        {[](FacebookWrapper& w) { w.fetchAllFriendsWithMobile({}); },
         kRead,
         "GET me/friends",
         {{"fields", "name,birthday,first_name,last_name,devices"}, {"limit", "5000"}}},
        {[](FacebookWrapper& w) { w.getAllAppRequests({}); }, kRead, "GET me/apprequests", {}},
        {[](FacebookWrapper& w) { w.deleteRequests({"1"}, {}); },
         kRead,
         "POST ",
         {{"batch", R"([{"method":"DELETE","relative_url":"1"}])"}}},
        {[](FacebookWrapper& w) { w.updateScore(125, {}); }, kPublish, "POST me/scores", {{"score", "125"}}},
        {[](FacebookWrapper& w) { w.getScores({}); }, kPublish, "GET " + appId + "/scores", {}},
    };
    for (const auto& c : cases) {
        SocialWorld fresh;
        c.run(fresh.game().facebookWrapper());
        SCOPED_TRACE(c.request);
        EXPECT_THAT(fresh.sdk().calls, ElementsAre(c.login, "social request " + c.request));
        ASSERT_EQ(fresh.sdk().requests.size(), 1u);
        EXPECT_EQ(fresh.sdk().requests[0].params, c.params);
        EXPECT_EQ(fresh.sdk().appIds, std::vector<std::string>{appId});
    }
}

TEST_F(FacebookWrapperTest, TheInvitationDialogGetsItsThreeParametersAndItsReportUnchanged) {
    // A report with an error and without completion is the one most likely to be altered on the
    // way. The dialog hands over the event itself, not a record with a status as the requests do.
    const SocialEvent report{SocialEventPhase::Dialog, true, false, "{\"error\":1}", "why"};
    social.answer(graphAnswer("{}"), SocialEventPhase::Login, report);
    std::optional<SocialEvent> received;
    wrapper().inviteFriendsByDialog({{"to", "1,2"}, {"method", "POST"}, {"message", "Hi"}, {"title", "x"}},
                                    [&](const SocialEvent& event) { received = event; });
    EXPECT_THAT(social.sdk().calls, ElementsAre(kRead, "social dialog apprequests"));
    // The "title" given above is left out; only "to", "method" and "message" are passed to the
    // dialog.
    EXPECT_EQ(social.sdk().dialogs.at(0).params, (Params{{"to", "1,2"}, {"method", "POST"}, {"message", "Hi"}}));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->isError, true);
    EXPECT_EQ(received->didComplete, false);
    EXPECT_EQ(received->response, report.response);
}

TEST_F(FacebookWrapperTest, AnswersGiveTheSuccessRecordsAndErrorsTheFailureRecords) {
    const std::string requests = R"({"data":[{"id":"5_1"},{"id":"5_2"}]})";
    const std::string scores = R"({"data":[{"score":120,"user":{"id":"9","name":"Al"}}]})";
    struct Case {
        NamedOperation operation;
        std::string answer;
        Json success, failure;
    } cases[] = {
        {kPostToFeed, R"({"id":"1_2"})", {{"status", "success"}}, {{"status", "failed"}}},
        {kFetchFriends, R"({"data":[]})", {{"status", "success"}, {"list", Json::array()}}, {{"status", "failed"}}},
        {kAppRequests,
         requests,
         {{"state", "success"}, {"response", Json::parse(requests)["data"]}},
         {{"state", "failed"}}},
        // Only the first element of the batch answer says its delete went through.
        {kDelete,
         "[{\"code\":200}]",
         {{"state", "success"}, {"target", {"11_1", "22_2"}}, {"deleted", {"11_1"}}},
         {{"state", "failed"}}},
        {kUpdateScore, "{\"success\":true}", {{"state", "success"}}, {{"state", "failed"}}},
        {kGetScores, scores, {{"state", "success"}, {"list", Json::parse(scores)["data"]}}, {{"state", "failed"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation.name);
        social.answer(c.answer);
        EXPECT_EQ(resultOf(c.operation.run), c.success);
        social.answer(c.answer, true);
        EXPECT_EQ(resultOf(c.operation.run), c.failure);
    }
}

TEST_F(FacebookWrapperTest, OnlyTheFeedPostReportsALoginThatDidNotSucceed) {
    for (auto phase : {SocialEventPhase::LoginFailed, SocialEventPhase::LoginCancelled, SocialEventPhase::LoggedOut}) {
        social.loginEndsIn(phase);
        EXPECT_EQ(resultOf(kPostToFeed.run), (Json{{"status", "failed"}}));
        for (const auto& silent : {kFetchFriends, kAppRequests, kDelete, kUpdateScore, kGetScores}) {
            SCOPED_TRACE(silent.name);
            EXPECT_EQ(resultOf(silent.run), std::nullopt);
        }
        bool dialogAnswered = false;
        wrapper().inviteFriendsByDialog({}, [&](const SocialEvent&) { dialogAnswered = true; });
        EXPECT_FALSE(dialogAnswered);
        bool readOver = false;
        wrapper().getAllAppRequests({}, [&] { readOver = true; });
        EXPECT_TRUE(readOver) << "the app-request read still says it is over";
    }
    EXPECT_TRUE(social.sdk().requests.empty());
    EXPECT_TRUE(social.sdk().dialogs.empty());
}

TEST_F(FacebookWrapperTest, ScoresAreSentAsWholeNumbersUnlessTheyHaveAFraction) {
    // 1e15 is written out in digits, not with an exponent. 0.1 * 3 * 10 comes out slightly above 3
    // in binary floating point and still has to be sent as "3".
    const std::pair<double, const char*> cases[] = {
        {125, "125"}, {12.5, "12.5"}, {0, "0"}, {1e15, "1000000000000000"}, {0.1 * 3 * 10, "3"}};
    for (const auto& [score, text] : cases) {
        SocialWorld fresh;
        fresh.game().facebookWrapper().updateScore(score, {});
        EXPECT_EQ(fresh.sdk().requests.at(0).params.at("score"), text) << score;
    }
}

TEST_F(FacebookWrapperTest, TheDeletionBatchKeepsTheOrderAndEscapesEachIdentifier) {
    // Dots and slashes inside an identifier are escaped, so "../me/feed" remains one path segment
    // and can't point the deletion at another address. The last id is built with its length
    // because a plain literal would end at the zero byte.
    wrapper().deleteRequests({"30_1", "10_2", "../me/feed", std::string("4\0x", 3)}, {});
    const Json batch = Json::parse(social.sdk().requests.at(0).params.at("batch"));
    EXPECT_EQ(batch, Json::parse(R"([{"method":"DELETE","relative_url":"30_1"},
                                     {"method":"DELETE","relative_url":"10_2"},
                                     {"method":"DELETE","relative_url":"%2e%2e%2fme%2ffeed"},
                                     {"method":"DELETE","relative_url":"4%00x"}])"));
}

TEST_F(FacebookWrapperTest, BrokenFriendAnswersGiveTheFailureRecord) {
    const std::string deep = "{\"data\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string cases[] = {
        "<html>Bad gateway</html>",
        "",
        "{}",
        R"({"data":{"id":"1"}})",
        R"({"data":"all of them"})",
        R"([{"id":"1","devices":[]}])",
        "{\"data\":[{\"id\":\"1\",\"first_name\":\"\xff\xfe\",\"devices\":[]}]}",
        R"({"data":[{"id":"1","first_name":"\ud800","devices":[]}]})",
        R"({"data":[{"id":"1","devices":[]})",
        deep,
    };
    for (const auto& text : cases) {
        social.answer(text);
        EXPECT_EQ(resultOf(kFetchFriends.run), (Json{{"status", "failed"}})) << text.substr(0, 40);
    }
}

TEST_F(FacebookWrapperTest, OnlyFriendsWithDevicesAreKeptWhateverElseTheListHolds) {
    const std::string hugeName(1 << 20, 'n');
    // What counts is that "devices" is an array: the last entry is kept with an empty one, while a
    // missing or null value drops the friend. Entries that aren't objects are skipped without
    // failing the answer.
    const Json data = {
        {{"id", "1"}, {"first_name", "Ann"}, {"devices", {{{"os", "iOS"}, {"hardware", "iPhone"}}}}},
        {{"id", "2"}, {"first_name", "Ben"}},
        {{"id", "3"}, {"first_name", "Cy"}, {"devices", nullptr}},
        "not a friend",
        42,
        {{"id", std::string("../4\0", 5)}, {"first_name", hugeName}, {"devices", Json::array()}},
    };
    social.answer(SocialWorld::friendsAnswer(data));
    const auto result = resultOf(kFetchFriends.run);
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["status"], "success");
    // The odd id and the name of 1048576 letters come through unchanged; the list isn't escaped or
    // shortened.
    EXPECT_EQ((*result)["list"], (Json{data[0], data[5]}));
}

TEST_F(FacebookWrapperTest, TenThousandFriendsAreAllKept) {
    Json data = Json::array();
    // This is twice the limit of 5000 that the request asks for, so the wrapper must not cut the
    // answer to that limit.
    for (int i = 0; i < 10000; ++i) data.push_back({{"id", std::to_string(i)}, {"devices", {{{"os", "Android"}}}}});
    social.answer(SocialWorld::friendsAnswer(data));
    const auto result = resultOf(kFetchFriends.run);
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["list"].size(), 10000u);
}

TEST_F(FacebookWrapperTest, PictureAddressesAreOnTheGraphServerWithTheIdEscaped) {
    EXPECT_EQ(wrapper().getImageLink("42", 100), "") << "no graph server configured";
    // The address ends in a slash, and the links below still have only one before the id.
    social.world.test.runtime().services().endpoints.graph = engine::Endpoint::parse("https://graph.example.com/");
    EXPECT_EQ(wrapper().getImageLink("42", 100), "https://graph.example.com/42/picture?width=100&height=100");
    // Each of the characters . / ? = and # is escaped, so the id can't add path steps, a query or
    // a fragment to the link.
    EXPECT_EQ(wrapper().getImageLink("../me?x=1#", 64),
              "https://graph.example.com/%2e%2e%2fme%3fx%3d1%23/picture?width=64&height=64");
    EXPECT_TRUE(social.sdk().calls.empty()) << "no request is made";
}

} // namespace
} // namespace vorpido::testing
