#include "game/support/Audio.hpp"
#include "engine/services/fake/FakeAudio.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

constexpr const char* kMusic = "app/assets/vorp/audios/bgm.mp3";
constexpr const char* kClick = "app/assets/vorp/audios/click.mp3";

class AudioTest : public ::testing::Test {
protected:
    testing::TestGame test;
    // Both references are bound from `test`, and members are initialised in declaration order, so
    // `test` must stay above them.
    Audio& audio = test.game().audio();
    engine::fake::FakeAudio& fake = *test.audio;

    std::size_t callsStartingWith(const std::string& prefix) const {
        std::size_t count = 0;
        for (const auto& call : fake.calls) count += call.rfind(prefix, 0) == 0;
        return count;
    }
};

TEST_F(AudioTest, EmptyPathsRaiseTheirErrors) {
    try {
        audio.playStream("");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "[Audio playStream] streamFilePath is not specified.");
    }
    try {
        audio.playSound("");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "[Audio playSound] soundFilePath is not specified.");
    }
}

TEST_F(AudioTest, AStreamPlayingOnItsChannelIsNotStartedAgain) {
    audio.playStream(kMusic);
    audio.playStream(kMusic);
    EXPECT_EQ(callsStartingWith("stream "), 1u);
    EXPECT_EQ(fake.pathOn(1), kMusic);
    fake.finish(1);
    audio.playStream(kMusic);
    EXPECT_EQ(callsStartingWith("stream "), 2u) << "played again once it ended";
}

TEST_F(AudioTest, AGivenChannelBecomesTheStreamChannel) {
    audio.playStream(kMusic, {.channel = 3});
    EXPECT_EQ(audio.streamChannel(), 3);
    EXPECT_TRUE(fake.isChannelPlaying(3));
    audio.pauseStream();
    EXPECT_TRUE(fake.isChannelPaused(3));
    audio.resumeStream();
    EXPECT_FALSE(fake.isChannelPaused(3));
    audio.stopStream();
    EXPECT_FALSE(fake.isChannelPlaying(3));
}

TEST_F(AudioTest, EachFileIsLoadedOnce) {
    for (int i = 0; i < 3; ++i) audio.playSound(kClick);
    audio.playStream(kMusic);
    // Ends the stream first, since a second playStream() on a busy channel is ignored and would
    // prove nothing about loading.
    fake.finish(1);
    audio.playStream(kMusic);
    EXPECT_EQ(callsStartingWith("sound "), 3u);
    EXPECT_EQ(callsStartingWith("load sound "), 1u);
    EXPECT_EQ(callsStartingWith("load stream "), 1u);
}

TEST_F(AudioTest, MuteTogglesTheMasterVolume) {
    audio.toggleMute();
    EXPECT_TRUE(audio.isMuted());
    EXPECT_EQ(fake.masterVolume(), 0);
    audio.toggleMute();
    EXPECT_FALSE(audio.isMuted());
    EXPECT_EQ(fake.masterVolume(), 1);
}

} // namespace
} // namespace vorpido
