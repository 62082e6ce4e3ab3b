#include "engine/backend/Recording.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

RecordingHeader sampleHeader() {
    RecordingHeader header;
    header.version = "1.2.3";
    header.seed = 18446744073709551615ULL;
    header.clock = 1700000000;
    header.device = "ipad";
    header.houseAds = false;
    header.network = {"graph", "promotions"};
    header.startsWithSave = false;
    return header;
}

TEST(RecordingHeaderTest, ReadsBackWhatItWrote) {
    std::stringstream script;
    recording::writeHeader(script, "game", sampleHeader());
    script << "advance 100\n# a later comment: not the header\n";
    const RecordingHeader read = recording::readHeader(script);
    const RecordingHeader& written = sampleHeader();
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.clock, written.clock);
    EXPECT_EQ(read.device, written.device);
    EXPECT_EQ(read.houseAds, written.houseAds);
    EXPECT_EQ(read.network, written.network);
    EXPECT_EQ(read.startsWithSave, written.startsWithSave);
}

struct BadHeader {
    std::string replace, with, fault;
};

class RecordingHeaderFaultTest : public ::testing::TestWithParam<BadHeader> {};

TEST_P(RecordingHeaderFaultTest, NamesWhatIsWrong) {
    std::stringstream written;
    recording::writeHeader(written, "game", sampleHeader());
    std::string text = written.str();
    const auto at = text.find(GetParam().replace);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, GetParam().replace.size(), GetParam().with);
    std::istringstream script(text);
    try {
        recording::readHeader(script);
        FAIL() << text;
    } catch (const std::runtime_error& fault) {
        EXPECT_EQ(std::string(fault.what()), GetParam().fault);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RecordingHeaderFaultTest,
    ::testing::Values(BadHeader{"# seed: 18446744073709551615\n", "", "it has no seed line"},
                      BadHeader{"seed: 18446744073709551615", "seed: many", "its seed line is not a whole number"},
                      BadHeader{"clock: 1700000000", "clock: -", "its clock line is not a whole number"},
                      BadHeader{"ads: off", "ads: maybe", "its ads line is neither on nor off"},
                      BadHeader{"save: none", "save: data.db", "its save line names neither start.db nor none"},
                      BadHeader{"# version", "advance 1\n# version", "it has no version line"}));

TEST(RecordingFolderTest, ANewFolderIsMadeAndAFolderWithARecordingIsNeverWrittenOver) {
    const fs::path folder = fs::temp_directory_path() / ("recording-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    EXPECT_EQ(recording::prepareFolder(folder / "new"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folder / "new"));
    std::ofstream(folder / "new" / recording::kEndState) << "{}\n";
    EXPECT_EQ(recording::prepareFolder(folder / "new"),
              (folder / "new").string() + " already holds a recording; choose another folder");
    RecordingHeader withSave;
    EXPECT_EQ(recording::faultOfFolder(folder / "new", withSave), (folder / "new").string() + " has no start.db");
    withSave.startsWithSave = false;
    EXPECT_EQ(recording::faultOfFolder(folder / "new", withSave), std::nullopt);
    fs::remove_all(folder);
}

struct DifferenceCase {
    std::string name;
    nlohmann::json recorded, replayed;
    std::vector<std::string> skipped;
    std::optional<std::string> first;
};

class StateDifferenceTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(StateDifferenceTest, NamesTheFirstFieldThatDiffers) {
    const DifferenceCase& c = GetParam();
    EXPECT_EQ(recording::firstDifference(c.recorded, c.replayed, c.skipped), c.first);
}

INSTANTIATE_TEST_SUITE_P(
    States, StateDifferenceTest,
    ::testing::Values(
        DifferenceCase{"Same", {{"total", 5}, {"levels", {{"1", 2}}}}, {{"levels", {{"1", 2}}}, {"total", 5}}, {}, {}},
        DifferenceCase{"FirstByName", {{"total", 5}, {"fever", false}}, {{"total", 6}, {"fever", true}}, {}, "fever"},
        DifferenceCase{"InsideAField", {{"levels", {{"1", 2}}}}, {{"levels", {{"1", 3}}}}, {}, "levels"},
        DifferenceCase{"OnlyInOne", {{"total", 5}}, {{"total", 5}, {"alert", nullptr}}, {}, "alert"},
        DifferenceCase{"SkippedFieldsAreNotCompared",
                       {{"offerList", 1}, {"total", 5}},
                       {{"offerList", 2}, {"total", 5}},
                       {"offerList"},
                       {}}),
    [](const ::testing::TestParamInfo<DifferenceCase>& info) { return info.param.name; });

} // namespace
} // namespace engine
