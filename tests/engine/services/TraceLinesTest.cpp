#include "engine/services/TraceLines.hpp"
#include "engine/services/HttpService.hpp"
#include "engine/services/SystemService.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// This is stricter than usual URL encoding, which leaves "-", "." and "~" alone. Here they become
// %2d, %2e and %7e.
TEST(HttpEscape, KeepsOnlyLettersDigitsAndUnderscore) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"abcXYZ019_", "abcXYZ019_"},
        {"100x100", "100x100"},
        {"a b&c=d", "a%20b%26c%3dd"},
        {"-.~", "%2d%2e%7e"},
        {"\xc3\xa9", "%c3%a9"}, // UTF-8 bytes one by one, lowercase hex
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(HttpService::escape(text), escaped) << text;
}

// A secret is matched by its whole parameter name within the query. "monkey" is not "key", and
// neither the path nor the part after "#" is touched. A bare "key" without a value still turns
// into "key=***".
TEST(HttpTraceLine, MasksOnlyTheSecretQueryValues) {
    struct Case {
        std::string url;
        std::vector<std::string> secrets;
        std::string traced;
    };
    const std::vector<Case> cases{
        {"https://a.test/p?x=1&key=abc&y=2", {"key"}, "http GET https://a.test/p?x=1&key=***&y=2"},
        {"https://a.test/p?key=abc", {"key"}, "http GET https://a.test/p?key=***"},
        {"https://a.test/p?monkey=abc&key", {"key"}, "http GET https://a.test/p?monkey=abc&key=***"},
        {"https://a.test/p?key=abc#key=def", {"key"}, "http GET https://a.test/p?key=***#key=def"},
        {"https://a.test/p?key=abc", {}, "http GET https://a.test/p?key=abc"},
        {"https://a.test/key=abc", {"key"}, "http GET https://a.test/key=abc"},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.secretParams = c.secrets;
        EXPECT_EQ(traceline::http(request).text(), c.traced);
    }
}

// Whole numbers print without a decimal point and large ones are rounded to 14 significant digits.
// A missing analytics value leaves its field empty but keeps both spaces, so "ad" stays the last
// of the same number of fields. The schedule line carries the delay and text, not the "{}" or the
// 0.
TEST(TraceLines, NumbersAndEmptyFieldsReadAsDocumented) {
    const std::vector<std::pair<TraceLine, std::string>> cases{
        {traceline::score("MOSTCOIN-id", 1200), "score MOSTCOIN-id 1200"},
        {traceline::score("HIGHESTCPS-id", 12.5), "score HIGHESTCPS-id 12.5"},
        {traceline::score("TOTALCOIN-id", 123456789012345678.0), "score TOTALCOIN-id 1.2345678901235e+17"},
        {traceline::analyticsDesign("buy:AutoFeeder", 1, "shop"), "analytics design buy:AutoFeeder 1 shop"},
        {traceline::analyticsDesign("fakeAd", std::nullopt, "ad"), "analytics design fakeAd  ad"},
        {traceline::adBanner("admob", 0, 474), "ad banner admob 0 474"},
        {traceline::notifySchedule({39600, "Come back", "{}", 0}), "notify schedule 39600 Come back"},
        {traceline::url("https://a.test", false), "url https://a.test failed"},
        {traceline::socialLogin({"basic_info", "user_friends"}), "social login basic_info,user_friends"},
    };
    for (const auto& [line, text] : cases) EXPECT_EQ(line.text(), text);
}

} // namespace
} // namespace engine
