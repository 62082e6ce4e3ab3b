#include "game/app/models/SqliteConnection.hpp"

#include <sqlite3.h>

namespace vorpido {

SqliteConnection::~SqliteConnection() { close(); }

int SqliteConnection::open(const std::filesystem::path& file) {
    close();
    const int code = sqlite3_open(file.c_str(), &connection_);
    if (code != SQLITE_OK) close();
    return code;
}

void SqliteConnection::close() {
    if (!connection_) return;
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
}

SqliteStatement SqliteConnection::prepare(std::string_view sql, const Values& values) {
    ++statementCount_;
    SqliteStatement statement(connection_, sql);
    statement.bindAll(values);
    return statement;
}

int SqliteConnection::execute(std::string_view sql, const Values& values) {
    if (!connection_) return SQLITE_MISUSE;
    SqliteStatement statement = prepare(sql, values);
    if (!statement.isPrepared()) return statement.resultCode();
    while (statement.step()) {}
    return statement.resultCode() == SQLITE_DONE ? SQLITE_OK : statement.resultCode();
}

void SqliteConnection::forEachRow(std::string_view sql, const Values& values,
                                  const std::function<void(const Record&)>& onRow) {
    if (!connection_) return;
    SqliteStatement statement = prepare(sql, values);
    while (statement.step()) onRow(statement.currentRow());
}

std::vector<Record> SqliteConnection::rows(std::string_view sql, const Values& values) {
    std::vector<Record> result;
    forEachRow(sql, values, [&](const Record& row) { result.push_back(row); });
    return result;
}

std::optional<Record> SqliteConnection::firstRow(std::string_view sql, const Values& values) {
    if (!connection_) return std::nullopt;
    SqliteStatement statement = prepare(sql, values);
    if (!statement.step()) return std::nullopt;
    return statement.currentRow();
}

} // namespace vorpido
