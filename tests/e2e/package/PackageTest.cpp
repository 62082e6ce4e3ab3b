// The game as a distribution sees it: the Debian packages `make package`
// makes are lintian clean, hold what a desktop needs under the application's
// id, depend on every library the game opens itself, document every option,
// and run wherever they are unpacked.
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppId = "org.example.vorpido";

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

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The lines a checker writes about the file: "E: ...", "W: ...", "I: ...",
// "P: ..." (pedantic) and "X: ..." (experimental); its own chatter is none of them.
std::string remarks(const std::string& output) {
    std::string found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, std::regex("^[EWIPX]: "))) found += line + "\n";
    return found;
}

std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

TEST(VersionTest, TheProgramPrintsTheProjectVersion) {
    const Command run = shell(std::string("'") + VORPIDO_BINARY + "' --version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("vorpido ") + VORPIDO_VERSION + "\n");
}

// The packages the test run built of this tree, unpacked together with dpkg -x.
class DebianPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(VORPIDO_PACKAGE_DIR, missing)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("vorpido_") && name.ends_with(".deb")) game_ = entry.path();
            if (name.starts_with("vorpido-data_") && name.ends_with(".deb")) data_ = entry.path();
        }
        ASSERT_FALSE(game_.empty()) << "no game package in " << VORPIDO_PACKAGE_DIR;
        ASSERT_FALSE(data_.empty()) << "no data package in " << VORPIDO_PACKAGE_DIR;
    }

    fs::path unpack(const std::string& name) const {
        fs::path root = work_.path() / name;
        for (const fs::path& package : {game_, data_}) {
            const Command unpacked = shell("dpkg -x " + quoted(package) + " " + quoted(root));
            EXPECT_EQ(unpacked.status, 0) << unpacked.out;
        }
        return root;
    }
    static std::string listing(const fs::path& package) {
        const Command listed = shell("dpkg-deb -c " + quoted(package) + " | awk '{print $6}'");
        EXPECT_EQ(listed.status, 0) << listed.out;
        return listed.out;
    }
    static std::string field(const fs::path& package, const std::string& name) {
        return shell("dpkg-deb -f " + quoted(package) + " " + name).out;
    }
    // Without house ads, so no launch advertisement covers the game.
    static Command playHeadless(const fs::path& root, const std::string& script) {
        return shell("printf '" + script + "' | env -u VORPIDO_RESOURCES " + quoted(root / "usr/games/vorpido") +
                     " --headless --no-ads --data-dir " + quoted(root / "data") + " --script -");
    }

    TemporaryDirectory work_;
    fs::path game_, data_;
};

TEST_F(DebianPackageTest, TheProgramAndItsArtComeInTwoPackages) {
    const std::string id = kAppId;
    const std::string game = listing(game_);
    for (const std::string& file :
         std::vector<std::string>{"./usr/games/vorpido", "./usr/share/applications/" + id + ".desktop",
                                  "./usr/share/icons/hicolor/16x16/apps/" + id + ".png",
                                  "./usr/share/icons/hicolor/256x256/apps/" + id + ".png",
                                  "./usr/share/icons/hicolor/scalable/apps/" + id + ".svg",
                                  "./usr/share/metainfo/" + id + ".metainfo.xml", "./usr/share/man/man6/vorpido.6.gz",
                                  "./usr/share/doc/vorpido/copyright", "./usr/share/doc/vorpido/changelog.gz"})
        EXPECT_NE(game.find(file + "\n"), std::string::npos) << file;
    EXPECT_EQ(game.find("./usr/share/vorpido/"), std::string::npos) << "the art is in the data package";

    const std::string data = listing(data_);
    for (const char* file : {"./usr/share/vorpido/app/assets/vorp/images/game/object_giant_on.png",
                             "./usr/share/vorpido/app/assets/vorp/audios/click.mp3",
                             "./usr/share/doc/vorpido-data/copyright", "./usr/share/doc/vorpido-data/changelog.gz"})
        EXPECT_NE(data.find(std::string(file) + "\n"), std::string::npos) << file;
    EXPECT_EQ(data.find("i18n"), std::string::npos) << "the texts are compiled in";
    EXPECT_EQ(data.find("./usr/games/"), std::string::npos);
    for (const std::string& files : {game, data}) {
        EXPECT_EQ(files.find(".cpp\n"), std::string::npos);
        EXPECT_EQ(files.find(".hpp\n"), std::string::npos);
    }

    EXPECT_EQ(field(data_, "Architecture"), "all\n");
    EXPECT_EQ(field(game_, "Section"), "games\n");
    const std::string depends = field(game_, "Depends");
    EXPECT_NE(depends.find(std::string("vorpido-data (= ") + VORPIDO_VERSION + ")"), std::string::npos) << depends;
    EXPECT_NE(depends.find("libsdl2"), std::string::npos) << depends;
    EXPECT_NE(depends.find("fonts-comic-neue"), std::string::npos) << depends;
}

TEST_F(DebianPackageTest, LintianFindsNothingToSay) {
    if (shell("command -v lintian").status != 0) GTEST_FAIL() << "lintian is not installed (scripts/setup test)";
    for (const fs::path& package : {game_, data_}) {
        const Command lint = shell("lintian -I -E --pedantic " + quoted(package));
        EXPECT_EQ(remarks(lint.out), "") << package.filename();
    }
}

// dpkg-shlibdeps sees only the libraries the program is linked with; those
// it opens itself are named in it as text, and each needs its package in Depends.
TEST_F(DebianPackageTest, EveryLibraryTheGameOpensItselfIsInDepends) {
    const fs::path root = unpack("libraries");
    const fs::path program = root / "usr/games/vorpido";
    std::set<std::string> opened = matches(readAll(program), R"((lib[A-Za-z0-9_+.-]*\.so\.[0-9]+))");
    for (const std::string& linked : matches(shell("objdump -p " + quoted(program)).out, R"(NEEDED\s+(\S+))"))
        opened.erase(linked);
    EXPECT_TRUE(opened.contains("libcurl.so.4")) << "the search for names in the program works";
    EXPECT_TRUE(opened.contains("libasound.so.2")) << "ALSA's own error lines are turned off through it";
    EXPECT_TRUE(opened.contains("libcrypto.so.3")) << "only a sign-in or a signed request needs it";
    EXPECT_TRUE(opened.contains("libSDL2_image-2.0.so.0")) << "the game's own pictures are PNGs it decodes itself";

    // "libc6 (>= 2.35), fontconfig" names libc6 and fontconfig.
    const std::set<std::string> depends = matches(", " + field(game_, "Depends"), R"(,\s*([a-z0-9.+-]+))");
    for (const std::string& soname : opened) {
        const Command owner = shell("dpkg-query -S '*/" + soname + "'");
        ASSERT_EQ(owner.status, 0) << soname << ": " << owner.out;
        const std::string package = owner.out.substr(0, owner.out.find_first_of(":,"));
        EXPECT_TRUE(depends.contains(package)) << soname << " comes with " << package << ", which is not in Depends";
    }
}

TEST_F(DebianPackageTest, TheManPageNamesEveryOptionOfHelpAndTheInstalledFolders) {
    const fs::path root = unpack("manual");
    const Command page = shell("gzip -dc " + quoted(root / "usr/share/man/man6/vorpido.6.gz"));
    ASSERT_EQ(page.status, 0) << page.out;
    const std::string text = std::regex_replace(page.out, std::regex(R"(\\-)"), "-");
    const Command help = shell(quoted(root / "usr/games/vorpido") + " --help");
    const std::set<std::string> options = matches(help.out, R"((?:^|\n)\s+(--[a-z][a-z-]*))");
    EXPECT_GT(options.size(), 10u) << help.out;
    for (const std::string& option : options)
        EXPECT_NE(text.find(option), std::string::npos) << option << " is in --help but not in the man page";
    EXPECT_NE(text.find("/usr/share/vorpido\n"), std::string::npos) << "the resources where the package puts them";
    EXPECT_TRUE(fs::is_directory(root / "usr/share/vorpido/app"));
    for (const char* file : {"data.db", "backups/", "settings.json", "secrets.json", "window.json"})
        EXPECT_NE(text.find(file), std::string::npos) << file;
}

TEST_F(DebianPackageTest, TheDesktopFilesAreNamedAfterTheIdAndValidateCleanly) {
    const fs::path root = unpack("desktop");
    const std::string id = kAppId;
    const fs::path entry = root / "usr/share/applications" / (id + ".desktop");
    const fs::path metadata = root / "usr/share/metainfo" / (id + ".metainfo.xml");
    const std::string metainfo = readAll(metadata);
    EXPECT_NE(metainfo.find("<id>" + id + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
    EXPECT_NE(metainfo.find("<icon type=\"stock\">" + id + "</icon>"), std::string::npos);
    EXPECT_EQ(matches(metainfo, R"(<release version="([^"]+)\")"), std::set<std::string>{VORPIDO_VERSION})
        << "the release is the version --version prints";
    EXPECT_NE(metainfo.find("<control>pointing</control>"), std::string::npos);
    EXPECT_NE(metainfo.find("<control>keyboard</control>"), std::string::npos);
    EXPECT_NE(metainfo.find("money-advertising"), std::string::npos) << "the house ads are declared";
    const std::string desktop = readAll(entry);
    EXPECT_NE(desktop.find("\nIcon=" + id + "\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nStartupWMClass=" + id + "\n"), std::string::npos) << desktop;
    EXPECT_TRUE(fs::exists(root / "usr/share/icons/hicolor/48x48/apps" / (id + ".png")));

    const Command validated = shell("desktop-file-validate " + quoted(entry));
    EXPECT_EQ(validated.status, 0) << validated.out;
    EXPECT_EQ(validated.out, "");
    const Command checked = shell("appstreamcli validate --no-net --pedantic " + quoted(metadata));
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(remarks(checked.out), "");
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

TEST_F(DebianPackageTest, WithoutADisplayTheInstalledGameNamesItsOwnCommand) {
    const fs::path root = unpack("nodisplay");
    const Command run = shell("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u VORPIDO_RESOURCES " +
                              quoted(root / "usr/games/vorpido") + " --data-dir " + quoted(root / "data"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("(xvfb-run -a vorpido)"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("make run"), std::string::npos) << run.out;
}

} // namespace
} // namespace vorpido::testing
