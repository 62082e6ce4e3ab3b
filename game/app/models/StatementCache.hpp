#pragma once
// The prepared statements a connection runs again and again (the 5-second
// save's), kept for the next run: parsing one anew costs more than running
// it. A statement is the caller's from take() until it is given back.
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace vorpido {

class StatementCache {
public:
    static constexpr std::size_t kKept = 16;

    StatementCache() = default;
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The kept statement of `sql`, reset, or nullptr.
    sqlite3_stmt* take(std::string_view sql);
    // Resets `statement`, unbinds its values and keeps it; when full, the
    // statement used longest ago is finalized.
    void giveBack(std::string_view sql, sqlite3_stmt* statement);
    // Finalizes every kept statement (before the connection closes).
    void clear();
    std::size_t size() const { return kept_.size(); }

private:
    struct Kept {
        std::string sql;
        sqlite3_stmt* statement;
    };
    std::vector<Kept> kept_; // the one used longest ago first
};

} // namespace vorpido
