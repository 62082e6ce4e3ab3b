#pragma once
// One prepared statement, finalized when it goes out of scope. Values are
// bound as parameters, so nothing bound can change what the statement does.
#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vorpido {

// Column name to value; a NULL column is absent.
using Record = nlohmann::json;

class SqliteStatement {
public:
    SqliteStatement(sqlite3* connection, std::string_view sql);
    // Adopts a statement prepared before (and reset since).
    explicit SqliteStatement(sqlite3_stmt* prepared);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isPrepared() const { return statement_ != nullptr; }
    // Binds the values to ?1, ?2, ... : numbers as numbers, texts as text,
    // booleans as 1 or 0, null as NULL, records and lists as their JSON text.
    void bindAll(const std::vector<nlohmann::json>& values);
    // True while it yields a row; the last result code stays in resultCode().
    bool step();
    int resultCode() const { return resultCode_; }
    Record currentRow() const;
    // Hands the prepared statement over instead of finalizing it.
    sqlite3_stmt* release();

private:
    void bind(int index, const nlohmann::json& value);

    sqlite3_stmt* statement_ = nullptr;
    int resultCode_;
};

} // namespace vorpido
