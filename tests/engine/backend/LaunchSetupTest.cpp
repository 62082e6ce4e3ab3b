#include "engine/backend/LaunchSetup.hpp"
#include "engine/backend/CommandLine.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

EnvironmentLookup environmentOf(const std::map<std::string, std::string>& values) {
    return [values](const std::string& variable) -> std::optional<std::string> {
        const auto found = values.find(variable);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

// An absent dataDir selects the XDG places. An empty temporary path as the expected result means
// that no folder was chosen for it.
struct DirectoryCase {
    std::map<std::string, std::string> environment;
    std::optional<fs::path> dataDir;
    fs::path documents, caches, temporary;
};

class DirectoriesTest : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DirectoriesTest, FollowTheDataDirOrTheXdgPlaces) {
    const DirectoryCase& c = GetParam();
    const Directories dirs = chooseDirectories("mygame", c.dataDir, environmentOf(c.environment));
    EXPECT_EQ(dirs.documents, c.documents);
    EXPECT_EQ(dirs.caches, c.caches);
    EXPECT_EQ(dirs.temporary, c.temporary);
}

// HOME is used only where the matching XDG variable is missing, and the game's name is added below
// the folder found, so /data becomes /data/mygame. A data directory given by the user beats the
// variables and is used as it stands, with cache and tmp inside it.
INSTANTIATE_TEST_SUITE_P(
    Places, DirectoriesTest,
    ::testing::Values(
        // No runtime directory: a private one is made per run (left empty here).
        DirectoryCase{
            {{"HOME", "/home/ann"}}, std::nullopt, "/home/ann/.local/share/mygame", "/home/ann/.cache/mygame", ""},
        DirectoryCase{{{"HOME", "/home/ann"},
                       {"XDG_DATA_HOME", "/data"},
                       {"XDG_CACHE_HOME", "/var/c"},
                       {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                      std::nullopt,
                      "/data/mygame",
                      "/var/c/mygame",
                      "/run/user/1000/mygame"},
        DirectoryCase{{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                      fs::path("/tmp/run"),
                      "/tmp/run",
                      "/tmp/run/cache",
                      "/tmp/run/tmp"}));

TEST(PrivateTemporaryDirectoryTest, OnlyTheUserMayEnterItAndItGoesWithItsOwner) {
    fs::path made;
    {
        // The inner block ends the object's life, so that the check after it can see the folder
        // disappear.
        const PrivateTemporaryDirectory directory("mygame");
        made = directory.path();
        EXPECT_EQ(made.parent_path(), fs::temp_directory_path());
        // The mask leaves the nine permission bits and drops special ones, such as a group bit
        // taken over from the parent folder.
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
        // Puts a file inside so that clearing up has to remove a folder with contents, not just an
        // empty one.
        std::ofstream(made / "file") << "x";
        EXPECT_NE(PrivateTemporaryDirectory("mygame").path(), made); // one per run
    }
    EXPECT_FALSE(fs::exists(made));
}

// A build tree with `resources` beside the binary, an installed tree with the
// data folder beside `games`, or neither.
class ResourceRootTest : public ::testing::Test {
protected:
    // Makes the folder that stands for the program's own place. The resource folders are left to
    // the tests, as which of them exist is what is being tested.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("resource-root-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "usr/games");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The second name is relative to the program's folder: usr/games plus ../share/mygame is
    // usr/share/mygame. Paths are compared by their parts, so the result must come back with the
    // dots already resolved.
    ResourceRoot find(const std::map<std::string, std::string>& environment = {}) const {
        return findResourceRoot({"MYGAME_RESOURCES", "../share/mygame"}, root_ / "usr/games",
                                environmentOf(environment));
    }
    fs::path root_;
};

TEST_F(ResourceRootTest, TheFolderBesideTheProgramComesBeforeTheInstalledOne) {
    fs::create_directories(root_ / "usr/share/mygame");
    EXPECT_EQ(find().found, root_ / "usr/share/mygame");
    fs::create_directories(root_ / "usr/games/resources");
    EXPECT_EQ(find().found, root_ / "usr/games/resources");
}

TEST_F(ResourceRootTest, TheEnvironmentOverridesBoth) {
    fs::create_directories(root_ / "usr/games/resources");
    fs::create_directories(root_ / "elsewhere");
    EXPECT_EQ(find({{"MYGAME_RESOURCES", (root_ / "elsewhere").string()}}).found, root_ / "elsewhere");
    // A folder named in the environment is final. The resources folder beside the program exists
    // here, yet it is neither used nor listed when the named one is missing.
    const ResourceRoot missing = find({{"MYGAME_RESOURCES", (root_ / "nowhere").string()}});
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.looked, std::vector<fs::path>{root_ / "nowhere"});
}

TEST_F(ResourceRootTest, NoneFoundNamesEveryPlaceTried) {
    const ResourceRoot none = find();
    EXPECT_FALSE(none.found);
    // The order is part of the check, as it is the order in which the places are tried.
    EXPECT_EQ(none.looked, (std::vector<fs::path>{root_ / "usr/games/resources", root_ / "usr/share/mygame"}));
}

// Zero as a seed asks for one to be chosen, and the outcome must not be zero again. Other values
// pass through unchanged.
TEST(LaunchValuesTest, SeedZeroAndNoClockAreTakenFromTheClock) {
    EXPECT_EQ(chooseSeed(42), 42u);
    EXPECT_NE(chooseSeed(0), 0u);
    EXPECT_EQ(chooseCalendar(1234), 1234);
    EXPECT_GT(chooseCalendar(std::nullopt), 1'600'000'000);
}

TEST(ProfileChoiceTest, EmptyIsTheDefaultAndNamesAreLookedUp) {
    // Compares addresses, so an empty name has to return the default profile itself and not an
    // equal copy.
    EXPECT_EQ(&chooseProfile(""), &defaultDeviceProfile());
    EXPECT_EQ(chooseProfile("ipad").pixelWidth, 768);
    EXPECT_THROW(chooseProfile("nokia"), CommandLineError);
}

// Mixes values joined by an equals sign with values in the next argument. The seed is the largest
// 64-bit unsigned number, which a signed reading could not hold, and the clock may be negative.
TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    const CommandLine parsed =
        parseCommandLine({"--headless", "--script=-", "--device", "ipad", "--data-dir=/tmp/d", "--seed",
                          "18446744073709551615", "--clock=-5", "--trace", "--no-ads"});
    const LaunchOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.device, "ipad");
    EXPECT_EQ(o.dataDir, fs::path("/tmp/d"));
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.clock, -5);
    EXPECT_TRUE(o.trace);
    EXPECT_FALSE(o.houseAds);
    EXPECT_FALSE(parsed.help);
}

TEST(CommandLineTest, HelpWinsOverMissingPairsSeedsAreNeverNegativeAndADeviceHasAName) {
    EXPECT_TRUE(parseCommandLine({"--headless", "--help"}).help);
    EXPECT_THROW(parseCommandLine({"--seed", "-1", "--headless", "--script", "s"}), CommandLineError);
    EXPECT_THROW(parseCommandLine({"--device", "", "--headless", "--script", "s"}), CommandLineError);
}

// The game's own one-shot options take one value and run no session.
TEST(CommandLineTest, GameToolsTakeAValueAndGoWithTheDataDirectoryOnly) {
    // Options of this kind are known to the parser only when the list is passed in. The second
    // field is the placeholder that the usage text prints after the name.
    const std::vector<GameTool> tools{{"--export-save", "FILE", "", {}}, {"--import-save", "FILE", "", {}}};
    const CommandLine parsed = parseCommandLine({"--data-dir", "/tmp/d", "--export-save=out.db"}, tools);
    ASSERT_TRUE(parsed.tool);
    EXPECT_EQ(*parsed.tool, std::make_pair(std::string("--export-save"), std::string("out.db")));
    EXPECT_EQ(parsed.options.dataDir, fs::path("/tmp/d"));
    // In order: no value, an empty value, two tools at once, and a tool combined with options that
    // belong to a session.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--export-save"},
             {"--export-save", ""},
             {"--export-save", "a", "--import-save", "b"},
             {"--import-save", "a", "--headless", "--script", "s"},
             {"--import-save", "a", "--script", "s"},
         }) {
        EXPECT_THROW(parseCommandLine(bad, tools), CommandLineError) << bad.front() << " " << bad.size();
    }
    EXPECT_THROW(parseCommandLine({"--export-save", "a"}), CommandLineError) << "unknown without the tools";
    EXPECT_NE(usageText("game", tools).find("  --import-save FILE"), std::string::npos);
}

} // namespace
} // namespace engine
