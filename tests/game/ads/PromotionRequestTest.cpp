/*
 * Checks both ends of the promotion exchange without a network: the request built from a base
 * address and a query, and the reading of an answer into a promotion. The first test compares the
 * whole URL, so the names, order and escaping of the parameters are all fixed by it. The second
 * runs over a table of hand-made answers, where a promotion may come only from status 200 with a
 * complete ad.
 */
#include "game/support/promotionRequest.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

TEST(PromotionRequestTest, AsksForOneTextPromotionWithTenEscapedParameters) {
    PromotionQuery query;
    // Plus, slash and equals sign have a meaning of their own in a query, so they are expected as
    // %2b, %2f and %3d. The hex digits are in lower case, and the dot and the hyphen are escaped
    // too.
    query.appId = "ab+c/d=e";
    query.bundleId = "com.tapfeast.vorp.food";
    query.country = "C\xc3\xb4te d'Ivoire";
    query.ios = true;
    query.advertisingId = "AD-1";
    query.screenWidth = 320;
    query.screenHeight = 568;
    const engine::HttpRequest request = promotionRequest("http://127.0.0.1:8080", query);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.url, "http://127.0.0.1:8080/api/partner/v1/promotions/text?appId=ab%2bc%2fd%3de"
                           "&bundleId=com%2etapfeast%2evorp%2efood&size=100x100&country=C%c3%b4te%20d%27Ivoire"
                           "&os=ios&device=&appleIdFa=AD%2d1&androidId=&screenWidth=320&screenHeight=568"
                           "&partner=partner5");
    EXPECT_EQ(request.secretParams, std::vector<std::string>{"appId"}) << "the token is never traced";

    // The query still holds AD-1, but for Android neither of the two id parameters carries it.
    query.ios = false;
    const std::string android = promotionRequest("http://127.0.0.1:8080", query).url;
    EXPECT_NE(android.find("&os=android&device=&appleIdFa=&androidId=&"), std::string::npos) << android;
}

struct AnswerCase {
    const char* name;
    engine::HttpResponse answer;
    bool hasPromotion;
};

class PromotionAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(PromotionAnswerTest, OnlyAnOkAnswerWithACompleteAdCounts) {
    const auto promotion = promotionFromAnswer(GetParam().answer);
    ASSERT_EQ(promotion.has_value(), GetParam().hasPromotion);
    if (promotion) {
        EXPECT_EQ((*promotion)["headline"], "Moon Miner");
    }
}

const std::string completeAd =
    R"({"ad":{"iconUrl":"https://apps.example/moon.png","headline":"Moon Miner","clickUrl":"https://apps.example/moon"}})";

engine::HttpResponse ok(std::string body) { return {false, 200, std::move(body), {}}; }

// NotFound carries a complete ad, so only its status can reject it. BodyOverOneMegabyte cuts the
// closing brace off the complete ad and adds a pad member, which keeps the JSON valid, so only its
// size can reject it.
INSTANTIATE_TEST_SUITE_P(
    Answers, PromotionAnswerTest,
    ::testing::Values(
        AnswerCase{"Complete", ok(completeAd), true}, AnswerCase{"NotFound", {false, 404, completeAd, {}}, false},
        AnswerCase{"TransportFailure", {true, 0, {}, "timed out"}, false},
        AnswerCase{"NotJson", ok("<html>busy</html>"), false}, AnswerCase{"NoAd", ok(R"({"ads":[]})"), false},
        AnswerCase{"AdNotAnObject", ok(R"({"ad":"Moon Miner"})"), false},
        AnswerCase{"NoIcon", ok(R"({"ad":{"headline":"Moon Miner","clickUrl":"https://x"}})"), false},
        AnswerCase{"HeadlineNotText", ok(R"({"ad":{"iconUrl":"i","headline":7,"clickUrl":"c"}})"), false},
        AnswerCase{"NoClickUrl", ok(R"({"ad":{"iconUrl":"i","headline":"h"}})"), false},
        AnswerCase{"BodyOverOneMegabyte",
                   ok(completeAd.substr(0, completeAd.size() - 1) + R"(,"pad":")" + std::string(1 << 20, 'x') + "\"}"),
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorpido::testing
