#include "game/app/models/SqliteConnection.hpp"

#include <sqlite3.h>

#include <algorithm>

namespace vorpido {

SqliteConnection::~SqliteConnection() { close(); }

namespace {

constexpr int kBusyWaitMs = 100;

} // namespace

int SqliteConnection::opened(int code) {
    if (code != SQLITE_OK) {
        close();
        return code;
    }
    sqlite3_busy_timeout(connection_, kBusyWaitMs);
    sqlite3_commit_hook(
        connection_,
        [](void* self) {
            ++static_cast<SqliteConnection*>(self)->commitCount_;
            return 0;
        },
        this);
    return code;
}

int SqliteConnection::open(const std::filesystem::path& file) {
    close();
    return opened(sqlite3_open_v2(file.c_str(), &connection_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
}

int SqliteConnection::openReadOnly(const std::filesystem::path& file) {
    close();
    return opened(sqlite3_open_v2(file.c_str(), &connection_, SQLITE_OPEN_READONLY, nullptr));
}

int SqliteConnection::openToCopy(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::exists(file.string() + "-wal", ignored) ? openReadOnly(file) : openSnapshot(file);
}

int SqliteConnection::openInMemory() {
    close();
    return opened(sqlite3_open_v2(":memory:", &connection_, SQLITE_OPEN_READWRITE, nullptr));
}

int SqliteConnection::openBytes(std::string_view bytes) {
    const int code = openInMemory();
    if (code != SQLITE_OK) return code;
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() ? bytes.size() : 1));
    if (!copy) {
        close();
        return SQLITE_NOMEM;
    }
    std::copy(bytes.begin(), bytes.end(), copy);
    // A file left in WAL mode reads in memory as one in rollback mode: the
    // bytes of the main file are all there is.
    constexpr std::size_t kWriteVersion = 18, kReadVersion = 19, kWal = 2, kRollback = 1;
    if (bytes.size() > kReadVersion && copy[kWriteVersion] == kWal && copy[kReadVersion] == kWal)
        copy[kWriteVersion] = copy[kReadVersion] = kRollback;
    // SQLite owns the copy from here, and frees it even when this fails.
    const int loaded = sqlite3_deserialize(connection_, "main", copy, size, size,
                                           SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (loaded != SQLITE_OK) close();
    return loaded;
}

int SqliteConnection::openSnapshot(const std::filesystem::path& file) {
    close();
    char* uri = sqlite3_mprintf("file:%q?immutable=1", file.c_str());
    const int code = sqlite3_open_v2(uri, &connection_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_free(uri);
    return opened(code);
}

int SqliteConnection::lastSystemError() const { return connection_ ? sqlite3_system_errno(connection_) : 0; }

int SqliteConnection::changes() const { return connection_ ? sqlite3_changes(connection_) : 0; }

int SqliteConnection::copyInto(SqliteConnection& destination) {
    if (!connection_ || !destination.connection_) return SQLITE_MISUSE;
    sqlite3_backup* copy = sqlite3_backup_init(destination.connection_, "main", connection_, "main");
    // A failed sqlite3_backup_init leaves its error on the destination handle.
    if (!copy) return sqlite3_errcode(destination.connection_);
    const int stepped = sqlite3_backup_step(copy, -1);
    // Needed even after a failed step, because it frees the backup object. The step's own code is
    // then the one returned.
    const int finished = sqlite3_backup_finish(copy);
    return stepped == SQLITE_DONE ? finished : stepped;
}

int SqliteConnection::finish(SqliteStatement& statement, std::string_view sql) {
    const int code = statement.resultCode();
    lastResultCode_ = code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
    // One that failed is prepared afresh next time.
    if (lastResultCode_ == SQLITE_OK) kept_.giveBack(sql, statement.release());
    return lastResultCode_;
}

void SqliteConnection::close() {
    if (!connection_) return;
    kept_.clear();
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
}

SqliteStatement SqliteConnection::prepare(std::string_view sql, const Values& values) {
    ++statementCount_;
    sqlite3_stmt* kept = kept_.take(sql);
    SqliteStatement statement = kept ? SqliteStatement(kept) : SqliteStatement(connection_, sql);
    statement.bindAll(values);
    return statement;
}

int SqliteConnection::execute(std::string_view sql, const Values& values) {
    if (!connection_) return lastResultCode_ = SQLITE_MISUSE;
    SqliteStatement statement = prepare(sql, values);
    while (statement.step()) {}
    return finish(statement, sql);
}

void SqliteConnection::forEachRow(std::string_view sql, const Values& values,
                                  const std::function<void(const Record&)>& onRow) {
    if (!connection_) {
        lastResultCode_ = SQLITE_MISUSE;
        return;
    }
    SqliteStatement statement = prepare(sql, values);
    while (statement.step()) onRow(statement.currentRow());
    finish(statement, sql);
}

std::vector<Record> SqliteConnection::rows(std::string_view sql, const Values& values) {
    std::vector<Record> result;
    forEachRow(sql, values, [&](const Record& row) { result.push_back(row); });
    return result;
}

std::optional<Record> SqliteConnection::firstRow(std::string_view sql, const Values& values) {
    if (!connection_) {
        lastResultCode_ = SQLITE_MISUSE;
        return std::nullopt;
    }
    SqliteStatement statement = prepare(sql, values);
    std::optional<Record> row;
    if (statement.step()) row = statement.currentRow();
    finish(statement, sql);
    return row;
}

} // namespace vorpido
