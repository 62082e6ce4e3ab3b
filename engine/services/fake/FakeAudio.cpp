/*
 * Does the bookkeeping of an audio mixer without any sound. Loading gives a path a handle, play()
 * puts a handle on a channel, and the other channel calls change or read that entry. An entry in
 * channels_ means the channel is taken, even while paused, until stop() or finish() removes it.
 */
#include "engine/services/fake/FakeAudio.hpp"

namespace engine::fake {

AudioHandle FakeAudio::load(const std::string& path, bool isStream) {
    calls.push_back((isStream ? "load stream " : "load sound ") + path);
    // The attempt is already logged; 0 marks the failure, and play() refuses it because real
    // handles start at 1.
    if (missingFiles.count(path)) return 0;
    // Unique because nothing is removed from loaded_: after two loads the next handle is 3.
    // Loading the same path again gives another handle.
    const AudioHandle handle = static_cast<AudioHandle>(loaded_.size()) + 1;
    loaded_[handle] = {path, isStream};
    return handle;
}

AudioHandle FakeAudio::loadSound(const std::string& path) { return load(path, false); }
AudioHandle FakeAudio::loadStream(const std::string& path) { return load(path, true); }

// Returns the lowest channel without an entry, or 0 when all are taken.
int FakeAudio::freeChannel() const {
    for (int channel = 1; channel <= channelCount; ++channel)
        if (!channels_.count(channel)) return channel;
    return 0;
}

int FakeAudio::play(AudioHandle handle, const PlayOptions& options) {
    const auto found = loaded_.find(handle);
    if (found == loaded_.end()) return 0;
    const Loaded& sound = found->second;
    // Logged before a channel is chosen, so a play that finds no room still shows in the log,
    // while one with an unknown handle does not.
    record(sound.isStream ? traceline::stream(sound.path) : traceline::sound(sound.path));
    // A channel asked for by number is taken over even if busy, and starts unpaused. Number 17 is
    // refused below, as is the 0 of a full set.
    const int channel = options.channel > 0 ? options.channel : freeChannel();
    if (channel < 1 || channel > channelCount) return 0;
    channels_[channel] = {handle};
    return channel;
}

// Channel 0 means every channel, as on the desktop.
template <class Fn>
void FakeAudio::forChannels(int channel, Fn fn) {
    for (auto it = channels_.begin(); it != channels_.end();) {
        // Moves on before fn runs, because stop() erases the current entry and that would
        // invalidate the loop's iterator.
        auto current = it++;
        if (channel == 0 || current->first == channel) fn(current);
    }
}

void FakeAudio::stop(int channel, double delayMs) {
    calls.push_back("audio stop " + std::to_string(channel) + ' ' + traceNumber(delayMs));
    // The delay appears in the log only; the channel is free at once.
    forChannels(channel, [this](auto it) { channels_.erase(it); });
}

void FakeAudio::pause(int channel) {
    calls.push_back("audio pause " + std::to_string(channel));
    forChannels(channel, [](auto it) { it->second.paused = true; });
}

void FakeAudio::resume(int channel) {
    calls.push_back("audio resume " + std::to_string(channel));
    forChannels(channel, [](auto it) { it->second.paused = false; });
}

bool FakeAudio::isChannelPlaying(int channel) const {
    const auto it = channels_.find(channel);
    return it != channels_.end() && !it->second.paused;
}

bool FakeAudio::isChannelPaused(int channel) const {
    const auto it = channels_.find(channel);
    return it != channels_.end() && it->second.paused;
}

void FakeAudio::setMasterVolume(double volume) {
    volume_ = volume;
    record(traceline::volume(volume));
}

std::string FakeAudio::pathOn(int channel) const {
    const auto it = channels_.find(channel);
    return it == channels_.end() ? std::string{} : loaded_.at(it->second.handle).path;
}

} // namespace engine::fake
