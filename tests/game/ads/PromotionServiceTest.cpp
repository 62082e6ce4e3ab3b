// The promotions request through the real HTTP client against our fake
// promotions service.
#include "engine/services/desktop/CurlHttp.hpp"
#include "engine/services/fake/FakeHttp.hpp"
#include "game/support/Device.hpp"
#include "game/support/Logger.hpp"
#include "game/support/adHelper.hpp"
#include "game/support/chartboostHelper.hpp"
#include "servers/FakePromotionsServer.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vorpido::testing {
namespace {

using namespace std::chrono_literals;

// The plus, slash, space and ampersand would change or split the query if they were sent
// unescaped.
const char* const kToken = "tok+en/1 &x";
const char* const kCountry = "C\xc3\xb4te d'Ivoire";

// The security token is filed under the iPhone OS path, which fits the os=ios that the first test
// expects. The country goes into the device profile, as the game reads it from there.
TestGameOptions deviceInIvoryCoast() {
    TestGameOptions options;
    options.secrets.values["/AD/APPLIFT/iPhone OS/SECURITYTOKEN"] = kToken;
    options.adjustDevice = [](engine::DeviceProfile& profile) { profile.country = kCountry; };
    return options;
}

// The game is built first with its test services; the constructor then puts the real client in
// place of its HTTP service and points the promotions endpoint at the fake server. The server is
// declared before the game, so it is already there when the constructor asks for its address, and
// it is destroyed after the game and its client.
class PromotionServiceTest : public ::testing::Test {
protected:
    PromotionServiceTest() {
        engine::Services& services = test.runtime().services();
        services.http =
            std::make_unique<engine::CurlHttp>(test.runtime().mainQueue(), test.runtime().trace(), "vorpido");
        services.endpoints.promotions = engine::Endpoint::parse(server.base());
    }
    // Asks for a promotion and waits (in real time) for the answer to be delivered.
    std::optional<nlohmann::json> fetch() {
        // The callback writes to this local by reference, so it must not run once fetch has
        // returned.
        std::optional<nlohmann::json> ad;
        test.game().adHelper().getAdObject("appLift", [&ad](const AdObjectRecord& record) { ad = record.ad; });
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        // Answers are delivered through the main queue, so the loop has to drain it on this
        // thread. An ad ends the wait at once. Without one, the wait ends a short while after the
        // server has counted this fetch's own request, or at the three second deadline.
        while (!ad && std::chrono::steady_clock::now() < deadline) {
            test.runtime().mainQueue().drain();
            if (!ad && server.requests().size() == requestsBefore_ + 1 && answeredLongEnoughAgo()) break;
            std::this_thread::sleep_for(10ms);
        }
        // The count is kept so that the next fetch waits for a request of its own and does not
        // take an earlier one for it.
        requestsBefore_ = server.requests().size();
        return ad;
    }

    testservers::FakePromotionsServer server;
    TestGame test{deviceInIvoryCoast()};

private:
    // Once the server has the request, a short while more for the answer to land.
    bool answeredLongEnoughAgo() {
        // The first call only notes the time, and calls within the next 500 ms return false.
        // Clearing the time on success makes the next fetch begin a new wait.
        if (!seenAt_) seenAt_ = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - *seenAt_ < 500ms) return false;
        seenAt_.reset();
        return true;
    }
    std::size_t requestsBefore_ = 0;
    std::optional<std::chrono::steady_clock::time_point> seenAt_;
};

const std::string kAd =
    R"({"ad":{"iconUrl":"https://apps.example/moon.png","headline":"Moon Miner","clickUrl":"https://apps.example/moon"}})";

TEST_F(PromotionServiceTest, SendsItsTenParametersAndCallsBackWithTheAd) {
    server.answer({200, kAd});
    const auto ad = fetch();
    ASSERT_TRUE(ad);
    EXPECT_EQ((*ad)["clickUrl"], "https://apps.example/moon");
    // The check stops the test here if nothing arrived, since the next line reads the first
    // element.
    ASSERT_EQ(server.requests().size(), 1u);
    const testservers::RecordedRequest request = server.requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, testservers::FakePromotionsServer::path);
    // The expected values are unescaped. The token must come back with its plus, space and
    // ampersand, which shows that the escaping survives the way through the real client and
    // server.
    const std::map<std::string, std::string> expected{{"appId", kToken},      {"bundleId", "com.tapfeast.vorp.food"},
                                                      {"size", "100x100"},    {"country", kCountry},
                                                      {"os", "ios"},          {"device", ""},
                                                      {"appleIdFa", ""},      {"androidId", ""},
                                                      {"screenWidth", "320"}, {"screenHeight", "568"},
                                                      {"partner", "partner5"}};
    // Comparing maps leaves the order of the parameters out of this check.
    const std::map<std::string, std::string> received(request.params.begin(), request.params.end());
    EXPECT_EQ(received, expected);
}

TEST_F(PromotionServiceTest, EveryBadAnswerCallsNothing) {
    // The 404 carries a complete ad, so its status alone must reject it. The fifth answer lacks
    // only the icon, and the last is valid JSON that is too long because of its padding.
    const std::vector<testservers::CannedReply> answers{
        {404, kAd},
        {200, "not json", "text/plain"},
        {200, R"({"offers":[]})"},
        {200, R"({"ad":["Moon Miner"]})"},
        {200, R"({"ad":{"headline":"Moon Miner","clickUrl":"https://apps.example/moon"}})"},
        {200, kAd.substr(0, kAd.size() - 1) + R"(,"pad":")" + std::string(1 << 20, 'x') + "\"}"},
    };
    for (const auto& answer : answers) {
        // Forty characters are enough to tell the answers apart and keep the megabyte of padding
        // out of a failure message.
        SCOPED_TRACE(answer.body.substr(0, 40));
        server.answer(answer);
        EXPECT_FALSE(fetch());
    }
    // One request for each answer shows that the client did ask every time and that a bad answer
    // is not asked for again.
    EXPECT_EQ(server.requests().size(), answers.size());
}

TEST_F(PromotionServiceTest, WithoutTheTokenOrTheAddressNothingIsAsked) {
    // This game has an address but no token, so the token is the only thing that can hold the
    // request back. It keeps the recording HTTP service, whose list of calls must stay empty.
    TestGame noToken;
    noToken.runtime().services().endpoints.promotions = engine::Endpoint::parse(server.base());
    noToken.game().adHelper().getAdObject("appLift", [](const AdObjectRecord&) { FAIL(); });
    EXPECT_TRUE(noToken.http->calls.empty());

    // Now the token is there and the address is gone.
    test.runtime().services().endpoints.promotions.reset();
    test.game().adHelper().getAdObject("appLift", [](const AdObjectRecord&) { FAIL(); });
    test.game().adHelper().getAdObject("revmob", [](const AdObjectRecord&) { FAIL(); });
    // The pause gives an unwanted connection time to show up before the count is read. Connections
    // are counted, not requests, so even one that sends nothing would fail the test.
    std::this_thread::sleep_for(100ms);
    test.runtime().mainQueue().drain();
    EXPECT_EQ(server.connections(), 0);
}

} // namespace
} // namespace vorpido::testing
