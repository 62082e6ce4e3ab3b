// The game as a distribution sees it: the desktop files validate, and the
// Debian package holds what a desktop needs and runs wherever it is unpacked.
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

// Runs external tools through the shell and judges them by exit code and combined output. The
// first two tests need no package: they check the metadata files and the built program directly.
// The fixture's tests start from a .deb found in VORPIDO_PACKAGE_DIR and either list it or unpack
// it into a temporary directory and play the game from there. That directory belongs to one test,
// so what a test deletes from its unpacked tree cannot disturb another.
struct Command {
    // Stays -1 when the pipe cannot be opened or a signal ends the command, so it never passes for
    // an exit code.
    int status = -1;
    std::string out;
};

// Standard error joins standard output so a failure shows why.
Command shell(const std::string& command) {
    Command run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    // pclose waits for the command and returns a wait status, which has to be decoded before it
    // can be compared with an exit code.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Single quotes keep spaces and $ from the shell; the path itself must not contain a single quote.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(DesktopFilesTest, TheEntryAndTheMetadataValidate) {
    const Command entry =
        shell("desktop-file-validate " + quoted(fs::path(VORPIDO_SOURCE_DIR) / "packaging/vorpido.desktop"));
    EXPECT_EQ(entry.status, 0) << entry.out;
    const Command metadata =
        shell("appstreamcli validate --no-net " +
              quoted(fs::path(VORPIDO_BUILD_DIR) / "packaging/example.vorpido.Vorpido.metainfo.xml"));
    EXPECT_EQ(metadata.status, 0) << metadata.out;
}

TEST(VersionTest, TheProgramPrintsTheProjectVersion) {
    const Command run = shell(std::string("'") + VORPIDO_BINARY + "' --version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("vorpido ") + VORPIDO_VERSION + "\n");
}

// The package the test run built of this tree, unpacked with dpkg -x.
class DebianPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code missing;
        // With the error code, a directory that does not exist gives an empty range instead of an
        // exception, and the assertion below reports it. A fatal failure here also skips the test
        // body.
        for (const auto& entry : fs::directory_iterator(VORPIDO_PACKAGE_DIR, missing))
            if (entry.path().extension() == ".deb") package_ = entry.path();
        ASSERT_FALSE(package_.empty()) << "no package in " << VORPIDO_PACKAGE_DIR;
    }

    fs::path unpack(const std::string& name) const {
        const fs::path root = work_.path() / name;
        const Command unpacked = shell("dpkg -x " + quoted(package_) + " " + quoted(root));
        // EXPECT, because ASSERT cannot be used in a function that returns a value; the path comes
        // back even if unpacking failed.
        EXPECT_EQ(unpacked.status, 0) << unpacked.out;
        return root;
    }
    // Without house ads, so no launch advertisement covers the game.
    Command playHeadless(const fs::path& root, const std::string& script) const {
        // The script is printf's format: callers write \\n for a line end, and a % would start a
        // conversion. Unsetting VORPIDO_RESOURCES makes the game find its resources by itself. The
        // pipeline's status is that of its last command, the game.
        return shell("printf '" + script + "' | env -u VORPIDO_RESOURCES " + quoted(root / "usr/games/vorpido") +
                     " --headless --no-ads --data-dir " + quoted(root / "data") + " --script -");
    }

    TemporaryDirectory work_;
    fs::path package_;
};

TEST_F(DebianPackageTest, HoldsTheGameItsDesktopFilesAndNoSources) {
    const Command listing = shell("dpkg-deb -c " + quoted(package_));
    ASSERT_EQ(listing.status, 0) << listing.out;
    for (const char* file :
         {"./usr/games/vorpido", "./usr/share/vorpido/app/assets/vorp/images/game/object_giant_on.png",
          "./usr/share/vorpido/app/assets/vorp/audios/click.mp3", "./usr/share/applications/vorpido.desktop",
          "./usr/share/icons/hicolor/16x16/apps/vorpido.png", "./usr/share/icons/hicolor/256x256/apps/vorpido.png",
          "./usr/share/icons/hicolor/scalable/apps/vorpido.svg",
          "./usr/share/metainfo/example.vorpido.Vorpido.metainfo.xml", "./usr/share/man/man6/vorpido.6",
          "./usr/share/doc/vorpido/copyright"}) {
        EXPECT_NE(listing.out.find(std::string(file) + "\n"), std::string::npos) << file;
    }
    EXPECT_EQ(listing.out.find(".cpp\n"), std::string::npos);
    EXPECT_EQ(listing.out.find(".hpp\n"), std::string::npos);
    const Command fields = shell("dpkg-deb -f " + quoted(package_) + " Section Depends");
    EXPECT_NE(fields.out.find("Section: games"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("libsdl2"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("fonts-comic-neue"), std::string::npos) << fields.out;
}

TEST_F(DebianPackageTest, TheUnpackedGameFindsItsResourcesAndPlays) {
    const fs::path root = unpack("installed");
    const Command run = playHeadless(root, "advance 1000\\ntap giantObject\\nstate\\n");
    ASSERT_EQ(run.status, 0) << run.out;
    // Parsing runs from the first brace to the end of the output, so the state has to be the last
    // thing printed.
    const auto state = nlohmann::json::parse(run.out.substr(run.out.find('{')));
    EXPECT_GT(state["total"].get<double>(), 0);
}

TEST_F(DebianPackageTest, WithoutResourcesItSaysWhereItLooked) {
    const fs::path root = unpack("broken");
    fs::remove_all(root / "usr/share/vorpido");
    const Command run = playHeadless(root, "state\\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("cannot find the game's resources; looked in"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find((root / "usr/share/vorpido").string()), std::string::npos) << run.out;
}

} // namespace
} // namespace vorpido::testing
