#include "engine/services/desktop/ChannelMixer.hpp"

#include <SDL_audio.h>

#include <algorithm>

namespace engine {

std::span<ChannelMixer::Channel> ChannelMixer::chosen(int channel) {
    if (channel == 0) return channels_;
    if (!isOurs(channel)) return {};
    return std::span(channels_).subspan(static_cast<std::size_t>(channel - 1), 1);
}

int ChannelMixer::play(std::span<const std::int16_t> sound, int channel, int loops) {
    if (sound.empty() || (channel != 0 && !isOurs(channel))) return 0;
    for (int free = 1; channel == 0 && free <= channelCount; ++free)
        if (!isPlaying(free)) channel = free;
    if (channel == 0) return 0;
    channels_[channel - 1] = {sound, 0, loops, std::nullopt, std::nullopt};
    return channel;
}

void ChannelMixer::halt(int channel) {
    for (Channel& each : chosen(channel)) each = {};
}

void ChannelMixer::expire(int channel, std::uint64_t delayMs, std::uint64_t nowMs) {
    for (Channel& each : chosen(channel))
        if (!each.sound.empty()) each.expiresAt = nowMs + delayMs;
}

void ChannelMixer::pause(int channel, std::uint64_t nowMs) {
    for (Channel& each : chosen(channel))
        if (!each.sound.empty() && !each.pausedAt) each.pausedAt = nowMs;
}

void ChannelMixer::resume(int channel, std::uint64_t nowMs) {
    for (Channel& each : chosen(channel)) {
        if (!each.pausedAt) continue;
        if (each.expiresAt) *each.expiresAt += nowMs - *each.pausedAt;
        each.pausedAt.reset();
    }
}

bool ChannelMixer::isPlaying(int channel) const { return isOurs(channel) && !channels_[channel - 1].sound.empty(); }

bool ChannelMixer::isPaused(int channel) const { return isPlaying(channel) && channels_[channel - 1].pausedAt; }

void ChannelMixer::setVolume(int volume) { volume_ = std::clamp(volume, 0, maxVolume); }

void ChannelMixer::mix(std::span<std::int16_t> out, std::uint64_t nowMs) {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    for (Channel& channel : channels_) {
        if (channel.sound.empty() || channel.pausedAt) continue;
        if (channel.expiresAt && nowMs > *channel.expiresAt) channel = {};
        else mixChannel(channel, out);
    }
}

void ChannelMixer::mixChannel(Channel& channel, std::span<std::int16_t> out) const {
    std::size_t filled = 0;
    while (!channel.sound.empty() && filled < out.size()) {
        const std::size_t count = std::min(channel.sound.size() - channel.position, out.size() - filled);
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data() + filled),
                           reinterpret_cast<const Uint8*>(channel.sound.data() + channel.position), AUDIO_S16SYS,
                           static_cast<Uint32>(count * sizeof(std::int16_t)), volume_);
        filled += count;
        channel.position += count;
        if (channel.position < channel.sound.size()) continue;
        if (channel.loopsLeft == 0) {
            channel = {};
            continue;
        }
        if (channel.loopsLeft > 0) --channel.loopsLeft;
        channel.position = 0;
    }
}

} // namespace engine
