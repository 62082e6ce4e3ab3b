#include "engine/services/desktop/ChannelMixer.hpp"

#include "engine/CaseName.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace engine {
namespace {

using Samples = std::vector<std::int16_t>;

const Samples kRamp{1000, 2000, 3000, -4000};
const Samples kLoud{30000, -30000, 20000, -20000};

// Something done to the mixer at `atMs`, then one buffer of heard.size()
// samples mixed at that time.
struct Step {
    std::uint64_t atMs = 0;
    std::function<void(ChannelMixer&, std::uint64_t nowMs)> act;
    Samples heard;
};

struct MixCase {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> playingAfter; // the channels still playing after the last step
};

void PrintTo(const MixCase& given, std::ostream* out) { *out << given.what; }

auto playing(const Samples& sound, int channel, int loops) {
    return [&sound, channel, loops](ChannelMixer& mixer, std::uint64_t) {
        EXPECT_EQ(mixer.play(sound, channel, loops), channel);
    };
}

auto atVolume(int volume, int channel) {
    return [volume, channel](ChannelMixer& mixer, std::uint64_t) {
        mixer.setVolume(volume);
        mixer.play(kRamp, channel, 0);
    };
}

// A loop on channel 1 told to stop after `delayMs`.
auto loopingFor(std::uint64_t delayMs) {
    return [delayMs](ChannelMixer& mixer, std::uint64_t now) {
        mixer.play(kRamp, 1, -1);
        mixer.expire(1, delayMs, now);
    };
}

class MixCases : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixCases, HearWhatSdlMixerMixes) {
    ChannelMixer mixer;
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        if (step.act) step.act(mixer, step.atMs);
        Samples heard(step.heard.size(), 12345); // whatever the device's buffer held
        mixer.mix(heard, step.atMs);
        EXPECT_EQ(heard, step.heard) << "step " << i;
    }
    std::vector<int> playingAfter;
    for (int channel = 1; channel <= ChannelMixer::channelCount; ++channel)
        if (mixer.isPlaying(channel)) playingAfter.push_back(channel);
    EXPECT_EQ(playingAfter, GetParam().playingAfter);
}

const MixCase kMixCases[] = {
    {"a play is heard once then silence",
     {{0, playing(kRamp, 1, 0), {1000, 2000, 3000, -4000, 0, 0}}, {23, {}, {0, 0}}},
     {}},
    {"the volume scales every sample", {{0, atVolume(64, 3), {500, 1000, 1500, -2000}}}, {}},
    {"a silent play still ends on time", {{0, atVolume(0, 1), {0, 0, 0, 0, 0}}}, {}},
    {"volumes past the scale are held to it", {{0, atVolume(500, 1), {1000, 2000, 3000, -4000}}}, {}},
    // SDL clips after each channel it adds, so the order shows.
    {"channels add up and clip",
     {{0,
       [](ChannelMixer& mixer, std::uint64_t) {
           mixer.play(kLoud, 1, 0);
           mixer.play(kLoud, 2, 0);
           mixer.play(kRamp, 3, 0);
       },
       {32767, -30768, 32767, -32768, 0}}},
     {}},
    {"one loop plays it twice across buffers",
     {{0, playing(kRamp, 1, 1), {1000, 2000, 3000, -4000, 1000, 2000}}, {23, {}, {3000, -4000, 0, 0}}},
     {}},
    {"a loop for ever goes on",
     {{0, playing(kRamp, 2, -1), {1000, 2000, 3000, -4000, 1000, 2000}},
      {23, {}, {3000, -4000, 1000, 2000, 3000, -4000, 1000}}},
     {2}},
    {"a play over a busy channel replaces it",
     {{0, playing(kLoud, 1, -1), {30000}}, {23, playing(kRamp, 1, 0), {1000, 2000, 3000, -4000, 0}}},
     {}},
    {"a pause holds the place until resumed",
     {{0, playing(kRamp, 1, 0), {1000, 2000}},
      {23, [](ChannelMixer& mixer, std::uint64_t now) { mixer.pause(1, now); }, {0, 0, 0}},
      {46, [](ChannelMixer& mixer, std::uint64_t now) { mixer.resume(1, now); }, {3000, -4000, 0}}},
     {}},
    {"a pause of every channel",
     {{0,
       [](ChannelMixer& mixer, std::uint64_t now) {
           mixer.play(kRamp, 1, -1);
           mixer.play(kRamp, 9, -1);
           mixer.pause(0, now);
       },
       {0, 0}},
      {23, [](ChannelMixer& mixer, std::uint64_t now) { mixer.resume(9, now); }, {1000, 2000}}},
     {1, 9}},
    {"a halt of every channel",
     {{0, playing(kRamp, 1, -1), {1000}},
      {23,
       [](ChannelMixer& mixer, std::uint64_t) {
           mixer.play(kLoud, 16, 0);
           mixer.halt(0);
       },
       {0, 0}}},
     {}},
    {"a stop after a delay ends it at the first mix past the delay",
     {{0, loopingFor(50), {1000}}, {50, {}, {2000}}, {51, {}, {0, 0}}},
     {}},
    {"time paused does not count toward a delayed stop",
     {{0, loopingFor(50), {1000}},
      {10, [](ChannelMixer& mixer, std::uint64_t now) { mixer.pause(1, now); }, {0}},
      {110, [](ChannelMixer& mixer, std::uint64_t now) { mixer.resume(1, now); }, {2000}},
      {150, {}, {3000}},
      {151, {}, {0}}},
     {}},
    {"a new play forgets the delayed stop of the last",
     {{0,
       [](ChannelMixer& mixer, std::uint64_t now) {
           mixer.play(kRamp, 1, -1);
           mixer.expire(1, 10, now);
           mixer.play(kRamp, 1, -1);
       },
       {1000}},
      {100, {}, {2000}}},
     {1}},
};

INSTANTIATE_TEST_SUITE_P(Plays, MixCases, ::testing::ValuesIn(kMixCases), testing::CaseName());

TEST(ChannelMixer, PlaysOnTheLowestFreeChannelAndRefusesWhatItCannotPlay) {
    ChannelMixer mixer;
    EXPECT_EQ(mixer.play(kRamp, 2, 0), 2);
    EXPECT_EQ(mixer.play(kRamp, 0, 0), 1);
    EXPECT_EQ(mixer.play(kRamp, 0, 0), 3);
    mixer.pause(3, 0);
    EXPECT_EQ(mixer.play(kRamp, 0, 0), 4) << "a paused channel is not free";
    for (int channel = 5; channel <= ChannelMixer::channelCount; ++channel) mixer.play(kRamp, channel, -1);
    EXPECT_EQ(mixer.play(kRamp, 0, 0), 0) << "all sixteen busy";
    mixer.halt(7);
    EXPECT_EQ(mixer.play(kRamp, 0, 0), 7);

    for (int channel : {-1, 17}) EXPECT_EQ(mixer.play(kRamp, channel, 0), 0) << channel;
    mixer.halt(5);
    EXPECT_EQ(mixer.play({}, 5, -1), 0) << "an empty sound would loop for ever in one buffer";
    EXPECT_FALSE(mixer.isPlaying(5));
    for (int channel : {-1, 0, 17}) {
        EXPECT_FALSE(mixer.isPlaying(channel)) << channel;
        EXPECT_FALSE(mixer.isPaused(channel)) << channel;
    }
    EXPECT_TRUE(mixer.isPaused(3));
    mixer.play(kRamp, 3, 0);
    EXPECT_FALSE(mixer.isPaused(3)) << "a new play starts unpaused";
}

} // namespace
} // namespace engine
