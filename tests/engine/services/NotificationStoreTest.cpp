#include "engine/services/desktop/NotificationStore.hpp"

#include "ScratchDirectory.hpp"
#include "tests/OddFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Written over, a list that could not be read would be lost: it is kept
// aside first, with one line, or, where it cannot be moved, left as it is
// and never written.
TEST(NotificationStoreTest, AnUnreadableListIsKeptAsideBeforeANewOneIsWritten) {
    const auto spoilers = oddfiles::allAnd(
        {{"not JSON", "not json"}, {"not a list", R"({"id": 1})"}, {"too big", "[" + std::string(2 << 20, ' ') + "]"}});
    const StoredNotification comeBack{1, 1'700'000'060, "Come back", "{}", 0};
    for (const auto& spoiler : spoilers) {
        SCOPED_TRACE(spoiler.name);
        testing::ScratchDirectory dir;
        const fs::path file = dir / "documents" / "notifications.json";
        fs::create_directories(file.parent_path());
        spoiler.make(file);
        std::error_code unreachable;
        const fs::file_type made = fs::symlink_status(file, unreachable).type();
        ::testing::internal::CaptureStderr();
        NotificationStore store(file);
        EXPECT_TRUE(store.load().empty());
        store.save({comeBack});
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        if (!fs::is_directory(file.parent_path(), unreachable)) continue; // nothing there can be touched
        EXPECT_EQ(oddfiles::keptAside(file), std::vector<fs::file_type>{made});
        const auto stored = NotificationStore(file).load();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].alert, "Come back");
    }
}

} // namespace
} // namespace engine
