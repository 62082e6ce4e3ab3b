#include "engine/services/desktop/DesktopAudio.hpp"
#include "engine/services/TraceLines.hpp"

#include "ScratchDirectory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

// A second of 8-bit mono silence at 8 kHz.
void writeSilentWav(const std::filesystem::path& file) {
    const std::uint32_t rate = 8000, samples = 8000;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples);
    out << "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate); // bytes per second
    u16(1);    // block align
    u16(8);    // bits per sample
    out << "data";
    u32(samples);
    out << std::string(samples, '\x80');
}

class DesktopAudioTest : public ::testing::TestWithParam<DesktopAudio::Output> {
protected:
    DesktopAudioTest() {
        std::filesystem::create_directories(scratch / "audios");
        writeSilentWav(scratch / "audios" / "click.wav");
        trace.setOutput(&traced);
    }

    testing::ScratchDirectory scratch;
    std::ostringstream traced;
    Trace trace;
    DesktopAudio audio{scratch.path(), trace, GetParam()};
};

using Output = DesktopAudio::Output;

TEST_P(DesktopAudioTest, MissingFilesLoadAsZeroAndPlayNothing) {
    EXPECT_EQ(audio.loadSound("audios/none.mp3"), 0);
    EXPECT_EQ(audio.loadStream("audios/none.mp3"), 0);
    EXPECT_EQ(audio.play(0, {}), 0);
    EXPECT_EQ(audio.play(12345, {}), 0);
    EXPECT_EQ(traced.str(), "");
}

TEST_P(DesktopAudioTest, PlaysOnChannelsOneToSixteenAndTracesEachPlay) {
    if (GetParam() == Output::Device && !audio.hasDevice()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    const AudioHandle click = audio.loadSound("audios/click.wav");
    ASSERT_NE(click, 0);
    EXPECT_EQ(audio.loadSound("audios/click.wav"), click) << "loaded twice";
    const AudioHandle music = audio.loadStream("audios/click.wav");
    ASSERT_NE(music, 0);

    const int any = audio.play(click, {});
    EXPECT_GE(any, 1);
    EXPECT_LE(any, DesktopAudio::channelCount);
    EXPECT_EQ(audio.play(music, {16, -1}), 16);
    EXPECT_EQ(audio.play(click, {17, 0}), 0);
    EXPECT_EQ(audio.play(click, {-1, 0}), 0);
    EXPECT_TRUE(audio.isChannelPlaying(16));
    EXPECT_EQ(traced.str(), "sound audios/click.wav\nstream audios/click.wav\nsound audios/click.wav\n"
                            "sound audios/click.wav\n");
}

TEST_P(DesktopAudioTest, PausesResumesAndStopsNowOrLater) {
    if (GetParam() == Output::Device && !audio.hasDevice()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    const AudioHandle loop = audio.loadSound("audios/click.wav");
    ASSERT_EQ(audio.play(loop, {3, -1}), 3);
    audio.pause(3);
    EXPECT_TRUE(audio.isChannelPaused(3));
    EXPECT_FALSE(audio.isChannelPlaying(3));
    audio.resume(3);
    EXPECT_TRUE(audio.isChannelPlaying(3));

    if (GetParam() == Output::Device) {
        audio.stop(3, 60000);
        EXPECT_TRUE(audio.isChannelPlaying(3)) << "a delayed stop halted at once";
    }
    audio.stop(3, 0);
    EXPECT_FALSE(audio.isChannelPlaying(3));
    EXPECT_FALSE(audio.isChannelPaused(3));
}

TEST_P(DesktopAudioTest, MasterVolumeIsKeptWithinZeroToOneAndTraced) {
    const std::vector<std::pair<double, double>> cases{{0.5, 0.5}, {0, 0}, {1, 1}, {3, 1}, {-1, 0}};
    for (const auto& [given, kept] : cases) {
        traced.str({});
        audio.setMasterVolume(given);
        EXPECT_EQ(audio.masterVolume(), kept);
        EXPECT_EQ(traced.str(), "volume " + traceNumber(kept) + "\n");
    }
}

TEST(SilentDesktopAudio, OpensNoDeviceAndEndsDelayedStopsAtOnce) {
    testing::ScratchDirectory scratch;
    std::filesystem::create_directories(scratch / "audios");
    writeSilentWav(scratch / "audios" / "click.wav");
    Trace trace;
    DesktopAudio audio{scratch.path(), trace, DesktopAudio::Output::Silent};
    EXPECT_FALSE(audio.hasDevice());
    ASSERT_EQ(audio.play(audio.loadStream("audios/click.wav"), {2, -1}), 2);
    audio.stop(2, 60000);
    EXPECT_FALSE(audio.isChannelPlaying(2));
    EXPECT_EQ(audio.play(audio.loadSound("audios/click.wav"), {}), 1) << "a one-shot play holds no channel";
    EXPECT_EQ(audio.play(audio.loadSound("audios/click.wav"), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Outputs, DesktopAudioTest, ::testing::Values(Output::Device, Output::Silent),
                         [](const auto& info) { return info.param == Output::Device ? "device" : "silent"; });

// Whatever ALSA finds (on a machine without a sound card it finds none), the
// player reads at most the audio service's own line, never ALSA's.
TEST(DesktopAudioOnAlsa, WritesNoLineOfTheSoundLibrarysOwn) {
    testing::ScratchDirectory scratch;
    const std::filesystem::path written = scratch / "stderr";
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    const std::string before = chosen ? chosen : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    const int file = open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    {
        Trace trace;
        DesktopAudio audio{scratch.path(), trace};
    }
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    close(file);
    if (chosen) setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(written);
    const std::string said{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
} // namespace engine
