#include "engine/services/desktop/BestScores.hpp"

#include "ScratchDirectory.hpp"
#include "tests/OddFiles.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>

namespace engine {
namespace {

// With exceptions turned off, a missing or malformed file gives a discarded value, so the
// comparison fails instead of the test ending in a throw.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class BestScoresTest : public ::testing::Test {
protected:
    testing::ScratchDirectory scratch;
    // Must follow scratch, which it is built from. The documents directory does not exist yet, so
    // BestScores has to create it when it first writes.
    std::filesystem::path file = scratch / "documents" / "leaderboards.json";
};

TEST_F(BestScoresTest, KeepsTheBestOfEverySubmissionAcrossRestarts) {
    struct Submission {
        const char* category;
        double value;
        double bestAfter;
    };
    // A lower value, an equal one and a NaN all leave the best as it was: after 5000, the NaN
    // still answers 5000.
    const std::vector<Submission> submissions{
        {"MOSTCOIN", 1200, 1200},   {"MOSTCOIN", 800, 1200}, // spending lowers the total, not the best
        {"HIGHESTCPS", 12.5, 12.5}, {"MOSTCOIN", 1200, 1200},
        {"MOSTCOIN", 5000, 5000},   {"MOSTCOIN", std::numeric_limits<double>::quiet_NaN(), 5000},
    };
    {
        // The scope ends before the file is read. No flush is called here, so it is the destructor
        // that has to write.
        BestScores scores(file);
        for (const auto& s : submissions)
            EXPECT_EQ(scores.submit(s.category, s.value), s.bestAfter) << s.category << ' ' << s.value;
    }
    EXPECT_EQ(readJson(file), (nlohmann::json{{"MOSTCOIN", 5000}, {"HIGHESTCPS", 12.5}}));
    BestScores reopened(file);
    EXPECT_EQ(reopened.best("MOSTCOIN"), 5000);
    EXPECT_EQ(reopened.best("HIGHESTCPS"), 12.5);
    EXPECT_EQ(reopened.best("TOTALCOIN"), std::nullopt);
}

TEST_F(BestScoresTest, AMalformedOrTooBigFileIsKeptAsideAndTheNextBestStartsANewOne) {
    // Too big to read, though it holds a best: written over, the best would be lost.
    const std::string tooBig = R"({"MOSTCOIN": 1e12, "note": ")" + std::string(1 << 20, 'x') + "\"}";
    const std::vector<std::string> contents{
        "",    "{\"MOSTCOIN\": 12", "not json", "[1, 2, 3]", "42", std::string(100000, '[') + std::string(100000, ']'),
        tooBig};
    for (const auto& content : contents) {
        SCOPED_TRACE(content.substr(0, 20));
        testing::ScratchDirectory dir;
        const auto board = dir / "leaderboards.json";
        std::ofstream(board) << content;
        BestScores scores(board);
        EXPECT_TRUE(scores.all().empty());
        EXPECT_FALSE(std::filesystem::exists(board)) << "nothing written before a best changes";
        EXPECT_EQ(scores.submit("MOSTCOIN", 7), 7);
        scores.flush();
        EXPECT_EQ(readJson(board), (nlohmann::json{{"MOSTCOIN", 7}}));
        const auto names = dir.entries();
        const auto kept = std::find_if(names.begin(), names.end(), [](const std::string& n) {
            return n.starts_with("leaderboards.json.unreadable-");
        });
        ASSERT_NE(kept, names.end());
        std::ifstream in(dir / *kept);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
        EXPECT_EQ(names.size(), 2u) << "no temporary file left behind";
    }
}

// Each is kept aside before the next best is written, or, where it cannot be
// moved, left as it was.
TEST_F(BestScoresTest, AnOddFileInItsPlaceIsKeptAsideWithOneLine) {
    namespace fs = std::filesystem;
    for (const auto& odd : oddfiles::all()) {
        SCOPED_TRACE(odd.name);
        testing::ScratchDirectory dir;
        const auto board = dir / "documents" / "leaderboards.json";
        fs::create_directories(board.parent_path());
        odd.make(board);
        std::error_code unreachable;
        const fs::file_type made = fs::symlink_status(board, unreachable).type();
        ::testing::internal::CaptureStderr();
        {
            BestScores scores(board);
            EXPECT_TRUE(scores.all().empty());
            EXPECT_EQ(scores.submit("MOSTCOIN", 7), 7) << "play goes on";
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_GE(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        if (!fs::is_directory(board.parent_path(), unreachable)) continue; // nothing there can be touched
        EXPECT_EQ(oddfiles::keptAside(board), std::vector<fs::file_type>{made});
        EXPECT_EQ(readJson(board), (nlohmann::json{{"MOSTCOIN", 7}}));
    }
}

TEST_F(BestScoresTest, WritesAtAFlushOnlyWhenABestChanged) {
    BestScores scores(file);
    scores.submit("MOSTCOIN", 10);
    scores.submit("TOTALCOIN", 20);
    EXPECT_FALSE(std::filesystem::exists(file)) << "written before the flush";
    scores.flush();
    EXPECT_EQ(readJson(file), (nlohmann::json{{"MOSTCOIN", 10}, {"TOTALCOIN", 20}}));
    // With the file gone, any write would bring it back. The 5 does not beat the 10, so the flush
    // has nothing to do.
    std::filesystem::remove(file);
    scores.submit("MOSTCOIN", 5);
    scores.flush();
    EXPECT_FALSE(std::filesystem::exists(file)) << "written though no best changed";
    EXPECT_FALSE(scores.hasUnwrittenBest());
}

// Bad entries are dropped one by one: the text and the null go, and the number between them is
// kept.
TEST_F(BestScoresTest, SkipsEntriesThatAreNotNumbers) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"MOSTCOIN": "lots", "TOTALCOIN": 99, "HIGHESTCPS": null})";
    BestScores scores(file);
    EXPECT_EQ(scores.all(), (std::map<std::string, double>{{"TOTALCOIN", 99}}));
}

} // namespace
} // namespace engine
