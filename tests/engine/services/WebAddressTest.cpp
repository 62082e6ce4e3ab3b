/*
 * Tests the rules for addresses the services may contact and the text handling around them.
 * isReachable decides on a whole URL, parseWebAddress splits one into parts, Endpoint joins a
 * checked base with a path, and the query functions turn pairs into text and back. The tables lean
 * towards inputs that look acceptable but must be refused.
 */
#include "engine/services/web/WebAddress.hpp"
#include "engine/services/Endpoints.hpp"
#include "engine/services/web/QueryText.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

TEST(WebAddress, OnlyHttpsOrHttpOnTheLoopbackIsReachable) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://graph.example.test/me", true},
        {"HTTPS://Graph.Example.Test:8443", true},
        {"http://127.0.0.1:8080/x?y=1", true},
        {"http://127.0.0.1", true},
        {"http://localhost:8080/", false},
        {"http://graph.example.test/", false},
        {"http://127.0.0.1@graph.example.test/", false}, // a user name that hides the real host
        {"http://127.0.0.1.graph.example.test/", false},
        {"https://graph.example.test:99999/", false},
        {"https://graph.example.test:/", false},
        {"https://graph example.test/", false},
        {"https://graph.example.test/a b", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& [url, reachable] : cases) EXPECT_EQ(isReachable(url), reachable) << url;
}

// The scheme comes back in lower case, and a query that follows the host directly gets the missing
// "/" in front.
TEST(WebAddress, SplitsSchemeHostPortAndTarget) {
    const auto address = parseWebAddress("HTTP://127.0.0.1:4567?code=1");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->scheme, "http");
    EXPECT_EQ(address->host, "127.0.0.1");
    EXPECT_EQ(address->port, 4567);
    EXPECT_EQ(address->target, "/?code=1");
}

TEST(Endpoint, JoinsTheBaseAndAPathWithOneSlash) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"https://graph.example.test", "me/friends", "https://graph.example.test/me/friends"},
        {"https://graph.example.test/v2.0/", "me", "https://graph.example.test/v2.0/me"},
        {"http://127.0.0.1:9000//", "", "http://127.0.0.1:9000/"},
    };
    for (const auto& [base, path, url] : cases) {
        const auto endpoint = Endpoint::parse(base);
        ASSERT_TRUE(endpoint) << base;
        EXPECT_EQ(endpoint->url(path), url);
    }
    for (const char* refused :
         {"http://graph.example.test", "https://graph.example.test/?v=2", "https://x/#top", "nonsense"})
        EXPECT_FALSE(Endpoint::parse(refused)) << refused;
}

TEST(QueryText, EncodesAndDecodesPairs) {
    const QueryPairs pairs{{"message", "Play with me & win!"}, {"to", "1,2"}, {"empty", ""}, {"ünï", "/?#"}};
    const std::string query = encodeQuery(pairs);
    // Four pairs need three separators, so a fourth "&" would mean that the one inside the message
    // was left unescaped.
    EXPECT_EQ(std::count(query.begin(), query.end(), '&'), 3) << query;
    EXPECT_EQ(query.find_first_of(" ?#/"), std::string::npos) << query;
    EXPECT_EQ(decodeQuery(query), pairs);

    // Empty pieces between separators are skipped, "+" reads as a space, and a name without "="
    // gets an empty value.
    EXPECT_EQ(decodeQuery("a=1&&b=two+words&c"), (QueryPairs{{"a", "1"}, {"b", "two words"}, {"c", ""}}));
    EXPECT_EQ(decodeQuery(""), QueryPairs{});
    // A broken percent escape, in a name or a value, fails the whole query with nullopt, unlike an
    // empty query, which decodes to no pairs.
    for (const char* bad : {"a=%", "a=%4", "a=%zz", "%g1=2"}) EXPECT_EQ(decodeQuery(bad), std::nullopt) << bad;
    EXPECT_EQ(queryValue(pairs, "to"), "1,2");
    EXPECT_EQ(queryValue(pairs, "from"), std::nullopt);
}

} // namespace
} // namespace engine
