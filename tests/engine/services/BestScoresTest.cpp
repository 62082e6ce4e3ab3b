#include "engine/services/desktop/BestScores.hpp"

#include "ScratchDirectory.hpp"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace engine {
namespace {

nlohmann::json readJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class BestScoresTest : public ::testing::Test {
protected:
    testing::ScratchDirectory scratch;
    std::filesystem::path file = scratch / "documents" / "leaderboards.json";
};

TEST_F(BestScoresTest, KeepsTheBestOfEverySubmissionAcrossRestarts)
{
    struct Submission {
        const char* category;
        double value;
        double bestAfter;
    };
    const std::vector<Submission> submissions{
        {"MOSTCOIN", 1200, 1200},
        {"MOSTCOIN", 800, 1200},   // spending lowers the total, not the best
        {"HIGHESTCPS", 12.5, 12.5},
        {"MOSTCOIN", 1200, 1200},
        {"MOSTCOIN", 5000, 5000},
        {"MOSTCOIN", std::numeric_limits<double>::quiet_NaN(), 5000},
    };
    {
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

TEST_F(BestScoresTest, AnUnreadableFileStartsFreshAndIsRepairedByTheNextBest)
{
    const std::vector<std::string> contents{"", "{\"MOSTCOIN\": 12", "not json", "[1, 2, 3]", "42"};
    for (const auto& content : contents) {
        SCOPED_TRACE(content);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content;
        BestScores scores(file);
        EXPECT_TRUE(scores.all().empty());
        EXPECT_EQ(scores.submit("MOSTCOIN", 7), 7);
        EXPECT_EQ(readJson(file), (nlohmann::json{{"MOSTCOIN", 7}}));
    }
}

TEST_F(BestScoresTest, SkipsEntriesThatAreNotNumbers)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"MOSTCOIN": "lots", "TOTALCOIN": 99, "HIGHESTCPS": null})";
    BestScores scores(file);
    EXPECT_EQ(scores.all(), (std::map<std::string, double>{{"TOTALCOIN", 99}}));
}

} // namespace
} // namespace engine
