// Scripted sessions of the built game against a fake graph server: the feed
// post and the score, the reward for app requests and their deletion, the
// stored friends and their cool-down, a cancelled sign-in, and the token
// kept out of every output.
#include "GraphSession.hpp"

namespace vorpido::testing {
namespace {

TEST_F(GraphSessionTest, TheFeedPostCarriesTheShareMessageAndABoughtLevelPostsTheScore) {
    // Twelve silver spoons make 12 food a second; each auto feeder adds 0.1.
    savedGame("UPDATE objectTable SET totalObject = 5000000; UPDATE itemTable SET level = 12 WHERE id = 5");
    // Answers have to be in place before play(), since the requests are made while the script
    // runs.
    graph.answer("POST", "/me/feed", {200, R"({"id":"1_2"})"});
    graph.answer("POST", "/me/scores", {200, R"({"success":true})"});
    // The feed button is tapped before anything is bought, so the post speaks of 12 food a second,
    // and the five purchases that follow show up only in the scores.
    const SessionOutput out = player.play("tap fbBtn\nsettle\nstate\n"
                                          "tap shopBtn\nadvance 300\n" +
                                          repeated("tap shop.row.3\nsettle", 5) + "state\n");
    ASSERT_EQ(out.status, 0);

    const auto feed = calls("POST", "/me/feed");
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].param("name"),
              "I just being fed 5,000,000 times --NOW with 12 Food/s! Wow! Come and challenge me! #Vorpido");
    EXPECT_EQ(feed[0].param("message"),
              "Think you can feed faster than me? #Vorpido Download here: https://vorpi.do/get/app");
    EXPECT_EQ(feed[0].param("link"), "https://vorpi.do/get/app");
    EXPECT_EQ(feed[0].param("caption"), "Let's be the next Obes!");
    EXPECT_EQ(feed[0].param("description"), "Get Vorpido from your App Store & Play Store!");
    EXPECT_EQ(feed[0].param("picture"), "https://cdn.vorpido.app/sharing/575dcad6ba2b0aee0ca923732881584d");
    EXPECT_EQ(player.savedSettings()["isFacebookLogin"], 1);

    std::vector<std::string> scores;
    // The scores are the rate in tenths: 12 plus one feeder is 12.1 and posts 121, and the fifth
    // feeder brings 12.5 and 125. One post per purchase is expected, in buying order.
    for (const auto& call : calls("POST", "/me/scores")) scores.push_back(call.param("score"));
    EXPECT_EQ(scores, (std::vector<std::string>{"121", "122", "123", "124", "125"}));
    expectNoToken(out, graph.token());
}

TEST_F(GraphSessionTest, AShareMessagePastFifteenDigitsNamesItsNumbers) {
    // A billion Zero Gravity levels make 8e16 food a second.
    savedGame("UPDATE objectTable SET totalObject = 1e30; UPDATE itemTable SET level = 1000000000 WHERE id = 34");
    graph.answer("POST", "/me/feed", {200, R"({"id":"1_2"})"});
    ASSERT_EQ(player.play("tap fbBtn\nsettle\n").status, 0);
    const auto feed = calls("POST", "/me/feed");
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].param("name"), "I just being fed 1 nonillion times --NOW with 80 quadrillion Food/s! Wow! Come "
                                     "and challenge me! #Vorpido");
}

TEST_F(GraphSessionTest, AcceptedRequestsPayAtStartAndAreDeletedInOneBatchInTheOrderReceived) {
    // Puts the save in the state that the feed test finds after its post, so this run starts as
    // one already logged in.
    savedGame(R"(UPDATE settingsTable SET settings = json_set(settings, '$.isFacebookLogin', 1))");
    // The ids are deliberately out of numeric order: a batch sorted by id would begin with 10_2
    // and fail the comparison below.
    graph.answer("GET", "/me/apprequests", {200, R"({"data":[{"id":"30_1"},{"id":"10_2"},{"id":"20_3"}]})"});
    graph.answer("POST", "/", {200, R"([{"code":200},{"code":200},{"code":200}])"});
    const SessionOutput out = player.play("settle\nstate\n");
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(out.states().size(), 1u);
    EXPECT_EQ(out.states()[0]["total"], 6000);
    const auto batches = calls("POST", "/");
    ASSERT_EQ(batches.size(), 1u);
    // Both sides are parsed, so spacing and the order of keys do not matter, while the order of
    // the array elements does.
    EXPECT_EQ(Json::parse(batches[0].param("batch")), Json::parse(R"([{"method":"DELETE","relative_url":"30_1"},
                                                                     {"method":"DELETE","relative_url":"10_2"},
                                                                     {"method":"DELETE","relative_url":"20_3"}])"));
    expectNoToken(out, graph.token());
}

TEST_F(GraphSessionTest, FriendsAreFetchedOnceAndCarryTheirCoolDown) {
    // Ben has no devices and is the one expected to drop out, which leaves two in the list. The
    // apostrophe in O'Cy checks that a name with a quote character survives being stored and read
    // back.
    graph.answer("GET", "/me/friends", {200, R"({"data":[{"id":"11","first_name":"Ann","devices":[{"os":"iOS"}]},
                                   {"id":"12","first_name":"Ben"},
                                   {"id":"13","first_name":"O'Cy","devices":[{"os":"Android"}]}]})"});
    const SessionOutput first = player.play("social getAllFriends\nsettle\n");
    ASSERT_EQ(first.status, 0);
    const auto fetched = printed(first, "getAllFriends");
    ASSERT_TRUE(fetched);
    EXPECT_EQ((*fetched)["list"].size(), 2u);
    ASSERT_EQ(calls("GET", "/me/friends").size(), 1u);
    EXPECT_EQ(calls("GET", "/me/friends")[0].param("limit"), "5000");

    // The edit has to come between the runs, once the first has stored the friends. The cool-down
    // is 86400 seconds from the invitation: 3600 seconds ago leaves 82800, and 86400 seconds ago
    // leaves 0. The exact figures hold because the calendar starts at kClock again.
    RawDatabase(player.documents() / "data.db")
        .run("UPDATE friendTable SET inviteTime = " + std::to_string(kClock - 3600) + " WHERE id = '11';" +
             "UPDATE friendTable SET inviteTime = " + std::to_string(kClock - 86400) + " WHERE id = '13'");
    const SessionOutput second = player.play("social getAllFriends\nsettle\n");
    const auto stored = printed(second, "getAllFriends");
    ASSERT_TRUE(stored);
    // Keyed by id so that the checks do not depend on the order of the list.
    std::map<std::string, Json> byId;
    for (const auto& person : (*stored)["list"]) byId[person["id"]] = person;
    EXPECT_EQ(byId["11"]["remainTime"], 82800);
    EXPECT_EQ(byId["13"]["remainTime"], 0);
    EXPECT_EQ(byId["13"]["first_name"], "O'Cy");
    // Counts over both runs, so 1 means that the second run made no friend request.
    EXPECT_EQ(calls("GET", "/me/friends").size(), 1u) << "the stored friends are used";
}

TEST_F(GraphSessionTest, ACancelledSignInFailsTheFeedPostAndLeavesTheFriendFetchSilent) {
    useGraph(/*withToken=*/false);
    graph.signInAnswer(testservers::Pairs{{"error", "access_denied"}, {"error_reason", "user_denied"}});
    const SessionOutput out = player.play("social postToFeed\nbrowse\nsocial fetchAllFriendsWithMobile\nbrowse\n");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(printed(out, "postToFeed"), (Json{{"status", "failed"}}));
    EXPECT_EQ(printed(out, "fetchAllFriendsWithMobile"), std::nullopt);
    EXPECT_TRUE(graph.graphCalls().empty());
}

TEST_F(GraphSessionTest, ATokenFromTheBrowserSignInAppearsInNoOutput) {
    useGraph(/*withToken=*/false);
    graph.answer("POST", "/me/feed", {200, R"({"id":"1_2"})"});
    const SessionOutput out = player.play("tap fbBtn\nbrowse\nstate\n");
    ASSERT_EQ(out.status, 0);
    // One post shows that the sign-in went through, so the token check below is made on a run that
    // really used a token.
    EXPECT_EQ(calls("POST", "/me/feed").size(), 1u);
    expectNoToken(out, graph.token());
}

} // namespace
} // namespace vorpido::testing
