// The small files and rows the game reads from the player's disk: the best
// scores, the notifications, the service settings, the secrets, and the
// settings row of the save.
#include "engine/services/desktop/BestScores.hpp"
#include "engine/services/desktop/NotificationStore.hpp"
#include "engine/services/desktop/ServiceSettings.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/config/secrets.hpp"
#include "game/support/I18n.hpp"
#include "tests/fuzz/FuzzInput.hpp"
#include "tests/game/TestGame.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

vorpido::testing::TestGame& world() {
    static vorpido::testing::TestGame* game = [] {
        std::cerr.rdbuf(nullptr);
        std::clog.rdbuf(nullptr);
        std::cout.rdbuf(nullptr);
        auto* made = new vorpido::testing::TestGame();
        made->game().i18n().setTranslationFile(made->game().variantModules().translationModule);
        made->game().i18n().setLanguage("en");
        made->game().dbModel().init("data.db");
        made->game().settingsModel().init();
        return made;
    }();
    return *game;
}

// A folder of its own holding `contents` as `name`, and nothing else.
fs::path freshFile(const std::string& name, const std::string& contents) {
    const fs::path dir = world().dataDir() / "files";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << contents;
    return dir / name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzzing::FuzzInput input(data, size, 5);
    std::ostringstream notes;
    switch (input.choice) {
    case 0: {
        engine::BestScores scores(freshFile("leaderboards.json", input.text));
        scores.submit("MOSTCOIN", 7);
        break;
    }
    case 1: engine::NotificationStore(freshFile("notifications.json", input.text)).load(); break;
    case 2: engine::readServiceSettings({freshFile("settings.json", input.text), {}, {}}, notes); break;
    case 3: vorpido::loadSecrets({freshFile("secrets.json", input.text), [](const char*) { return nullptr; }}); break;
    default: {
        vorpido::Game& game = world().game();
        game.dbModel().write("UPDATE settingsTable SET settings = ?1 WHERE id = 1", {input.text});
        game.settingsModel().init();
        game.settingsModel().isFacebookLogin();
        break;
    }
    }
    return 0;
}
