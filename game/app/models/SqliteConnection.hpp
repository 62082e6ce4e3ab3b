#pragma once
// The open database file, closed when it goes out of scope. Counts the
// statements it runs and the transactions it commits, so tests and
// benchmarks can prove what a path writes. The statements it ran last are
// kept prepared for their next run.
#include "game/app/models/SqliteStatement.hpp"
#include "game/app/models/StatementCache.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vorpido {

class SqliteConnection {
public:
    using Values = std::vector<nlohmann::json>;

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens (creating when absent) the file; returns the SQLite result code.
    int open(const std::filesystem::path& file);
    // Opens an existing file for reading only, as a snapshot that needs no
    // journal beside it (for a folder or disk that takes no writes).
    int openSnapshot(const std::filesystem::path& file);
    // Opens an existing file for reading only; unlike a snapshot it sees
    // what a journal beside it holds.
    int openReadOnly(const std::filesystem::path& file);
    // Reads a file that no one writes meanwhile, leaving nothing beside it:
    // through its write-ahead log when it has one, else as a snapshot.
    int openToCopy(const std::filesystem::path& file);
    // A database held in memory, from the bytes of a database file.
    int openBytes(std::string_view bytes);
    // A new, empty database held in memory.
    int openInMemory();
    bool isOpen() const { return connection_ != nullptr; }
    void close();

    // Runs one statement to its end; returns SQLITE_OK or the failing result
    // code. A closed connection runs nothing.
    int execute(std::string_view sql, const Values& values = {});
    void forEachRow(std::string_view sql, const Values& values, const std::function<void(const Record&)>& onRow);
    std::vector<Record> rows(std::string_view sql, const Values& values = {});
    std::optional<Record> firstRow(std::string_view sql, const Values& values = {});

    // The result code of the last statement run (SQLITE_OK after one that
    // ended well), the OS error behind it, and the rows it changed.
    int lastResultCode() const { return lastResultCode_; }
    int lastSystemError() const;
    int changes() const;

    // Copies the whole database, as one consistent snapshot, over the one
    // open on `destination`; returns the SQLite result code.
    int copyInto(SqliteConnection& destination);

    std::uint64_t statementCount() const { return statementCount_; }
    std::uint64_t commitCount() const { return commitCount_; }

private:
    SqliteStatement prepare(std::string_view sql, const Values& values);

    // Ends a run: keeps its result code and, after a good run, the statement.
    int finish(SqliteStatement& statement, std::string_view sql);
    int opened(int code);

    sqlite3* connection_ = nullptr;
    StatementCache kept_;
    std::uint64_t statementCount_ = 0;
    std::uint64_t commitCount_ = 0;
    int lastResultCode_ = 0;
};

} // namespace vorpido
