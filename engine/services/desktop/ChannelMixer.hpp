#pragma once
// Sixteen channels of sounds already in the device's format (signed 16-bit
// samples at its rate and channel count), mixed into each buffer the device
// asks for: every playing channel is added at the volume (0..128) and the sum
// clipped, with SDL's own SDL_MixAudioFormat, as SDL_mixer mixes. The time is
// passed in (SDL's milliseconds), so delayed stops and pauses can be checked
// on plain buffers. Channels count from 1; 0 stands for all of them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

class ChannelMixer {
public:
    static constexpr int channelCount = 16;
    static constexpr int maxVolume = 128;

    // Plays `sound` on `channel`, or on the lowest one not playing when 0,
    // over whatever it played; `loops` more times after the first, for ever
    // when -1. Returns the channel, or 0 when none is free, the channel is
    // not one of ours or the sound is empty. The sound must outlive its play.
    int play(std::span<const std::int16_t> sound, int channel, int loops);
    void halt(int channel);
    // Halts the channel at the first mix after `delayMs` from `nowMs`; the
    // time it spends paused meanwhile does not count.
    void expire(int channel, std::uint64_t delayMs, std::uint64_t nowMs);
    void pause(int channel, std::uint64_t nowMs);
    void resume(int channel, std::uint64_t nowMs);
    // A paused channel is still playing, as SDL_mixer counts it.
    bool isPlaying(int channel) const;
    bool isPaused(int channel) const;
    void setVolume(int volume);

    // Fills `out` (the device's interleaved samples) with silence and every
    // playing channel that is not paused.
    void mix(std::span<std::int16_t> out, std::uint64_t nowMs);

private:
    struct Channel {
        std::span<const std::int16_t> sound; // empty when the channel plays nothing
        std::size_t position = 0;
        int loopsLeft = 0;
        std::optional<std::uint64_t> pausedAt;
        std::optional<std::uint64_t> expiresAt;
    };

    static bool isOurs(int channel) { return channel >= 1 && channel <= channelCount; }
    void mixChannel(Channel& channel, std::span<std::int16_t> out) const;
    // The channels `channel` stands for: itself, or all of them for 0.
    std::span<Channel> chosen(int channel);

    std::array<Channel, channelCount> channels_{};
    int volume_ = maxVolume;
};

} // namespace engine
