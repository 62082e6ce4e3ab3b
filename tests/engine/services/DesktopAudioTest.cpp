#include "engine/services/desktop/DesktopAudio.hpp"
#include "engine/services/TraceLines.hpp"

#include "engine/CaseName.hpp"
#include "engine/services/desktop/SoundDecoding.hpp"

#include "ScratchDirectory.hpp"
#include "SoundFixtures.hpp"

#include <gtest/gtest.h>

#include <SDL_timer.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <sstream>

namespace engine {
namespace {

class DesktopAudioTest : public ::testing::TestWithParam<DesktopAudio::Output> {
protected:
    DesktopAudioTest() {
        std::filesystem::create_directories(scratch / "audios");
        testing::writeFile(scratch / "audios" / "click.wav", testing::silentWav());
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
    // Zero is what a failed load returns, so playing such a handle must be harmless. Unknown
    // handles start nothing and, as the empty trace shows, are not traced.
    EXPECT_EQ(audio.play(0, {}), 0);
    EXPECT_EQ(audio.play(12345, {}), 0);
    EXPECT_EQ(traced.str(), "");
}

TEST_P(DesktopAudioTest, PlaysOnChannelsOneToSixteenAndTracesEachPlay) {
    if (GetParam() == Output::Device && !audio.hasDevice()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    const AudioHandle click = audio.loadSound("audios/click.wav");
    ASSERT_NE(click, 0);
    // Loading the same path again gives the same handle.
    EXPECT_EQ(audio.loadSound("audios/click.wav"), click) << "loaded twice";
    const AudioHandle music = audio.loadStream("audios/click.wav");
    ASSERT_NE(music, 0);

    const int any = audio.play(click, {});
    EXPECT_GE(any, 1);
    EXPECT_LE(any, DesktopAudio::channelCount);
    // The first number is the channel asked for. The second is -1 wherever these tests expect the
    // channel to be still playing afterwards.
    EXPECT_EQ(audio.play(music, {16, -1}), 16);
    EXPECT_EQ(audio.play(click, {17, 0}), 0);
    EXPECT_EQ(audio.play(click, {-1, 0}), 0);
    EXPECT_TRUE(audio.isChannelPlaying(16));
    // Loads are not traced but plays are, even the two refused for channels 17 and -1: four plays
    // of a valid handle give four lines.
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
        // The delay is far longer than the test runs, so the channel must still be playing on the
        // next line.
        audio.stop(3, 60000);
        EXPECT_TRUE(audio.isChannelPlaying(3)) << "a delayed stop halted at once";
    }
    // A zero delay stops at once, even with the delayed stop above still pending, and leaves the
    // channel neither playing nor paused.
    audio.stop(3, 0);
    EXPECT_FALSE(audio.isChannelPlaying(3));
    EXPECT_FALSE(audio.isChannelPaused(3));
}

// A delay that rounds to no millisecond once stopped nothing at all.
TEST_P(DesktopAudioTest, AStopDelayedUnderHalfAMillisecondEndsThePlayNow) {
    if (GetParam() == Output::Device && !audio.hasDevice()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    ASSERT_EQ(audio.play(audio.loadSound("audios/click.wav"), {5, -1}), 5);
    audio.stop(5, 0.4);
    EXPECT_FALSE(audio.isChannelPlaying(5));
}

TEST_P(DesktopAudioTest, MasterVolumeIsKeptWithinZeroToOneAndTraced) {
    // Pairs of the volume given and the volume kept: 3 becomes 1 and -1 becomes 0. The trace shows
    // the kept value.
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
    testing::writeFile(scratch / "audios" / "click.wav", testing::silentWav());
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
    const testing::ScopedVariable driver("SDL_AUDIODRIVER", "alsa");
    const std::string said = testing::standardErrorOf([&] {
        Trace trace;
        DesktopAudio audio{scratch.path(), trace};
    });
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

struct UnplayableFile {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* said; // a part of the player's line
};

void PrintTo(const UnplayableFile& given, std::ostream* out) { *out << given.what; }

const UnplayableFile kUnplayableFiles[] = {
    {"missing", [](const std::filesystem::path&) {}, ""},
    {"text", [](const auto& file) { testing::writeFile(file, "a note, not a sound\n"); }, "no MP3 audio in it"},
    {"empty", [](const auto& file) { testing::writeFile(file, ""); }, "no"},
    {"a wav header only", [](const auto& file) { testing::writeFile(file, testing::silentWav().substr(0, 20)); }, ""},
    {"the header of the first frame only",
     [](const auto& file) { testing::writeFile(file, testing::gameSound("click").substr(0, 8)); }, "no"},
    {"too big a file",
     [](const auto& file) {
         testing::writeFile(file, testing::gameSound("click"));
         std::filesystem::resize_file(file, DesktopAudio::maxFileBytes + 1);
     },
     "too large"},
    {"a directory", [](const auto& file) { std::filesystem::create_directories(file); }, ""},
};

class UnplayableFiles : public ::testing::TestWithParam<UnplayableFile> {};

// A file the device cannot play loads as 0, and the player reads one line
// naming it, once however often it is asked for.
TEST_P(UnplayableFiles, LoadAsZeroWithOneLineNamingThem) {
    testing::ScratchDirectory scratch;
    const std::filesystem::path file = scratch / "sound.mp3";
    GetParam().make(file);
    Trace trace;
    DesktopAudio audio{scratch.path(), trace};
    if (!audio.hasDevice()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    const std::string said = testing::standardErrorOf([&] {
        EXPECT_EQ(audio.loadSound("sound.mp3"), 0);
        EXPECT_EQ(audio.loadSound("sound.mp3"), 0);
    });
    EXPECT_EQ(said.rfind("audio: cannot load: ", 0), 0u) << said;
    EXPECT_NE(said.find("sound.mp3"), std::string::npos) << said;
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableFiles, ::testing::ValuesIn(kUnplayableFiles), testing::CaseName());

// SDL's disk driver writes what the device would play to a file: the sound
// is there whole, at the master volume, and silence around it.
TEST(DesktopAudioOnDisk, PlaysTheDecodedSoundAtTheMasterVolume) {
    testing::ScratchDirectory scratch;
    const std::filesystem::path heard = scratch / "heard.raw";
    const testing::ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    const testing::ScopedVariable output("SDL_DISKAUDIOFILE", heard.string());
    testing::writeFile(scratch / "click.mp3", testing::gameSound("click"));
    {
        Trace trace;
        DesktopAudio audio{scratch.path(), trace};
        ASSERT_TRUE(audio.hasDevice());
        audio.setMasterVolume(0.5);
        const int channel = audio.play(audio.loadSound("click.mp3"), {});
        ASSERT_NE(channel, 0);
        for (int waited = 0; audio.isChannelPlaying(channel) && waited < 5000; waited += 10) SDL_Delay(10);
        EXPECT_FALSE(audio.isChannelPlaying(channel));
        SDL_Delay(100); // a buffer of silence after it
    }
    const std::string bytes = testing::readWhole(heard);
    std::vector<std::int16_t> played(bytes.size() / 2);
    std::memcpy(played.data(), bytes.data(), played.size() * 2);
    std::vector<std::int16_t> expected =
        decodeSound(testing::gameSound("click"), {44100, 2}, DesktopAudio::maxDecodedBytes).samples;
    for (std::int16_t& sample : expected) sample = static_cast<std::int16_t>(sample * 64 / 128);

    const auto audible = [](std::int16_t sample) { return sample != 0; };
    const auto start = std::find_if(played.begin(), played.end(), audible);
    const auto from = std::find_if(expected.begin(), expected.end(), audible);
    ASSERT_NE(from, expected.end());
    ASSERT_GE(played.end() - start, expected.end() - from) << "the sound was cut short";
    EXPECT_TRUE(std::equal(from, expected.end(), start));
    EXPECT_TRUE(std::none_of(start + (expected.end() - from), played.end(), audible)) << "more than the sound";
}

} // namespace
} // namespace engine
