#include "engine/backend/CommandLine.hpp"
#include "engine/backend/LaunchSetup.hpp"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

namespace fs = std::filesystem;

EnvironmentLookup environmentOf(std::map<std::string, std::string> values) {
    return [values](const std::string& variable) -> std::optional<std::string> {
        const auto found = values.find(variable);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

struct DirectoryCase {
    std::map<std::string, std::string> environment;
    std::optional<fs::path> dataDir;
    fs::path documents, caches;
};

class DirectoriesTest : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DirectoriesTest, FollowTheDataDirOrTheXdgPlaces) {
    const DirectoryCase& c = GetParam();
    const Directories dirs = chooseDirectories("mygame", c.dataDir, environmentOf(c.environment));
    EXPECT_EQ(dirs.documents, c.documents);
    EXPECT_EQ(dirs.caches, c.caches);
    if (c.dataDir) {
        EXPECT_EQ(dirs.temporary, *c.dataDir / "tmp");
    } else {
        EXPECT_EQ(dirs.temporary, fs::temp_directory_path() / "mygame");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, DirectoriesTest,
    ::testing::Values(
        DirectoryCase{{{"HOME", "/home/ann"}}, std::nullopt, "/home/ann/.local/share/mygame", "/home/ann/.cache/mygame"},
        DirectoryCase{{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/var/c"}},
                      std::nullopt, "/data/mygame", "/var/c/mygame"},
        DirectoryCase{{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}}, fs::path("/tmp/run"), "/tmp/run",
                      "/tmp/run/cache"}));

TEST(ResourceRootTest, TheEnvironmentOverridesTheFolderBesideTheProgram) {
    EXPECT_EQ(findResourceRoot(environmentOf({{"VORPIDO_RESOURCES", "/opt/res"}})), fs::path("/opt/res"));
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "resources";
    EXPECT_EQ(findResourceRoot(environmentOf({})), beside);
}

TEST(LaunchValuesTest, SeedZeroAndNoClockAreTakenFromTheClock) {
    EXPECT_EQ(chooseSeed(42), 42u);
    EXPECT_NE(chooseSeed(0), 0u);
    EXPECT_EQ(chooseCalendar(1234), 1234);
    EXPECT_GT(chooseCalendar(std::nullopt), 1'600'000'000);
}

TEST(ProfileChoiceTest, EmptyIsTheDefaultAndNamesAreLookedUp) {
    EXPECT_EQ(&chooseProfile(""), &defaultDeviceProfile());
    EXPECT_EQ(chooseProfile("ipad").pixelWidth, 768);
    EXPECT_THROW(chooseProfile("nokia"), CommandLineError);
}

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    const CommandLine parsed = parseCommandLine({"--headless", "--script=-", "--device", "ipad", "--data-dir=/tmp/d",
                                                 "--seed", "18446744073709551615", "--clock=-5", "--trace"});
    const LaunchOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.device, "ipad");
    EXPECT_EQ(o.dataDir, fs::path("/tmp/d"));
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.clock, -5);
    EXPECT_TRUE(o.trace);
    EXPECT_FALSE(parsed.help);
}

TEST(CommandLineTest, HelpWinsOverMissingPairsAndSeedsAreNeverNegative) {
    EXPECT_TRUE(parseCommandLine({"--headless", "--help"}).help);
    EXPECT_THROW(parseCommandLine({"--seed", "-1", "--headless", "--script", "s"}), CommandLineError);
}

} // namespace
} // namespace engine
