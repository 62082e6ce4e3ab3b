/*
 * Checks the analytics service that traces each call and appends it as one JSON line to
 * analytics.jsonl in a cache directory. The tests make calls, then read the file back and parse it
 * line by line. They cover appending across instances, keeping keys out of both outputs, text that
 * is not valid UTF-8, and a cache that cannot be created.
 */
#include "engine/services/desktop/DesktopAnalytics.hpp"

#include "ScratchDirectory.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // parse() throws on a malformed line, so a broken record fails the test rather than being
    // skipped.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(DesktopAnalytics, AppendsOneJsonLinePerCallAndTracesItWithoutKeys) {
    testing::ScratchDirectory scratch;
    std::ostringstream traced;
    Trace trace;
    trace.setOutput(&traced);
    {
        // The block destroys this instance before the next opens the same directory, so the four
        // lines expected below prove that reopening appends instead of truncating.
        DesktopAnalytics analytics(scratch / "cache", trace);
        analytics.startUsage("USAGEKEY123");
        analytics.startGame("GAMEKEY456", "SECRETKEY789", "1.0");
        analytics.designEvent("buy:AutoFeeder", 1, "shop");
    }
    DesktopAnalytics reopened(scratch / "cache", trace);
    // An absent value becomes null in the JSON and nothing in the trace, which is why the expected
    // trace has two spaces between fakeAd and ad.
    reopened.designEvent("fakeAd", std::nullopt, "ad");

    EXPECT_EQ(traced.str(), "analytics start usage\nanalytics start game 1.0\n"
                            "analytics design buy:AutoFeeder 1 shop\nanalytics design fakeAd  ad\n");
    const auto lines = readLines(scratch / "cache" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    // The record says only that a key was given, not what it was.
    EXPECT_EQ(lines[0], (nlohmann::json{{"category", "start"}, {"service", "usage"}, {"hasKey", true}}));
    EXPECT_EQ(lines[1]["build"], "1.0");
    EXPECT_EQ(lines[2],
              (nlohmann::json{{"category", "design"}, {"eventId", "buy:AutoFeeder"}, {"value", 1}, {"area", "shop"}}));
    EXPECT_EQ(lines[3]["value"], nullptr);

    std::ifstream in(scratch / "cache" / "analytics.jsonl");
    const std::string written(std::istreambuf_iterator<char>(in), {});
    for (const char* key : {"USAGEKEY123", "GAMEKEY456", "SECRETKEY789"}) {
        EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr(key)));
        EXPECT_THAT(traced.str(), ::testing::Not(::testing::HasSubstr(key)));
    }
}

// An item name edited by hand in the save reaches the event id.
TEST(DesktopAnalytics, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    testing::ScratchDirectory scratch;
    Trace trace;
    DesktopAnalytics analytics(scratch / "cache", trace);
    ASSERT_NO_THROW(analytics.designEvent("buy:Bad\xff\xfeName", 1, "shop"));
    const auto lines = readLines(scratch / "cache" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // Each of the two invalid bytes becomes its own U+FFFD, which is EF BF BD in UTF-8; the text
    // around them is kept.
    EXPECT_EQ(lines[0]["eventId"], "buy:Bad\xef\xbf\xbd\xef\xbf\xbdName");
}

TEST(DesktopAnalytics, AnUnwritableCacheDropsEventsQuietly) {
    testing::ScratchDirectory scratch;
    // A regular file occupies the directory's path, so the directory cannot be created there.
    std::ofstream(scratch / "cache") << "a file where the directory should be";
    Trace trace;
    DesktopAnalytics analytics(scratch / "cache", trace);
    analytics.designEvent("invite", 3, "invite");
    EXPECT_FALSE(std::filesystem::is_directory(scratch / "cache"));
}

} // namespace
} // namespace engine
