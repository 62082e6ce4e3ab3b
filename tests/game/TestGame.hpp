#pragma once
// A fresh game for one test: a runtime on the virtual clock with recording
// fake services, the real TTF font library (texts measure as in the game) and
// a temporary data directory that is removed afterwards.
#include "engine/render/Renderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/services/fake/FakeServices.hpp"
#include "game/app/Game.hpp"
#include "game/config/Variant.hpp"
#include "game/config/secrets.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace vorpido::testing {

struct TestGameOptions {
    std::string device = "iphone5";   // a profile of engine::deviceProfiles()
    const Variant* variant = nullptr; // null = the variant this build ships
    Secrets secrets{};                // none unless a test gives some
    double contentWidth = 320, contentHeight = 568;
    uint64_t seed = 1;
    int64_t calendarAtLaunch = 1'700'000'000;
    // Changes the chosen profile before the runtime is built.
    std::function<void(engine::DeviceProfile&)> adjustDevice{};
    bool drawn = true; // false: a bot's session, which nothing draws
};

// A directory of its own under the system temp dir, removed with its content.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                ("vorpido-test-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestGame {
public:
    explicit TestGame(const TestGameOptions& options = {})
        : runtime_(std::make_unique<engine::Runtime>(runtimeConfig(options, dataDir_.path()), fonts_)) {
        installFakes();
        const Variant& variant = options.variant ? *options.variant : findVariant(VORPIDO_GAME);
        game_ = std::make_unique<Game>(*runtime_, variant, options.secrets);
    }
    ~TestGame() {
        game_.reset();
        runtime_.reset();
    }
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    Game& game() { return *game_; }
    engine::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }
    // Runs the virtual clock: frames at 60 per second, timers at their due time.
    void advance(double ms) { runtime_->advance(ms); }
    void dispatch(engine::SystemEventType type) { runtime_->dispatchSystemEvent(type); }
    // The game goes before its runtime, as at the application's exit.
    void endGame() { game_.reset(); }

    // The fakes behind the runtime's services, to script answers and read calls.
    engine::fake::FakeAudio* audio = nullptr;
    engine::fake::FakeSystem* system = nullptr;
    engine::fake::FakeHttp* http = nullptr;
    engine::fake::FakeGameNetwork* gameNetwork = nullptr;
    engine::fake::FakeSocialSdk* social = nullptr;
    engine::fake::FakeAds* ads = nullptr;
    engine::fake::FakeAnalytics* analytics = nullptr;
    engine::fake::FakeMicroblog* microblog = nullptr;
    engine::fake::FakeSharePopup* sharePopup = nullptr;

private:
    static engine::RuntimeConfig runtimeConfig(const TestGameOptions& options, const std::filesystem::path& dir) {
        engine::RuntimeConfig config;
        const engine::DeviceProfile* profile = engine::findDeviceProfile(options.device);
        config.device = profile ? *profile : engine::defaultDeviceProfile();
        if (options.adjustDevice) options.adjustDevice(config.device);
        config.contentWidth = options.contentWidth;
        config.contentHeight = options.contentHeight;
        config.directories = {VORPIDO_SOURCE_DIR "/game", dir, dir / "cache", dir / "tmp"};
        std::filesystem::create_directories(config.directories.caches);
        std::filesystem::create_directories(config.directories.temporary);
        config.seed = options.seed;
        config.calendarAtLaunch = options.calendarAtLaunch;
        config.drawn = options.drawn;
        return config;
    }

    void installFakes() {
        engine::fake::FakeServices fakes;
        audio = fakes.audio;
        system = fakes.system;
        http = fakes.http;
        gameNetwork = fakes.gameNetwork;
        social = fakes.social;
        ads = fakes.ads;
        analytics = fakes.analytics;
        microblog = fakes.microblog;
        sharePopup = fakes.sharePopup;
        runtime_->installServices(std::move(fakes.services));
    }

    TemporaryDirectory dataDir_;
    engine::TtfFontLibrary fonts_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<Game> game_;
};

} // namespace vorpido::testing
