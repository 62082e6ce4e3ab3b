// The game in a real window on a display of the test's own, driven as a
// player drives it (xdotool's keys and clicks), with no window manager.
#include "XvfbDisplay.hpp"
#include "tests/game/RawDatabase.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

namespace vorpido::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string output(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
    return out;
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The built game in a window, its output in a file.
class WindowedGame {
public:
    WindowedGame(const std::string& display, const fs::path& dir) {
        pid_ = fork();
        if (pid_ != 0) return;
        const std::string log = (dir / "game.log").string();
        freopen(log.c_str(), "a", stdout);
        freopen(log.c_str(), "a", stderr);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        const std::string data = (dir / "data").string();
        execl(VORPIDO_BINARY, VORPIDO_BINARY, "--no-ads", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ~WindowedGame() {
        if (pid_ <= 0 || exited_) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // The exit status, or nothing while it still runs after `patience`.
    std::optional<int> waitForExit(std::chrono::milliseconds patience) {
        const auto until = std::chrono::steady_clock::now() + patience;
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

class WindowSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(display_.name().empty()) << "Xvfb did not start (scripts/setup test installs it)";
        ASSERT_NE(output("command -v xdotool"), "") << "xdotool is not installed (scripts/setup test)";
    }

    std::string xdotool(const std::string& arguments) const {
        return output("DISPLAY=" + display_.name() + " timeout 10 xdotool " + arguments);
    }
    // The game's window, once it is shown.
    std::string windowOf() const {
        const std::string found = xdotool("search --sync --onlyvisible --name '^Vorpido$'");
        return found.substr(0, found.find('\n'));
    }
    Geometry geometryOf(const std::string& window) const {
        std::map<std::string, int> values;
        std::istringstream lines(xdotool("getwindowgeometry --shell " + window));
        for (std::string line; std::getline(lines, line);) {
            const auto equals = line.find('=');
            if (equals != std::string::npos && line.substr(0, equals) != "WINDOW")
                values[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
        }
        return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
    }
    // Keys go where the keyboard focus is, as a player's do.
    void press(const std::string& window, const std::string& keys) const {
        xdotool("windowfocus --sync " + window);
        xdotool("key " + keys);
    }
    // Until the window's size is `width` x `height`, or a few seconds.
    Geometry settled(const std::string& window, int width, int height) const {
        Geometry now = geometryOf(window);
        for (int tries = 0; tries < 100 && (now.width != width || now.height != height); ++tries) {
            std::this_thread::sleep_for(30ms);
            now = geometryOf(window);
        }
        return now;
    }
    nlohmann::json keptPlacement() const {
        std::ifstream in(dir_.path() / "config/vorpido/window.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string log() const {
        std::ifstream in(dir_.path() / "game.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    XvfbDisplay display_;
    TemporaryDirectory dir_;
};

TEST_F(WindowSessionTest, CtrlQSavesWhatWasTappedAndQuits) {
    WindowedGame game(display_.name(), dir_.path());
    const std::string window = windowOf();
    ASSERT_NE(window, "") << log();
    press(window, "space"); // the first key after focus is the player's, unlike a click
    std::this_thread::sleep_for(300ms);
    press(window, "ctrl+q");
    EXPECT_EQ(game.waitForExit(5s), 0) << log();
    RawDatabase save(dir_.path() / "data/data.db");
    EXPECT_GT(save.number("SELECT totalObject FROM objectTable"), 0) << "the tap was saved on the way out";
}

TEST_F(WindowSessionTest, ThePlaceTheSizeAndFullscreenAreKeptBetweenRuns) {
    {
        WindowedGame game(display_.name(), dir_.path());
        const std::string window = windowOf();
        ASSERT_NE(window, "") << log();
        xdotool("windowsize " + window + " 400 700");
        xdotool("windowmove " + window + " 60 40");
        settled(window, 400, 700);
        std::this_thread::sleep_for(200ms);
        press(window, "ctrl+q");
        ASSERT_EQ(game.waitForExit(5s), 0) << log();
    }
    EXPECT_EQ(keptPlacement(),
              (nlohmann::json{{"x", 60}, {"y", 40}, {"width", 400}, {"height", 700}, {"fullscreen", false}}));
    {
        WindowedGame game(display_.name(), dir_.path());
        const std::string window = windowOf();
        ASSERT_NE(window, "") << log();
        const Geometry reopened = settled(window, 400, 700);
        EXPECT_EQ(reopened.width, 400);
        EXPECT_EQ(reopened.height, 700);
        EXPECT_EQ(reopened.x, 60);
        EXPECT_EQ(reopened.y, 40);
        press(window, "alt+Return");
        settled(window, 1280, 1024);
        press(window, "ctrl+q");
        ASSERT_EQ(game.waitForExit(5s), 0) << log();
    }
    EXPECT_EQ(keptPlacement().value("fullscreen", false), true) << keptPlacement();
    EXPECT_EQ(keptPlacement().value("width", 0), 400) << "the size out of fullscreen is kept";
}

TEST_F(WindowSessionTest, WithoutAWindowManagerTheWindowKeepsItsMinimumSize) {
    WindowedGame game(display_.name(), dir_.path());
    const std::string window = windowOf();
    ASSERT_NE(window, "") << log();
    xdotool("windowsize " + window + " 40 40");
    // The default phone is 640 x 1136 pixels: a quarter of each side.
    const Geometry held = settled(window, 160, 284);
    EXPECT_EQ(held.width, 160);
    EXPECT_EQ(held.height, 284);
    press(window, "ctrl+q");
    EXPECT_EQ(game.waitForExit(5s), 0) << log();
}

} // namespace
} // namespace vorpido::testing
