#pragma once
// One running game per data folder: an advisory lock on a file in it, held
// while this object lives. The system drops the lock when the process dies,
// so a killed game never blocks the next start; a child process never
// inherits it.
#include <filesystem>

namespace engine {

class DataFolderLock {
public:
    // Tries to take the lock on `file`, creating it when absent.
    explicit DataFolderLock(const std::filesystem::path& file);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // True when another process holds it. A lock file that cannot be made (a
    // folder that takes no writes) holds nothing back: the game then finds
    // the folder read-only itself.
    bool isTakenByAnother() const { return takenByAnother_; }

private:
    int descriptor_ = -1;
    bool takenByAnother_ = false;
};

} // namespace engine
