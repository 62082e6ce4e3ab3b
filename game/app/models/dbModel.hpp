#pragma once
// The one gateway to data.db: opens it at start-up, closes it on the exit
// event, and offers the models table creation, inserts, update texts and reads.
#include "engine/core/Subscription.hpp"
#include "game/app/models/SqliteConnection.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace vorpido {

// Column name and declared type, e.g. {"id", "INTEGER PRIMARY KEY"}.
using ColumnList = std::vector<std::pair<std::string, std::string>>;

class DbModel {
public:
    explicit DbModel(engine::Runtime& runtime) : runtime_(runtime) {}
    DbModel(const DbModel&) = delete;
    DbModel& operator=(const DbModel&) = delete;

    // Opens fileName in the documents directory; a file that cannot be read
    // is kept aside and a fresh database started, and the player is told.
    void init(const std::string& fileName);

    void createTable(const std::string& tableName, const ColumnList& columns, const std::vector<Record>& seedRows = {});
    // One statement per row; a row that fails (an existing key) is skipped.
    void insertRows(const std::string& tableName, const std::vector<Record>& rows);
    // For the game's own values only: texts are quoted with inner quotes doubled.
    static std::string getUpdateRowCmd(const std::string& tableName, const Record& row, const std::string& whereClause);
    std::vector<Record> getList(const std::string& query, const std::vector<std::string>& booleanColumns = {});
    std::optional<Record> getRow(const std::string& query, const std::vector<std::string>& booleanColumns = {});

    // Work that must reach the file before it closes on the exit event.
    void beforeClose(std::function<void()> save);

    const std::filesystem::path& file() const { return file_; }

    SqliteConnection db;

private:
    void keepUnreadableFile();
    void closeOnExit();

    engine::Runtime& runtime_;
    std::filesystem::path file_;
    std::vector<std::function<void()>> beforeClose_;
    engine::Subscription exitListener_;
};

} // namespace vorpido
