/*
 * Checks that the desktop microblog accepts a post without sending it as an authorised user: the
 * request goes into the trace, and a failure comes back through the main queue.
 */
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
        // A failed EXPECT does not end the test, so a missing answer becomes a default one here
        // instead of an empty optional being read.
        return answer.value_or(Answer{});
    }

    std::ostringstream traced;
    Trace trace;
    MainQueue queue;
};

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
    // Comparing the whole text also proves that neither the consumer key nor its secret reaches
    // the trace.
    EXPECT_EQ(traced.str(), "microblog configure\nmicroblog post I fed 1,200 food! https://example.test\n");
}

} // namespace
} // namespace engine
