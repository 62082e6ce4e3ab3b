#include "game/app/models/saveImport.hpp"

#include "game/app/models/saveSchema.hpp"

#include <sqlite3.h>

#include <algorithm>

namespace vorpido::saveImport {
namespace {

// More rows than a played game ever holds (one per item, offer or friend).
constexpr std::size_t kMostRows = 100000;

using saveSchema::Column;
using saveSchema::Table;

std::optional<std::string> soundness(SqliteConnection& source) {
    // Nothing the file declares (a function in a view or default) is trusted.
    source.execute("PRAGMA trusted_schema = OFF");
    const auto check = source.firstRow("PRAGMA integrity_check(1)");
    if (!check || check->value("integrity_check", "") != "ok") return "it is not a sound database";
    const saveSchema::Reading reading = saveSchema::read(source);
    if (reading.fit == saveSchema::Fit::Newer)
        return "a newer version of Vorpido wrote it (save format " + std::to_string(reading.version) + ")";
    if (reading.fit != saveSchema::Fit::Save) return "it has none of the game's tables";
    return std::nullopt;
}

bool hasTable(SqliteConnection& source, const Table& table) {
    return source.firstRow("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1", {table.name})
        .has_value();
}

// The schema's columns that the source's table has; an older save may lack some.
std::vector<const Column*> sharedColumns(SqliteConnection& source, const Table& table) {
    std::vector<std::string> present;
    source.forEachRow("SELECT name FROM pragma_table_info(?1)", {table.name},
                      [&](const Record& row) { present.push_back(row.value("name", "")); });
    std::vector<const Column*> shared;
    for (const Column& column : table.columns) {
        if (std::find(present.begin(), present.end(), column.name) != present.end()) shared.push_back(&column);
    }
    return shared;
}

std::optional<std::string> copyTable(SqliteConnection& source, SqliteConnection& fresh, const Table& table) {
    const auto columns = sharedColumns(source, table);
    if (columns.empty() || columns.front()->name != "id") return table.name + " has no id column";
    std::string names, placeholders;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + columns[i]->name;
        placeholders += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    if (fresh.execute(saveSchema::createStatement(table)) != SQLITE_OK) return "it cannot be copied";
    const std::string insert = "INSERT INTO " + table.name + " (" + names + ") VALUES (" + placeholders + ")";
    std::optional<std::string> fault;
    std::size_t rows = 0;
    source.forEachRow("SELECT " + names + " FROM " + table.name, {}, [&](const Record& row) {
        if (fault) return;
        if (++rows > kMostRows) {
            fault = table.name + " has more rows than a saved game holds";
            return;
        }
        SqliteConnection::Values values;
        for (const Column* column : columns) {
            const auto found = row.find(column->name);
            const nlohmann::json* value = found == row.end() ? nullptr : &*found;
            if (const auto wrong = saveSchema::valueFault(*column, value)) {
                fault = "in " + table.name + ", " + *wrong;
                return;
            }
            values.push_back(value ? *value : nlohmann::json());
        }
        if (fresh.execute(insert, values) != SQLITE_OK) fault = table.name + " holds two rows of one id";
    });
    if (!fault && source.lastResultCode() != SQLITE_OK) fault = table.name + " cannot be read";
    return fault;
}

} // namespace

std::optional<std::string> copyChecked(SqliteConnection& source, SqliteConnection& fresh) {
    if (auto fault = soundness(source)) return fault;
    for (const Table& table : saveSchema::tables()) {
        if (table.required && !hasTable(source, table)) return "it has no " + table.name;
    }
    if (fresh.execute("BEGIN") != SQLITE_OK) return "it cannot be copied";
    std::optional<std::string> fault;
    for (const Table& table : saveSchema::tables()) {
        if (!fault && hasTable(source, table)) fault = copyTable(source, fresh, table);
    }
    if (!fault && fresh.execute("PRAGMA user_version = " + std::to_string(saveSchema::kVersion)) != SQLITE_OK)
        fault = "it cannot be copied";
    if (!fault && fresh.execute("COMMIT") != SQLITE_OK) fault = "it cannot be copied";
    if (fault) fresh.execute("ROLLBACK");
    return fault;
}

std::optional<std::string> faultOfBytes(std::string_view bytes) {
    SqliteConnection source, fresh;
    if (source.openBytes(bytes) != SQLITE_OK) return "it cannot be opened";
    if (fresh.openInMemory() != SQLITE_OK) return "it cannot be copied";
    return copyChecked(source, fresh);
}

} // namespace vorpido::saveImport
