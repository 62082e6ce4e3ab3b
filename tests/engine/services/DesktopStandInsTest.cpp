#include "engine/services/desktop/DesktopAds.hpp"
#include "engine/services/desktop/DesktopMicroblog.hpp"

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
