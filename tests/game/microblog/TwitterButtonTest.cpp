// The game screen's microblog button in the running game.
#include "engine/services/fake/FakeMicroblog.hpp"
#include "engine/services/fake/FakeSharePopup.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "game/app/helpers/facebookHelper.hpp"
#include "game/config/keys.hpp"
#include "tests/game/scene/StartedGame.hpp"

#include <gtest/gtest.h>

namespace vorpido::testing {
namespace {

TEST(TwitterButton, OnIosSharesTheShareMessageAndShowsDoneOnlyOnceSent) {
    StartedGame started({.device = "iphone5"});
    engine::fake::FakeSharePopup& popup = *started.test.sharePopup;
    popup.replies.queue(engine::ShareResult::Cancelled);
    started.tap(*started.view().twitterBtn());
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].message, started.game().facebookHelper().generateMessage());
    EXPECT_EQ(popup.shown[0].url, started.game().keys().SHARELINK.URL);
    EXPECT_EQ(started.doneTexts(), 0);

    started.tap(*started.view().twitterBtn());
    EXPECT_EQ(started.doneTexts(), 1);
}

TEST(TwitterButton, OnAndroidPostsMessageSpaceLinkThroughTheClient) {
    StartedGame started({.device = "android-tall"});
    started.test.system->canOpen = [](const std::string& url) { return !url.starts_with("twitter:"); };
    started.tap(*started.view().twitterBtn());
    ASSERT_EQ(started.test.microblog->requests.size(), 1u);
    EXPECT_EQ(started.test.microblog->requests[0].params.at(0).second,
              started.game().facebookHelper().generateMessage() + ' ' + started.game().keys().SHARELINK.URL);
    EXPECT_EQ(started.test.runtime().alerts().frontTitle(), "Success");
    EXPECT_EQ(started.doneTexts(), 0);
}

} // namespace
} // namespace vorpido::testing
