#include "game/app/models/StatementCache.hpp"

#include <sqlite3.h>

#include <algorithm>

namespace vorpido {

sqlite3_stmt* StatementCache::take(std::string_view sql) {
    const auto found = std::find_if(kept_.rbegin(), kept_.rend(), [sql](const Kept& kept) { return kept.sql == sql; });
    if (found == kept_.rend()) return nullptr;
    sqlite3_stmt* statement = found->statement;
    kept_.erase(std::next(found).base());
    return statement;
}

void StatementCache::giveBack(std::string_view sql, sqlite3_stmt* statement) {
    if (!statement) return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A statement run inside a run of the same text comes back twice: one is enough.
    const bool keptAlready =
        std::any_of(kept_.begin(), kept_.end(), [sql](const Kept& kept) { return kept.sql == sql; });
    if (keptAlready) {
        sqlite3_finalize(statement);
        return;
    }
    if (kept_.size() == kKept) {
        sqlite3_finalize(kept_.front().statement);
        kept_.erase(kept_.begin());
    }
    kept_.push_back({std::string(sql), statement});
}

void StatementCache::clear() {
    for (const Kept& kept : kept_) sqlite3_finalize(kept.statement);
    kept_.clear();
}

} // namespace vorpido
