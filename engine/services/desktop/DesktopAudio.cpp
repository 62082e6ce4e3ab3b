#include "engine/services/desktop/DesktopAudio.hpp"

#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/MixerLibrary.hpp"
#include "engine/services/desktop/SoundLibraryErrors.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine {

namespace {

// Our channels count from 1; SDL_mixer's from 0, with -1 for all of them.
int mixerChannel(int channel) { return channel - 1; }

bool isValidChannel(int channel) { return channel >= 1 && channel <= DesktopAudio::channelCount; }

} // namespace

DesktopAudio::DesktopAudio(std::filesystem::path resources, Trace& trace, Output output)
    : resources_(std::move(resources)), trace_(trace), silent_(output == Output::Silent) {
    if (silent_) return;
    if (!loadMixer()) {
        warnOnce("no audio library", mixerLoadError());
        return;
    }
    silenceSoundLibraryErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnOnce("no audio subsystem", SDL_GetError());
        return;
    }
    mixer().Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warnOnce("no audio device", SDL_GetError());
        mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    deviceOpen_ = true;
    mixer().AllocateChannels(channelCount);
}

DesktopAudio::~DesktopAudio() {
    if (!deviceOpen_) return;
    mixer().HaltChannel(-1);
    for (auto& [handle, sound] : loaded_) mixer().FreeChunk(sound.chunk);
    mixer().CloseAudio();
    mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::warnOnce(const std::string& what, const std::string& subject) {
    if (warned_.insert(what + subject).second) std::cerr << "audio: " << what << ": " << subject << '\n';
}

AudioHandle DesktopAudio::load(const std::string& path, bool isStream) {
    if (!canPlay()) return 0;
    for (const auto& [handle, sound] : loaded_)
        if (sound.path == path && sound.isStream == isStream) return handle;
    const std::filesystem::path given(path);
    const std::filesystem::path file = given.is_absolute() ? given : resources_ / given;
    std::error_code error;
    Mix_Chunk* chunk = silent_ ? nullptr : mixer().LoadWAV(file.string().c_str());
    if (silent_ ? !std::filesystem::is_regular_file(file, error) : !chunk) {
        warnOnce("cannot load", path);
        return 0;
    }
    const AudioHandle handle = static_cast<AudioHandle>(loaded_.size()) + 1;
    loaded_[handle] = {path, isStream, chunk};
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
    const int requested = options.channel == 0 ? -1 : mixerChannel(options.channel);
    const int used = mixer().PlayChannel(requested, sound.chunk, options.loops);
    return used < 0 ? 0 : used + 1;
}

int DesktopAudio::playSilently(const PlayOptions& options) {
    int channel = options.channel;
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
    if (!deviceOpen_ || (channel != 0 && !isValidChannel(channel))) return;
    const int target = channel == 0 ? -1 : mixerChannel(channel);
    if (delayMs > 0) mixer().ExpireChannel(target, static_cast<int>(std::lround(delayMs)));
    else mixer().HaltChannel(target);
}

void DesktopAudio::pauseSilently(int channel, bool paused) {
    for (auto& [playing, isPaused] : silentLoops_)
        if (channel == 0 || channel == playing) isPaused = paused;
}

void DesktopAudio::pause(int channel) {
    if (silent_) pauseSilently(channel, true);
    if (deviceOpen_ && (channel == 0 || isValidChannel(channel)))
        mixer().Pause(channel == 0 ? -1 : mixerChannel(channel));
}

void DesktopAudio::resume(int channel) {
    if (silent_) pauseSilently(channel, false);
    if (deviceOpen_ && (channel == 0 || isValidChannel(channel)))
        mixer().Resume(channel == 0 ? -1 : mixerChannel(channel));
}

bool DesktopAudio::isChannelPlaying(int channel) const {
    if (silent_) return silentLoops_.contains(channel) && !silentLoops_.at(channel);
    return deviceOpen_ && isValidChannel(channel) && mixer().Playing(mixerChannel(channel)) &&
           !mixer().Paused(mixerChannel(channel));
}

bool DesktopAudio::isChannelPaused(int channel) const {
    if (silent_) return silentLoops_.contains(channel) && silentLoops_.at(channel);
    return deviceOpen_ && isValidChannel(channel) && mixer().Playing(mixerChannel(channel)) &&
           mixer().Paused(mixerChannel(channel));
}

void DesktopAudio::setMasterVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    traceline::volume(volume_).printTo(trace_);
    if (deviceOpen_) mixer().Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

} // namespace engine
