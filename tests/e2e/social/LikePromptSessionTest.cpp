// Scripted sessions of the like prompt: the app link fails on a desktop and
// the web page opens; an answered prompt stays answered across runs.
#include "tests/e2e/game/ScriptedSession.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

const std::string kAsk = "advance 100\nsocial askForLike\nstate\n";

TEST(LikePromptSession, OkOpensTheWebPageAndNeitherButtonAsksAgainAfterARestart) {
    for (const char* button : {"1", "2"}) {
        Player player;
        const SessionOutput first = player.play(kAsk + "alert " + button + "\nstate\n");
        ASSERT_EQ(first.status, 0);
        ASSERT_EQ(first.states().size(), 2u);
        EXPECT_EQ(first.states()[0]["alert"], "Like Us");
        EXPECT_EQ(first.states()[1]["alert"], nullptr);
        const bool ok = std::string(button) == "1";
        EXPECT_EQ(first.has("url fb://profile/713186091390996 failed"), ok) << button;
        EXPECT_EQ(first.has("url https://www.facebook.com/vorpido1 opened"), ok) << button;

        const SessionOutput second = player.play(kAsk);
        ASSERT_EQ(second.states().size(), 1u);
        EXPECT_EQ(second.states()[0]["alert"], nullptr) << button;
    }
}

TEST(LikePromptSession, ADismissedPromptComesBackNextRun) {
    Player player;
    player.play(kAsk + "alert dismiss\n");
    const SessionOutput second = player.play(kAsk);
    ASSERT_EQ(second.states().size(), 1u);
    EXPECT_EQ(second.states()[0]["alert"], "Like Us");
}

} // namespace
} // namespace vorpido::testing
