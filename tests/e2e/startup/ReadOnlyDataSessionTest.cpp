// A session of the built game on a data folder that cannot be written and
// has no cache or temporary folder in it: the game plays on without them.
#include "tests/e2e/game/ScriptedSession.hpp"
#include "tests/game/models/SmallDisk.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(ReadOnlyDataSessionTest, WithoutItsCacheFolderTheGamePlaysOn) {
    Player player;
    std::filesystem::create_directories(player.dataDir());
    const auto disk = SmallDisk::mount(player.dataDir(), 4096);
    if (!disk) GTEST_SKIP() << "this machine cannot mount a small disk";
    ASSERT_EQ(player.play("advance 100\nexit\n").status, 0);
    std::filesystem::remove_all(player.dataDir() / "cache");
    std::filesystem::remove_all(player.dataDir() / "tmp");
    disk->readOnly(true);

    const SessionOutput out = player.play("tap giantObject\nadvance 6000\nstate\n");
    disk->readOnly(false);
    ASSERT_EQ(out.status, 0) << (out.errors.empty() ? "" : out.errors.front());
    EXPECT_EQ(out.states().size(), 1u);
    EXPECT_THAT(out.errors, Contains(HasSubstr("cache: Read-only file system; playing on without it")));
    EXPECT_THAT(out.errors, Contains(HasSubstr("tmp: Read-only file system; using a private temporary folder")));
}

} // namespace
} // namespace vorpido::testing
