#include "game/app/models/dbModel.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/models/databaseFile.hpp"
#include "game/support/format.hpp"

#include <iostream>
#include <sqlite3.h>

namespace vorpido {
namespace {

void console(const std::string& line) { std::cerr << line << '\n'; }

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        if (c == '\'') result += '\'';
        result += c;
    }
    return result + "'";
}

std::string sqlValue(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number()) return format::numberText(value.get<double>());
    if (value.is_string()) return quoted(value.get<std::string>());
    if (value.is_null()) return "NULL";
    return quoted(value.dump());
}

void convertBooleans(Record& row, const std::vector<std::string>& booleanColumns) {
    for (const auto& column : booleanColumns) {
        auto found = row.find(column);
        if (found != row.end()) *found = found->is_number() && found->get<double>() == 1;
    }
}

} // namespace

void DbModel::init(const std::string& fileName) {
    const auto& documents = runtime_.directories().documents;
    std::error_code ignored;
    std::filesystem::create_directories(documents, ignored);
    file_ = documents / fileName;
    if (db.open(file_) == SQLITE_OK && !databaseFile::isReadable(db)) keepUnreadableFile();
    databaseFile::configure(db);
    exitListener_ = runtime_.addSystemListener([this](const engine::SystemEvent& event) {
        if (event.type == engine::SystemEventType::ApplicationExit) closeOnExit();
        return false;
    });
}

void DbModel::keepUnreadableFile() {
    db.close();
    const auto kept = databaseFile::moveAside(file_, runtime_.scheduler().calendarSeconds());
    if (!kept) return; // neither readable nor movable: play on without saving rather than overwrite it
    db.open(file_);
    runtime_.alerts().show("Saved game unreadable",
                           "Your saved game could not be read, so a new game has started. The old file was kept as " +
                               kept->filename().string() + " in " + kept->parent_path().string() + ".",
                           {"OK"});
}

void DbModel::closeOnExit() {
    if (!db.isOpen()) return;
    for (const auto& save : beforeClose_) save();
    console("DB CLOSED");
    db.close();
}

void DbModel::beforeClose(std::function<void()> save) { beforeClose_.push_back(std::move(save)); }

void DbModel::createTable(const std::string& tableName, const ColumnList& columns, const std::vector<Record>& seedRows) {
    if (db.firstRow("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1", {tableName})) return;
    std::string command = "CREATE TABLE IF NOT EXISTS " + tableName + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        command += (i ? ", " : "") + columns[i].first + " " + columns[i].second;
    }
    command += ")";
    console("create table cmd " + command);
    console("Success create " + std::to_string(db.execute(command)));
    insertRows(tableName, seedRows);
}

void DbModel::insertRows(const std::string& tableName, const std::vector<Record>& rows) {
    for (const auto& row : rows) {
        std::string names, placeholders;
        SqliteConnection::Values values;
        for (const auto& [column, value] : row.items()) {
            names += (values.empty() ? "" : ",") + column;
            values.push_back(value);
            placeholders += (values.size() == 1 ? "?" : ",?") + std::to_string(values.size());
        }
        db.execute(values.empty() ? "INSERT INTO " + tableName + " DEFAULT VALUES"
                                  : "INSERT INTO " + tableName + " (" + names + ") VALUES (" + placeholders + ")",
                   values);
    }
}

std::string DbModel::getUpdateRowCmd(const std::string& tableName, const Record& row, const std::string& whereClause) {
    std::string assignments;
    for (const auto& [column, value] : row.items()) {
        assignments += (assignments.empty() ? "" : ",") + column + "=" + sqlValue(value);
    }
    return "UPDATE " + tableName + " SET " + assignments + " WHERE " + whereClause + ";";
}

std::vector<Record> DbModel::getList(const std::string& query, const std::vector<std::string>& booleanColumns) {
    std::vector<Record> rows = db.rows(query);
    for (auto& row : rows) convertBooleans(row, booleanColumns);
    return rows;
}

std::optional<Record> DbModel::getRow(const std::string& query, const std::vector<std::string>& booleanColumns) {
    auto row = db.firstRow(query);
    if (row) convertBooleans(*row, booleanColumns);
    return row;
}

} // namespace vorpido
