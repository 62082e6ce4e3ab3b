#pragma once
// The one gateway to data.db: opens it at start-up, closes it on the exit
// event, and offers the models table creation from the save format, inserts,
// update texts, reads and checked writes; no one else holds the connection.
// A start writes in one transaction, and so does each 5-second save, all of
// it or nothing. A save that cannot be written is told to the player once; a
// save out of reach is never replaced, and reached again while the game
// plays on; another program's file, or a newer version's save, is never
// written.
#include "engine/core/ListenerList.hpp"
#include "engine/core/Subscription.hpp"
#include "game/app/models/SqliteConnection.hpp"
#include "game/app/models/databaseFile.hpp"
#include "game/app/models/saveSchema.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace vorpido {

class DbModel {
public:
    explicit DbModel(engine::Runtime& runtime) : runtime_(runtime) {}
    DbModel(const DbModel&) = delete;
    DbModel& operator=(const DbModel&) = delete;

    // Opens fileName in the documents directory and checks it against the
    // save format. A damaged file is kept aside and a fresh database started;
    // a file out of reach is left as it is and tried again every few seconds;
    // another program's file, or a newer version's save, is left as it is for
    // the run. The player is told each time. A save is backed up once a day
    // of play and at the first start of a version. What the models write
    // while they start goes into one transaction, until finishStart().
    void init(const std::string& fileName);
    // Commits what the start wrote: the whole save, on a first launch.
    void finishStart();

    // Creates the table, when it is missing, and then only inserts seedRows.
    void createTable(const saveSchema::Table& table, const std::vector<Record>& seedRows = {});
    // One statement per row; a row whose key is stored already is skipped.
    void insertRows(const std::string& tableName, const std::vector<Record>& rows);
    // For the game's own values only: texts are quoted with inner quotes doubled.
    static std::string getUpdateRowCmd(const std::string& tableName, const Record& row, const std::string& whereClause);
    std::vector<Record> getList(const std::string& query, const std::vector<std::string>& booleanColumns = {});
    std::optional<Record> getRow(const std::string& query, const std::vector<std::string>& booleanColumns = {});
    // A read whose values are bound to ?1, ?2, ...
    std::optional<Record> getBoundRow(std::string_view query, const SqliteConnection::Values& values);

    // A statement that saves progress: true when it ran and changed a row
    // (or, with Rows::MayBeNone, ran at all); otherwise the player is told
    // (once) that progress cannot be saved.
    enum class Rows { AtLeastOne, MayBeNone };
    bool write(std::string_view sql, const SqliteConnection::Values& values = {}, Rows rows = Rows::AtLeastOne);
    // Runs `steps` (writes) in one transaction; all of them reach the file or none.
    bool writeTogether(const std::function<bool()>& steps);
    // Tells the player, once a run, why progress cannot be saved.
    void tellCannotSave(const std::string& problem);
    // Something the save depends on failed to start: for the rest of the run
    // the file is only read, never written, and the player is told why.
    void keepAsItIs(const std::string& problem);

    // A part of the 5-second save. Every part's `write` runs in one
    // transaction, in the order added; each returns what to do once the
    // transaction has reached the file (nothing is done when it has not).
    using SaveStep = std::function<std::function<void()>()>;
    engine::Subscription everySave(SaveStep write);

    // Saves that must reach the file when the game is suspended and before
    // it closes on the exit event.
    void whenLeaving(std::function<void()> save);
    // Loads to run again when a save that was out of reach, or read as a
    // snapshot, is reached: each model merges what it gathered meanwhile.
    void whenReached(std::function<void()> reload);
    // False while the save is out of reach or read-only.
    bool isWritable() const { return writable_; }
    // Lets go of the file at once, without saving, as a killed game would.
    void abandon();

    const std::filesystem::path& file() const { return file_; }
    // What the connection has run and committed, for tests and benchmarks.
    std::uint64_t statementCount() const { return db_.statementCount(); }
    std::uint64_t commitCount() const { return db_.commitCount(); }

private:
    void keepUnreadableFile();
    void backUpWhenDue();
    void keepTryingToReach();
    void leave(bool closing);
    void tellOnce(const std::string& problem, const std::string& message);
    void openForReadingOnly();
    void saveTogether();
    void leaveAsItIs(const databaseFile::Opened& opened);
    void beginStart();
    void tellNeverWritten(const std::string& title, const std::string& problem, const std::string& message);

    engine::Runtime& runtime_;
    SqliteConnection db_;
    std::filesystem::path file_;
    std::vector<std::function<void()>> whenLeaving_;
    std::vector<std::function<void()>> whenReached_;
    bool writable_ = false;
    bool told_ = false;
    bool keptAsItIs_ = false;
    bool starting_ = false;          // the start's transaction is open
    std::uint64_t failedWrites_ = 0; // so a save knows one of its parts failed
    engine::ListenerList<std::function<void()>()> saveSteps_;
    engine::Subscription saveTimer_;
    engine::Subscription reachTimer_;
    engine::Subscription backupTimer_;
    engine::Subscription systemListener_;
};

} // namespace vorpido
