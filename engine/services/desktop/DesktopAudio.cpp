#include "engine/services/desktop/DesktopAudio.hpp"

#include "engine/core/SmallFiles.hpp"
#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/SoundDecoding.hpp"
#include "engine/services/desktop/SoundLibraryErrors.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine {

namespace {

bool isValidChannel(int channel) { return channel >= 1 && channel <= DesktopAudio::channelCount; }

// The device's thread mixes under this lock, so it never sees a channel half changed.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

} // namespace

DesktopAudio::DesktopAudio(std::filesystem::path resources, Trace& trace, Output output)
    : resources_(std::move(resources)), trace_(trace), silent_(output == Output::Silent) {
    if (!silent_) openDevice();
}

void DesktopAudio::openDevice() {
    silenceSoundLibraryErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnOnce("no audio subsystem", SDL_GetError());
        return;
    }
    // 44.1 kHz stereo in buffers of 1024 frames, or the rate and channels the
    // device has: the sounds are converted to whatever it takes.
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        warnOnce("no audio device", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    format_ = {got.freq, got.channels};
    SDL_PauseAudioDevice(device_, 0);
}

DesktopAudio::~DesktopAudio() {
    if (!hasDevice()) return;
    SDL_CloseAudioDevice(device_); // its thread ends here, before the sounds go
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::fill(void* audio, Uint8* stream, int length) {
    auto& self = *static_cast<DesktopAudio*>(audio);
    self.mixer_.mix({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t)},
                    SDL_GetTicks64());
}

void DesktopAudio::warnOnce(const std::string& what, const std::string& subject) {
    // The insert succeeds only for a new pair of message and subject, so a missing file asked for
    // repeatedly is reported once.
    if (warned_.insert(what + subject).second) std::cerr << "audio: " << what << ": " << subject << '\n';
}

bool DesktopAudio::readSamples(const std::filesystem::path& file, const std::string& path,
                               std::vector<std::int16_t>& samples) {
    if (silent_) {
        // Nothing is decoded for silence; the file only has to be there.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return true;
        warnOnce("cannot load", path);
        return false;
    }
    const FileRead read = readRegularFile(file, maxFileBytes);
    if (read.outcome != FileRead::Outcome::Read) {
        warnOnce("cannot load", read.outcome == FileRead::Outcome::Missing ? path : read.problem);
        return false;
    }
    DecodedSound sound = decodeSound(read.contents, format_, maxDecodedBytes);
    if (!sound.problem.empty()) {
        warnOnce("cannot load", path + ": " + sound.problem);
        return false;
    }
    samples = std::move(sound.samples);
    return true;
}

AudioHandle DesktopAudio::load(const std::string& path, bool isStream) {
    if (!canPlay()) return 0;
    for (const auto& [handle, sound] : loaded_)
        if (sound.path == path && sound.isStream == isStream) return handle;
    const std::filesystem::path given(path);
    const std::filesystem::path file = given.is_absolute() ? given : resources_ / given;
    std::vector<std::int16_t> samples;
    if (!readSamples(file, path, samples)) return 0;
    const AudioHandle handle = static_cast<AudioHandle>(loaded_.size()) + 1;
    loaded_[handle] = {path, isStream, std::move(samples)};
    return handle;
}

AudioHandle DesktopAudio::loadSound(const std::string& path) { return load(path, false); }
AudioHandle DesktopAudio::loadStream(const std::string& path) { return load(path, true); }

int DesktopAudio::play(AudioHandle handle, const PlayOptions& options) {
    const auto found = loaded_.find(handle);
    if (found == loaded_.end()) return 0;
    const Loaded& sound = found->second;
    (sound.isStream ? traceline::stream(sound.path) : traceline::sound(sound.path)).printTo(trace_);
    if (options.channel != 0 && !isValidChannel(options.channel)) return 0;
    if (silent_) return playSilently(options);
    const DeviceLock lock(device_);
    return mixer_.play(sound.samples, options.channel, options.loops);
}

int DesktopAudio::playSilently(const PlayOptions& options) {
    int channel = options.channel;
    // Only looping plays occupy a channel. With loops on 1 and 2, a play on channel 0 gets 3; a
    // play without loops gets a number but reserves nothing.
    for (int free = 1; channel == 0 && free <= channelCount; ++free)
        if (!silentLoops_.contains(free)) channel = free;
    if (channel == 0) return 0;
    if (options.loops != 0) silentLoops_[channel] = false;
    return channel;
}

void DesktopAudio::stop(int channel, double delayMs) {
    if (silent_) {
        // Nothing is heard to fade out: a later stop ends the play now.
        if (channel == 0) silentLoops_.clear();
        silentLoops_.erase(channel);
        return;
    }
    if (!hasDevice() || (channel != 0 && !isValidChannel(channel))) return;
    // A delay under half a millisecond is no delay: it ends the play now.
    const long long delay = delayMs > 0 ? std::llround(delayMs) : 0;
    const DeviceLock lock(device_);
    if (delay > 0) mixer_.expire(channel, static_cast<std::uint64_t>(delay), SDL_GetTicks64());
    else mixer_.halt(channel);
}

void DesktopAudio::pauseSilently(int channel, bool paused) {
    for (auto& [playing, isPaused] : silentLoops_)
        if (channel == 0 || channel == playing) isPaused = paused;
}

void DesktopAudio::pause(int channel) {
    if (silent_) pauseSilently(channel, true);
    if (!hasDevice()) return;
    const DeviceLock lock(device_);
    mixer_.pause(channel, SDL_GetTicks64());
}

void DesktopAudio::resume(int channel) {
    if (silent_) pauseSilently(channel, false);
    if (!hasDevice()) return;
    const DeviceLock lock(device_);
    mixer_.resume(channel, SDL_GetTicks64());
}

bool DesktopAudio::isChannelPlaying(int channel) const {
    if (silent_) return silentLoops_.contains(channel) && !silentLoops_.at(channel);
    if (!hasDevice()) return false;
    const DeviceLock lock(device_);
    return mixer_.isPlaying(channel) && !mixer_.isPaused(channel);
}

bool DesktopAudio::isChannelPaused(int channel) const {
    if (silent_) return silentLoops_.contains(channel) && silentLoops_.at(channel);
    if (!hasDevice()) return false;
    const DeviceLock lock(device_);
    return mixer_.isPaused(channel);
}

void DesktopAudio::setMasterVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    traceline::volume(volume_).printTo(trace_);
    if (!hasDevice()) return;
    const DeviceLock lock(device_);
    mixer_.setVolume(static_cast<int>(std::lround(volume_ * ChannelMixer::maxVolume)));
}

} // namespace engine
