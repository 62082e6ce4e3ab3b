#include "engine/services/desktop/DesktopAds.hpp"
#include "engine/services/desktop/DesktopMicroblog.hpp"
#include "engine/services/desktop/DesktopSocialSdk.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace engine {
namespace {

// The stand-ins answer on the next frame, never inside the call.
class DesktopStandInsTest : public ::testing::Test {
protected:
    DesktopStandInsTest() { trace.setOutput(&traced); }

    template <class Answer>
    Answer deliveredAfterDrain(const std::optional<Answer>& answer)
    {
        EXPECT_FALSE(answer) << "answered inside the call";
        queue.drain();
        EXPECT_TRUE(answer) << "never answered";
        return answer.value_or(Answer{});
    }

    std::ostringstream traced;
    Trace trace;
    MainQueue queue;
};

TEST_F(DesktopStandInsTest, SocialLoginRequestsAndDialogsFailWithAMessage)
{
    DesktopSocialSdk social(queue, trace);
    std::vector<SocialEvent> events;
    social.login("123456789012345", [&](const SocialEvent& e) { events.push_back(e); }, {"basic_info", "user_friends"});
    social.request("me/friends", "GET", {{"access_token", "never traced"}});
    social.showDialog("apprequests", {{"to", "1,2"}});
    EXPECT_TRUE(events.empty());
    queue.drain();

    const std::vector<SocialEventPhase> phases{SocialEventPhase::LoginFailed, SocialEventPhase::Request,
                                               SocialEventPhase::Dialog};
    ASSERT_EQ(events.size(), phases.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].phase, phases[i]);
        EXPECT_TRUE(events[i].isError);
        EXPECT_FALSE(events[i].didComplete);
        EXPECT_EQ(events[i].errorMessage, DesktopSocialSdk::notConfigured);
    }
    EXPECT_EQ(traced.str(), "social login basic_info,user_friends\nsocial request GET me/friends\n"
                            "social dialog apprequests\n");
}

TEST_F(DesktopStandInsTest, AdsShowNothingAndReportNoFill)
{
    DesktopAds ads(queue, trace);
    std::optional<AdEvent> fullscreen, link, init;
    ads.init("admob", "publisher-id", [&](const AdEvent& e) { init = e; });
    ads.showBanner("admob", 0, 474);
    ads.showFullscreen("chartboost", [&](const AdEvent& e) { fullscreen = e; });
    ads.requestAdLink("revmob", [&](const AdEvent& e) { link = e; });
    ads.hide("admob");

    const AdEvent noFill = deliveredAfterDrain(fullscreen);
    EXPECT_EQ(noFill.network, "chartboost");
    EXPECT_EQ(noFill.phase, "failed");
    EXPECT_TRUE(noFill.isError);
    EXPECT_EQ(link->phase, "failed");
    EXPECT_TRUE(init->isError);
    EXPECT_EQ(traced.str(), "ad init admob\nad banner admob 0 474\nad fullscreen chartboost\nad link revmob\n"
                            "ad hide admob\n");
}

TEST_F(DesktopStandInsTest, MicroblogIsNeverAuthorisedAndKeepsNoSecret)
{
    DesktopMicroblog microblog(queue, trace);
    microblog.configure("consumerkey", "consumersecret");
    EXPECT_FALSE(microblog.isAuthorised());
    std::optional<MicroblogAnswer> posted;
    microblog.postStatus("I fed 1,200 food! https://example.test", [&](const MicroblogAnswer& a) { posted = a; });
    const MicroblogAnswer answer = deliveredAfterDrain(posted);
    EXPECT_TRUE(answer.isError);
    EXPECT_EQ(answer.phase, "failed");
    EXPECT_FALSE(microblog.isAuthorised());
    EXPECT_EQ(traced.str(), "microblog configure\nmicroblog post I fed 1,200 food! https://example.test\n");
}

} // namespace
} // namespace engine
