#pragma once
// A TestGame whose database and models are started in start-up order, and
// which can be started again on the saved file of an earlier run.
#include "engine/services/fake/FakeGameNetwork.hpp"
#include "game/app/models/adModel.hpp"
#include "game/app/models/dbModel.hpp"
#include "game/app/models/friendModel.hpp"
#include "game/app/models/itemModel.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/models/paidRequestModel.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/config/keys.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"
#include "tests/game/RawDatabase.hpp"
#include "tests/game/TestGame.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vorpido::testing {

class ModelWorld {
public:
    ModelWorld() = default;
    explicit ModelWorld(const TestGameOptions& options) : test(options) {}
    // A new run on a copy of the files an earlier run left behind.
    explicit ModelWorld(const std::filesystem::path& savedFrom, const TestGameOptions& options = {}) : test(options) {
        copySavedGame(savedFrom, test.dataDir());
    }

    Game& game() { return test.game(); }
    std::filesystem::path databaseFile() const { return test.dataDir() / "data.db"; }

    // The database alone, its start finished, for tests of its own tables.
    void startDatabase() {
        openDatabase();
        game().dbModel().finishStart();
    }
    void startModels() {
        openDatabase();
        game().objectModel().init();
        game().itemModel().init();
        game().settingsModel().init();
        game().statisticModel().init();
        game().friendModel().init();
        game().adModel().init();
        game().paidRequestModel().init();
        game().dbModel().finishStart();
    }

    // Leaves the files of this run where the next one will be started from.
    void copySavedGameTo(const std::filesystem::path& dir) const { copySavedGame(test.dataDir(), dir); }

    // The process dies: nothing still in memory reaches the file.
    void crash() { game().dbModel().abandon(); }
    // The player quits: the exit event.
    void quit() { test.dispatch(engine::SystemEventType::ApplicationExit); }

    std::vector<std::string> scores() const {
        std::vector<std::string> lines;
        std::copy_if(test.gameNetwork->calls.begin(), test.gameNetwork->calls.end(), std::back_inserter(lines),
                     [](const std::string& call) { return call.rfind("score ", 0) == 0; });
        return lines;
    }

    std::string leaderboardId(std::string Keys::Leaderboard::*board) {
        return game().keys().GAMENETWORK.at(game().device().platformName).LEADERBOARD.*board;
    }

    TestGame test;

private:
    void openDatabase() {
        game().i18n().setTranslationFile(game().variantModules().translationModule);
        game().i18n().setLanguage("en");
        game().dbModel().init("data.db");
    }
    static void copySavedGame(const std::filesystem::path& from, const std::filesystem::path& to) {
        namespace fs = std::filesystem;
        for (const char* suffix : {"", "-wal"}) {
            const fs::path file = from / ("data.db" + std::string(suffix));
            fs::remove(to / file.filename());
            if (fs::exists(file)) fs::copy_file(file, to / file.filename());
        }
        fs::remove_all(to / "backups");
        if (fs::exists(from / "backups")) fs::copy(from / "backups", to / "backups", fs::copy_options::recursive);
    }
};

} // namespace vorpido::testing
