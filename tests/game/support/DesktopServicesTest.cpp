// The support modules over the real desktop services: the game network's own
// leaderboard screen and downloads from a local HTTP server.
#include "engine/services/desktop/CurlHttp.hpp"
#include "engine/services/desktop/DesktopGameNetwork.hpp"
#include "game/config/keys.hpp"
#include "game/support/Device.hpp"
#include "game/support/NetworkImage.hpp"
#include "game/support/gnHelper.hpp"
#include "tests/game/FixturePicture.hpp"
#include "tests/game/TestGame.hpp"
#include "tests/game/support/LoopbackHttpServer.hpp"

#include <gtest/gtest.h>
#include <thread>

namespace vorpido {
namespace {

// Walks the tree depth first and appends to `texts` without clearing it. The kind is checked
// before each cast, as static_cast does not check it.
void collectTexts(const engine::Group& group, std::vector<std::string>& texts) {
    for (const auto& child : group.children()) {
        if (child->kind() == engine::DisplayKind::Text) texts.push_back(static_cast<engine::Text&>(*child).text());
        if (child->kind() == engine::DisplayKind::Group) collectTexts(static_cast<engine::Group&>(*child), texts);
    }
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(DesktopLeaderboards, TheBoardsCarryTheGamesTitlesAndTheBestScore) {
    testing::TestGame test;
    auto& runtime = test.runtime();
    runtime.services().gameNetwork = std::make_unique<engine::DesktopGameNetwork>(
        runtime.mainQueue(), runtime.scheduler(), runtime.trace(), runtime.directories().documents, runtime.display(),
        runtime.platformKeys());
    GnHelper& gnHelper = test.game().gnHelper();
    gnHelper.init();
    const auto& boards = test.game().keys().GAMENETWORK.at(test.game().device().platformName).LEADERBOARD;
    gnHelper.setHighScore(boards.MOSTCOIN, 1200);
    gnHelper.setHighScore(boards.MOSTCOIN, 900);
    test.advance(100);
    gnHelper.show("leaderboards");

    std::vector<std::string> texts;
    collectTexts(runtime.display().systemLayer(), texts);
    EXPECT_TRUE(contains(texts, "Most Food"));
    EXPECT_TRUE(contains(texts, "Highest Food/s x10"));
    EXPECT_TRUE(contains(texts, "Total Food"));
    EXPECT_TRUE(contains(texts, "1,200")) << "the best, not the last";
}

class NetworkImageOverHttp : public ::testing::Test {
protected:
    // `parent` is made from the display of `test`, so `test` has to be declared first and is
    // destroyed last.
    testing::TestGame test;
    testing::LoopbackHttpServer server{{{"/picture", {200, testing::fixturePicture()}}}};
    engine::GroupPtr parent = test.runtime().display().newGroup(&test.runtime().display().stage());

    void SetUp() override {
        auto& runtime = test.runtime();
        // Replaces the HTTP service before a test asks for a picture.
        runtime.services().http = std::make_unique<engine::CurlHttp>(runtime.mainQueue(), runtime.trace(), "vorpido");
    }
    // Runs frames until `group` gets a child or five seconds of real time pass.
    void waitForPicture(const engine::GroupPtr& group) {
        // The transfer needs real time, while advance() only runs the game's frames, so each round
        // does both. A timeout is not reported here: callers check the number of children
        // themselves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (group->numChildren() == 0 && std::chrono::steady_clock::now() < deadline) {
            test.advance(20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(NetworkImageOverHttp, AHostileNameIsWrittenInsideTheCachesOnly) {
    // Joined as it stands, this name would land two directories above the caches. In the file name
    // expected below, the two leading dots and both slashes are underscores; the second pair of
    // dots remains, but without a slash it names no directory.
    test.game().networkImage().newImage(parent, server.url("/picture"), "../../outside.png", 5, 6, 50, 50);
    waitForPicture(parent);
    const auto caches = test.runtime().directories().caches;
    ASSERT_EQ(parent->numChildren(), 1u);
    EXPECT_TRUE(std::filesystem::exists(caches / "___.._outside.png"));
    EXPECT_FALSE(std::filesystem::exists(caches.parent_path() / "outside.png"));
    EXPECT_FALSE(std::filesystem::exists(caches.parent_path().parent_path() / "outside.png"));
    for (const auto& entry : std::filesystem::directory_iterator(caches)) EXPECT_EQ(entry.path().parent_path(), caches);
}

TEST_F(NetworkImageOverHttp, ANotFoundAnswerShowsNothingAndLeavesNoFile) {
    test.game().networkImage().newImage(parent, server.url("/missing"), "gone.png", 0, 0, 10, 10);
    // Transfers run one after another, so once a later picture arrives the 404 was answered.
    auto witness = test.runtime().display().newGroup(&test.runtime().display().stage());
    test.game().networkImage().newImage(witness, server.url("/picture"), "witness.png", 0, 0, 10, 10);
    waitForPicture(witness);
    // Without this stop, a server that never answered would let the checks below pass for the
    // wrong reason.
    ASSERT_EQ(witness->numChildren(), 1u);
    EXPECT_EQ(parent->numChildren(), 0u);
    EXPECT_FALSE(std::filesystem::exists(test.runtime().directories().caches / "gone.png"));
}

} // namespace
} // namespace vorpido
