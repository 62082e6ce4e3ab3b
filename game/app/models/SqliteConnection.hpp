#pragma once
// The open database file, closed when it goes out of scope. Counts the
// statements it runs, so tests and benchmarks can prove a path issues none.
#include "game/app/models/SqliteStatement.hpp"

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
    bool isOpen() const { return connection_ != nullptr; }
    void close();

    // Runs one statement to its end; returns SQLITE_OK or the failing result
    // code. A closed connection runs nothing.
    int execute(std::string_view sql, const Values& values = {});
    void forEachRow(std::string_view sql, const Values& values, const std::function<void(const Record&)>& onRow);
    std::vector<Record> rows(std::string_view sql, const Values& values = {});
    std::optional<Record> firstRow(std::string_view sql, const Values& values = {});

    std::uint64_t statementCount() const { return statementCount_; }

private:
    SqliteStatement prepare(std::string_view sql, const Values& values);

    sqlite3* connection_ = nullptr;
    std::uint64_t statementCount_ = 0;
};

} // namespace vorpido
