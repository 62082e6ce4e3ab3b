// The social features: the share message, the feed post, the stored friends
// with their cool-down, the app-request reward, the invitation dialog, the
// score friends see and the like prompt.
#include "game/app/helpers/facebookHelper.hpp"
#include "SocialWorld.hpp"
#include "engine/services/fake/FakeSocialSdk.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/friendModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/keys.hpp"
#include "game/support/facebookWrapper.hpp"
#include "tests/game/RawDatabase.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::ElementsAre;

// Exercises the helper's social features against a scripted social SDK. A test sets item levels
// and the total, chooses how the SDK will answer, calls the helper, and then looks at the game's
// models and at the requests the SDK recorded. The answer has to be set before the call, because
// callbacks have already run when the call returns. The two items used here give round production
// figures, so the expected messages, rewards and scores can be worked out by hand.
constexpr int kSilverSpoon = 5; // 1 object per second per level
constexpr int kAutoFeeder = 3;  // 0.1

class FacebookHelperTest : public ::testing::Test {
protected:
    FacebookHelper& helper() { return social.game().facebookHelper(); }
    Game& game() { return social.game(); }

    void setLevels(std::initializer_list<std::pair<int, int>> levels) {
        for (const auto& [id, level] : levels)
            game().dbModel().write("UPDATE itemTable SET level = ?1 WHERE id = ?2", {level, id});
        game().itemModel().refreshItemEffect();
    }
    void setTotal(double total) {
        game().objectModel().addObjectCount(total - game().objectModel().getTotalObjectCount());
    }
    int64_t now() { return game().runtime.scheduler().calendarSeconds(); }

    SocialWorld social;
};

TEST_F(FacebookHelperTest, TheShareMessageLeavesOutTheProductionWhenThereIsNone) {
    setTotal(5000000);
    const std::string start = "I just being fed 5,000,000 times --NOW ";
    const std::string end = "Wow! Come and challenge me! #Vorpido";
    EXPECT_EQ(helper().generateMessage(), start + end);
    setLevels({{kSilverSpoon, 12}});
    EXPECT_EQ(helper().generateMessage(), start + "with 12 Food/s! " + end);
    setLevels({{kSilverSpoon, 12}, {kAutoFeeder, 5}});
    EXPECT_EQ(helper().generateMessage(), start + "with 12.5 Food/s! " + end);
    EXPECT_EQ(helper().generateCustomTitle(),
              "Think you can feed faster than me? #Vorpido Download here: " + game().keys().SHARELINK.URL);
}

TEST_F(FacebookHelperTest, TheFeedPostCarriesTheSixParametersAndMarksTheLoginOnSuccessOnly) {
    setTotal(5000000);
    setLevels({{kSilverSpoon, 12}});
    int done = 0;
    social.answer("{}", true);
    helper().postToFacebookFeed([&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(game().settingsModel().isFacebookLogin());
    social.loginEndsIn(SocialEventPhase::LoginCancelled);
    helper().postToFacebookFeed([&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(game().settingsModel().isFacebookLogin());

    social.answer(R"({"id":"1_2"})");
    helper().postToFacebookFeed([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(game().settingsModel().isFacebookLogin());
    const auto& keys = game().keys().SHARELINK;
    EXPECT_EQ(social.sdk().requests.back().params,
              (FacebookWrapper::Params{{"message", helper().generateCustomTitle()},
                                       {"name", helper().generateMessage()},
                                       {"link", keys.URL},
                                       {"caption", "Let's be the next Obes!"},
                                       {"description", "Get Vorpido from your App Store & Play Store!"},
                                       {"picture", keys.IMAGE}}));
}

TEST_F(FacebookHelperTest, FriendsAreFetchedOnceStoredAndGivenWithTheirCoolDown) {
    social.answer(SocialWorld::friendsAnswer({
        {{"id", "1"}, {"first_name", "Ann"}, {"last_name", "A"}, {"devices", {{{"os", "iOS"}}}}},
        {{"id", "2"}, {"first_name", "Ben"}},
        {{"id", "3"}, {"first_name", "Cy"}, {"devices", {{{"os", "Android"}}}}},
    }));
    std::vector<Json> answers;
    helper().getAllFriends([&](const Json& result) { answers.push_back(result); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(game().settingsModel().isFacebookLogin());
    // Ben has no devices, so only two of the three friends are stored.
    EXPECT_EQ(game().friendModel().getAllFriends().size(), 2u);

    game().friendModel().setInviteTime("1");
    game().runtime.scheduler().moveCalendar(3600);
    helper().getAllFriends([&](const Json& result) { answers.push_back(result); });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(social.sdk().requests.size(), 1u) << "the stored friends are used";
    const auto remainTime = [](const Json& answer, const std::string& id) {
        for (const auto& person : answer["list"])
            if (person["id"] == id) return person["remainTime"].get<double>();
        // A friend missing from the list gives -1, which none of the expected times equals.
        return -1.0;
    };
    // The cool-down lasts 86400 s from the invitation, so an hour later 82800 s remain.
    EXPECT_EQ(remainTime(answers[1], "1"), 86400 - 3600);
    // Cy was never invited, and his time is reckoned as if the invitation had been at calendar
    // second 0.
    EXPECT_EQ(remainTime(answers[1], "3"), 86400 - now());

    // The two moves add up to 3600 + 82800 = 86400 s, exactly the end of the cool-down.
    game().runtime.scheduler().moveCalendar(86400 - 3600);
    helper().getAllFriends([&](const Json& result) { answers.push_back(result); });
    EXPECT_EQ(remainTime(answers.at(2), "1"), 0);
}

TEST_F(FacebookHelperTest, AFailedFriendFetchStoresNothingAndNeverCallsBack) {
    // One failure for each stage: the request reports an error, the answer can't be parsed, and
    // the login is cancelled before any request.
    const std::function<void()> failures[] = {
        [&] { social.answer("{}", true); },
        [&] { social.answer("not json"); },
        [&] { social.loginEndsIn(SocialEventPhase::LoginCancelled); },
    };
    for (const auto& fail : failures) {
        fail();
        bool called = false;
        helper().getAllFriends([&](const Json&) { called = true; });
        EXPECT_FALSE(called);
    }
    EXPECT_TRUE(game().friendModel().getAllFriends().empty());
    EXPECT_FALSE(game().settingsModel().isFacebookLogin());
}

TEST_F(FacebookHelperTest, AppRequestsPayOnceEachAndAreDeletedInOneBatch) {
    // The third entry has no id, so it can be neither paid nor deleted; the other three pay 2000
    // each while nothing is produced.
    social.answer(R"({"data":[{"id":"30_1"},{"id":"10_2"},{"from":"no id"},{"id":"20_3"}]})");
    const double before = game().objectModel().getTotalObjectCount();
    helper().getAllAppRequests();
    EXPECT_EQ(game().objectModel().getTotalObjectCount() - before, 3 * 2000);
    EXPECT_EQ(game().objectModel().getAndResetOps(), 6000) << "the reward counts in the per-second window";
    // Reading comes first, then one POST with an empty path whose "batch" parameter holds the
    // deletions in the order of the answer.
    EXPECT_THAT(social.paths(), ElementsAre("GET me/apprequests", "POST "));
    const Json batch = Json::parse(social.sdk().requests[1].params.at("batch"));
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(batch[0]["relative_url"], "30_1");
    EXPECT_EQ(batch[1]["relative_url"], "10_2");
    EXPECT_EQ(batch[2]["relative_url"], "20_3");
}

TEST_F(FacebookHelperTest, TheRewardPerRequestGrowsWithProduction) {
    setLevels({{kSilverSpoon, 2}});
    social.answer(R"({"data":[{"id":"1"}]})");
    helper().getAllAppRequests();
    // At 2 a second one request pays 3600, which is 1800 s of production, instead of the 2000 paid
    // without any.
    EXPECT_EQ(game().objectModel().getTotalObjectCount(), 3600);
}

TEST_F(FacebookHelperTest, NoRequestsOrAFailedReadPayNothing) {
    // The second answer carries a usable list but is marked as an error, and the third has text
    // where the list should be. The same game goes through all four, so a payment in any of them
    // would show in the total.
    const std::function<void()> answers[] = {
        [&] { social.answer(R"({"data":[]})"); },
        [&] { social.answer(R"({"data":[{"id":"1"}]})", true); },
        [&] { social.answer(R"({"data":"1"})"); },
        [&] { social.loginEndsIn(SocialEventPhase::LoginFailed); },
    };
    for (const auto& answer : answers) {
        answer();
        helper().getAllAppRequests();
    }
    EXPECT_EQ(game().objectModel().getTotalObjectCount(), 0);
    // A POST here would mean that requests were deleted without having been paid.
    for (const auto& path : social.paths()) EXPECT_EQ(path, "GET me/apprequests");
}

// The graph answers the app-request read with `requests` and the batch
// delete with `deletion`.
void answerRequests(SocialWorld& world, const std::string& requests, const SocialEvent& deletion) {
    world.sdk().replies.answerWith = [=](const std::string& call) {
        if (call.starts_with("social login")) return SocialEvent{};
        return call == "social request GET me/apprequests" ? graphAnswer(requests) : deletion;
    };
}

std::string requestList(const std::vector<std::string>& ids) {
    Json data = Json::array();
    for (const auto& id : ids) data.push_back({{"id", id}});
    return Json{{"data", data}}.dump();
}

std::vector<std::string> batchIds(engine::fake::FakeSocialSdk& sdk) {
    std::vector<std::string> ids;
    for (const auto& element : Json::parse(sdk.requests.back().params.at("batch")))
        ids.push_back(element["relative_url"]);
    return ids;
}

TEST_F(FacebookHelperTest, ARequestListedManyTimesPaysOnceAndIsDeletedOnce) {
    Json data = Json::array();
    for (int i = 0; i < 20000; ++i) data.push_back({{"id", "7_1"}});
    data.push_back({{"id", "8_2"}});
    data.push_back({{"id", "7_1"}});
    answerRequests(social, Json{{"data", data}}.dump(), graphAnswer("[]"));
    helper().getAllAppRequests();
    EXPECT_EQ(game().objectModel().getTotalObjectCount(), 2 * 2000);
    EXPECT_THAT(batchIds(social.sdk()), ElementsAre("7_1", "8_2"));
}

// An answer listing tens of thousands would build a delete and a save write
// as large; the rest stay listed for a later read.
TEST_F(FacebookHelperTest, AReadPaysAtMostAPageOfOneHundredRequests) {
    std::vector<std::string> ids;
    for (int i = 0; i < 150; ++i) ids.push_back(std::to_string(i) + "_1");
    answerRequests(social, requestList(ids), graphAnswer("[]"));
    helper().getAllAppRequests();
    EXPECT_EQ(game().objectModel().getTotalObjectCount(), 100 * 2000);
    EXPECT_EQ(batchIds(social.sdk()), std::vector<std::string>(ids.begin(), ids.begin() + 100));
}

TEST_F(FacebookHelperTest, APaidRequestIsNeverPaidAgainUntilItsOwnDeleteSucceeded) {
    // The graph lists again, at the next start, the requests whose delete failed.
    struct Case {
        const char* name;
        SocialEvent deletion;
        std::vector<std::string> listedAgain;
    };
    const std::vector<Case> cases{
        {"the batch fails", graphAnswer("{}", true), {"1_1", "2_2"}},
        {"the batch answers with no elements", graphAnswer("{}"), {"1_1", "2_2"}},
        {"one element fails", graphAnswer(R"([{"code":200},{"code":500}])"), {"2_2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SocialWorld first;
        answerRequests(first, requestList({"1_1", "2_2"}), c.deletion);
        first.game().facebookHelper().getAllAppRequests();
        EXPECT_EQ(first.game().objectModel().getTotalObjectCount(), 4000);
        first.world.crash(); // the reward and the mark reached the file together, at once

        SocialWorld next(first.world.test.dataDir());
        std::vector<std::string> listed = c.listedAgain;
        listed.push_back("3_3");
        answerRequests(next, requestList(listed), graphAnswer(R"([{"code":200},{"code":200},{"code":200}])"));
        next.game().facebookHelper().getAllAppRequests();
        EXPECT_EQ(next.game().objectModel().getTotalObjectCount(), 4000 + 2000) << "only the new request pays";
        EXPECT_EQ(batchIds(next.sdk()), listed) << "the old ones are deleted again";
        EXPECT_EQ(RawDatabase(next.world.databaseFile()).text("SELECT COUNT(*) FROM paidRequestTable"), "0")
            << "forgotten once deleted";
    }
}

TEST_F(FacebookHelperTest, WhileAReadRunsAnotherDoesNothing) {
    social.sdk().replies.holdAnswers = true;
    answerRequests(social, requestList({"1", "2", "3"}), graphAnswer("[]"));
    for (int trigger = 0; trigger < 3; ++trigger) helper().getAllAppRequests(); // start and two resumes
    social.sdk().replies.deliverPending();
    EXPECT_EQ(game().objectModel().getTotalObjectCount(), 3 * 2000);
    EXPECT_THAT(social.paths(), ElementsAre("GET me/apprequests", "POST "));

    // Over, answered or not, a read lets the next one start.
    social.sdk().replies.answerWith = [](const std::string&) {
        return SocialEvent{SocialEventPhase::LoginFailed, true, false, {}, {}};
    };
    helper().getAllAppRequests();
    social.sdk().replies.deliverPending();
    answerRequests(social, requestList({"4"}), graphAnswer("[]"));
    helper().getAllAppRequests();
    social.sdk().replies.deliverPending();
    EXPECT_EQ(game().objectModel().getTotalObjectCount(), 4 * 2000);
}

TEST_F(FacebookHelperTest, ASaveThatCannotBeWrittenPaysNothingAndDeletesNothing) {
    answerRequests(social, requestList({"1", "2"}), graphAnswer("[]"));
    game().dbModel().keepAsItIs("a test keeps the save as it is");
    helper().getAllAppRequests();
    EXPECT_EQ(game().objectModel().getTotalObjectCount(), 0);
    EXPECT_THAT(social.paths(), ElementsAre("GET me/apprequests")) << "the requests stay to pay later";
}

TEST_F(FacebookHelperTest, TheInvitationDialogIsAddressedToTheIdsAndReportsItsOutcome) {
    // In each report the first flag is the error and the second is completion. Success needs no
    // error and a completed dialog, so the last row fails although its dialog completed.
    struct Case {
        std::vector<std::string> ids;
        SocialEvent report;
        const char* to;
        const char* status;
    } cases[] = {
        {{"7"}, {SocialEventPhase::Dialog, false, true, "{}", {}}, "7", "success"},
        {{"7", "8", "9"}, {SocialEventPhase::Dialog, false, true, "{}", {}}, "7,8,9", "success"},
        {{"7"}, {SocialEventPhase::Dialog, false, false, "{}", {}}, "7", "failed"},
        {{"7"}, {SocialEventPhase::Dialog, true, true, "{}", {}}, "7", "failed"},
    };
    for (const auto& c : cases) {
        // The login mark stays set once a case succeeds, so each case needs a new world for the
        // check of the mark to mean anything.
        SocialWorld fresh;
        fresh.answer(graphAnswer("{}"), SocialEventPhase::Login, c.report);
        std::optional<Json> result;
        fresh.game().facebookHelper().inviteFriendsByDialog(c.ids, [&](const Json& record) { result = record; });
        EXPECT_EQ(fresh.sdk().dialogs.at(0).params,
                  (FacebookWrapper::Params{{"to", c.to}, {"method", "POST"}, {"message", "Try out Vorpido!"}}));
        EXPECT_EQ(result, (Json{{"status", c.status}})) << c.to;
        EXPECT_EQ(fresh.game().settingsModel().isFacebookLogin(), c.status == std::string("success"));
    }
}

TEST_F(FacebookHelperTest, TheScoreFriendsSeeIsTenTimesTheProduction) {
    setLevels({{kSilverSpoon, 12}, {kAutoFeeder, 5}});
    helper().updateOps();
    // 12.5 a second times ten is 125, sent without a decimal point.
    EXPECT_EQ(social.sdk().requests.at(0).params.at("score"), "125");
}

class LikePromptTest : public FacebookHelperTest {
protected:
    engine::Alerts& alerts() { return game().runtime.alerts(); }
    engine::fake::FakeSystem& system() { return *social.world.test.system; }
};

TEST_F(LikePromptTest, OkOpensTheAppPageOrElseTheWebPageAndNeitherButtonAsksAgain) {
    const auto& page = game().keys().FACEBOOK;
    system().canOpen = [&](const std::string& url) { return url != page.PAGEID; };
    helper().askForLike();
    EXPECT_EQ(alerts().frontTitle(), "Like Us");
    EXPECT_EQ(alerts().frontButtonCount(), 2);
    alerts().press(1);
    EXPECT_THAT(system().calls, ElementsAre("url " + page.PAGEID + " failed", "url " + page.PAGE + " opened"));
    EXPECT_TRUE(game().settingsModel().isFacebookPopupLiked());
    helper().askForLike();
    EXPECT_FALSE(alerts().isShowing());
}

TEST_F(LikePromptTest, NoThanksOpensNothingAndIsRememberedAcrossARestart) {
    helper().askForLike();
    alerts().press(2);
    EXPECT_TRUE(system().calls.empty());
    // The first world has to end before the next one opens the same data directory, so that the
    // answer can only come from what was stored.
    social.world.quit();

    ModelWorld next(social.world.test.dataDir());
    next.startModels();
    next.game().facebookHelper().askForLike();
    EXPECT_FALSE(next.game().runtime.alerts().isShowing());
}

TEST_F(LikePromptTest, ADismissedPromptAsksAgainLater) {
    helper().askForLike();
    // Closing the alert without a button leaves the mark unset, so the question comes back.
    alerts().dismiss();
    EXPECT_FALSE(game().settingsModel().isFacebookPopupLiked());
    helper().askForLike();
    EXPECT_TRUE(alerts().isShowing());
}

} // namespace
} // namespace vorpido::testing
