#include "engine/services/desktop/SoundDecoding.hpp"

#include "engine/CaseName.hpp"

#include "SoundFixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {
namespace {

constexpr std::size_t kRoomy = 32 << 20;
const char* const kGameSounds[] = {"click", "click2", "buy", "fever", "premium"};

std::size_t framesOf(const DecodedSound& sound, int channels) { return sound.samples.size() / channels; }

// The shipped files are 44.1 kHz mono: a stereo device hears each sample on
// both sides, another rate as many frames as its rate asks.
TEST(SoundDecoding, TheGamesSoundsComeInTheDevicesRateAndChannels) {
    for (const char* name : kGameSounds) {
        SCOPED_TRACE(name);
        const std::string file = testing::gameSound(name);
        const DecodedSound mono = decodeSound(file, {44100, 1}, kRoomy);
        ASSERT_EQ(mono.problem, "");
        ASSERT_GT(mono.samples.size(), 1000u);
        EXPECT_TRUE(std::any_of(mono.samples.begin(), mono.samples.end(), [](auto s) { return std::abs(s) > 1000; }));

        const DecodedSound stereo = decodeSound(file, {44100, 2}, kRoomy);
        ASSERT_EQ(stereo.samples.size(), 2 * mono.samples.size());
        // SDL converts through floats, which may move a sample by one.
        bool bothSides = true;
        for (std::size_t i = 0; i < mono.samples.size(); ++i)
            bothSides = bothSides && stereo.samples[2 * i] == stereo.samples[2 * i + 1] &&
                        std::abs(stereo.samples[2 * i] - mono.samples[i]) <= 1;
        EXPECT_TRUE(bothSides);

        for (const SoundFormat format : {SoundFormat{48000, 2}, SoundFormat{22050, 1}, SoundFormat{44100, 6}}) {
            const DecodedSound other = decodeSound(file, format, kRoomy);
            ASSERT_EQ(other.problem, "") << format.rate << " Hz";
            EXPECT_EQ(other.samples.size() % format.channels, 0u);
            const double expected = static_cast<double>(mono.samples.size()) * format.rate / 44100;
            EXPECT_NEAR(static_cast<double>(framesOf(other, format.channels)), expected, expected / 100)
                << format.rate << " Hz, " << format.channels << " channels";
        }
    }
}

TEST(SoundDecoding, AWavFileIsConvertedToo) {
    const DecodedSound second = decodeSound(testing::silentWav(8000, 8000), {44100, 2}, kRoomy);
    ASSERT_EQ(second.problem, "");
    EXPECT_NEAR(static_cast<double>(framesOf(second, 2)), 44100, 441);
    EXPECT_TRUE(std::all_of(second.samples.begin(), second.samples.end(), [](auto s) { return s == 0; }))
        << "8-bit silence is 0x80";
}

// Decoding stops at the bound, so a long or hostile file never takes more.
TEST(SoundDecoding, AllowsASoundUpToItsBoundAndNoMore) {
    const std::string file = testing::gameSound("fever");
    const std::size_t bytes = decodeSound(file, {44100, 2}, kRoomy).samples.size() * sizeof(std::int16_t);
    EXPECT_EQ(decodeSound(file, {44100, 2}, bytes).samples.size() * sizeof(std::int16_t), bytes);
    const DecodedSound over = decodeSound(file, {44100, 2}, bytes - 2);
    EXPECT_TRUE(over.samples.empty());
    EXPECT_NE(over.problem.find("a sound may take once decoded"), std::string::npos) << over.problem;
}

TEST(SoundDecoding, AFileCutShortKeepsWhatCameBeforeTheCut) {
    const std::string file = testing::gameSound("fever");
    const std::size_t whole = decodeSound(file, {44100, 1}, kRoomy).samples.size();
    const DecodedSound half = decodeSound(file.substr(0, file.size() / 2), {44100, 1}, kRoomy);
    EXPECT_EQ(half.problem, "");
    EXPECT_GT(half.samples.size(), whole / 3);
    EXPECT_LT(half.samples.size(), whole * 2 / 3);
}

struct Unplayable {
    const char* what;
    std::string bytes;
};

void PrintTo(const Unplayable& given, std::ostream* out) { *out << given.what; }

class UnplayableBytes : public ::testing::TestWithParam<Unplayable> {};

TEST_P(UnplayableBytes, DecodeToNothingWithAReason) {
    const DecodedSound sound = decodeSound(GetParam().bytes, {44100, 2}, kRoomy);
    EXPECT_TRUE(sound.samples.empty());
    EXPECT_NE(sound.problem, "");
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableBytes,
                         ::testing::Values(Unplayable{"empty", ""}, Unplayable{"text", std::string(5000, 'a')},
                                           Unplayable{"zeros", std::string(5000, '\0')},
                                           Unplayable{"a wav header only", testing::silentWav().substr(0, 44)},
                                           Unplayable{"a wav of no samples", testing::silentWav(8000, 0)},
                                           Unplayable{"a wav that says it has no channels",
                                                      [] {
                                                          std::string wav = testing::silentWav();
                                                          wav[22] = 0;
                                                          return wav;
                                                      }()},
                                           Unplayable{"a wav whose samples say they run past its end",
                                                      [] {
                                                          std::string wav = testing::silentWav();
                                                          wav[43] = '\x7f';
                                                          return wav;
                                                      }()},
                                           Unplayable{"a wav too short to leave a frame at the rate of the device",
                                                      testing::silentWav(20000000, 8)},
                                           Unplayable{"an mp3 frame header alone",
                                                      testing::gameSound("click").substr(0, 4)}),
                         testing::CaseName());

} // namespace
} // namespace engine
