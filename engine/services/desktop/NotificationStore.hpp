#pragma once
// The local notifications a desktop game has scheduled, kept in a small JSON
// file in the documents directory so they outlive the run. The file is
// written whole through a temporary file and a rename, so a crash leaves the
// old list or the new one, never half of either.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct StoredNotification {
    int id = 0;
    int64_t fireAt = 0; // calendar seconds
    std::string alert;
    std::string customData; // JSON text
    int badge = 0;
};

class NotificationStore {
public:
    explicit NotificationStore(std::filesystem::path file) : file_(std::move(file)) {}

    // A missing file is an empty list, and so is one that cannot be read
    // (malformed, too big, not a file), which is kept aside first, or, when
    // it cannot be moved, never written over. Entries of the wrong shape are
    // left out.
    std::vector<StoredNotification> load();
    // False when the file could not be written; the old file then stays.
    bool save(const std::vector<StoredNotification>& notifications) const;

private:
    std::filesystem::path file_;
    bool keepsOffFile_ = false; // an unread file that could not be kept aside
};

} // namespace engine
