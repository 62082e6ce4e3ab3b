#include "game/app/models/SqliteStatement.hpp"

#include "engine/core/OutsideJson.hpp"

#include <sqlite3.h>

#include <utility>

namespace vorpido {

SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql) {
    // The length is passed because a string_view need not end in a zero byte.
    resultCode_ = connection
                      ? sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr)
                      : SQLITE_MISUSE;
}

SqliteStatement::SqliteStatement(sqlite3_stmt* prepared) : statement_(prepared), resultCode_(SQLITE_OK) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

sqlite3_stmt* SqliteStatement::release() { return std::exchange(statement_, nullptr); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(other.statement_), resultCode_(other.resultCode_) {
    // Leaves the source empty so the handle is finalized once; finalizing null does nothing.
    other.statement_ = nullptr;
}

void SqliteStatement::bindAll(const std::vector<nlohmann::json>& values) {
    // SQLite numbers parameters from 1, so values[0] goes to ?1.
    for (std::size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i) + 1, values[i]);
}

void SqliteStatement::bind(int index, const nlohmann::json& value) {
    if (!statement_) return;
    // Tested before is_number, which is true for integers too and would bind 5 as 5.0.
    if (value.is_number_integer()) {
        sqlite3_bind_int64(statement_, index, value.get<sqlite3_int64>());
    } else if (value.is_number()) {
        sqlite3_bind_double(statement_, index, value.get<double>());
    } else if (value.is_boolean()) {
        sqlite3_bind_int(statement_, index, value.get<bool>() ? 1 : 0);
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else if (value.is_null()) {
        sqlite3_bind_null(statement_, index);
    } else {
        const std::string text = engine::jsonText(value);
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because `text` ends with
        // this block.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

bool SqliteStatement::step() {
    if (!statement_) return false;
    resultCode_ = sqlite3_step(statement_);
    return resultCode_ == SQLITE_ROW;
}

Record SqliteStatement::currentRow() const {
    Record row = Record::object();
    const int columns = sqlite3_column_count(statement_);
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(statement_, i);
        switch (sqlite3_column_type(statement_, i)) {
        case SQLITE_INTEGER: row[name] = sqlite3_column_int64(statement_, i); break;
        case SQLITE_FLOAT: row[name] = sqlite3_column_double(statement_, i); break;
        case SQLITE_NULL: break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
            // The byte count is asked for after the text, so it fits the UTF-8 form just fetched.
            // Blobs take this path too.
            row[name] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, i)));
        }
        }
    }
    return row;
}

} // namespace vorpido
