#pragma once
// A TestGame whose database and models are started in start-up order, and
// which can be started again on the saved file of an earlier run.
#include "tests/game/TestGame.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vorpido::testing {

class ModelWorld {
public:
    ModelWorld() = default;
    // A new run on a copy of the files an earlier run left behind.
    explicit ModelWorld(const std::filesystem::path& savedFrom) { copySavedGame(savedFrom); }

    Game& game() { return test.game(); }
    std::filesystem::path databaseFile() const { return test.dataDir() / "data.db"; }

    void startDatabase() {
        game().i18n.setTranslationFile(game().variantModules.translationModule);
        game().i18n.setLanguage("en");
        game().dbModel.init("data.db");
    }
    void startModels() {
        startDatabase();
        game().objectModel.init();
        game().itemModel.init();
        game().settingsModel.init();
        game().statisticModel.init();
        game().friendModel.init();
        game().adModel.init();
    }

    // The process dies: nothing still in memory reaches the file.
    void crash() { game().dbModel.db.close(); }
    // The player quits: the exit event.
    void quit() { test.dispatch(engine::SystemEventType::ApplicationExit); }

    std::vector<std::string> scores() const {
        std::vector<std::string> lines;
        std::copy_if(test.gameNetwork->calls.begin(), test.gameNetwork->calls.end(), std::back_inserter(lines),
                     [](const std::string& call) { return call.rfind("score ", 0) == 0; });
        return lines;
    }

    std::string leaderboardId(std::string Keys::Leaderboard::*board) {
        return game().keys.GAMENETWORK.at(game().device.platformName).LEADERBOARD.*board;
    }

    TestGame test;

private:
    void copySavedGame(const std::filesystem::path& from) {
        for (const char* suffix : {"", "-wal"}) {
            const std::filesystem::path file = from / ("data.db" + std::string(suffix));
            if (std::filesystem::exists(file)) std::filesystem::copy_file(file, test.dataDir() / file.filename());
        }
    }
};

// A connection of the test's own, to prepare files and read them back.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close_v2(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void run(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(message + " in: " + sql);
        }
    }
    // The first column of the first row as text ("" when there is none).
    std::string text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }
    double number(const std::string& sql) { return std::stod(text(sql)); }

private:
    sqlite3* db_ = nullptr;
};

} // namespace vorpido::testing
