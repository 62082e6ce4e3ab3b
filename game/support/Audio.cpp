#include "game/support/Audio.hpp"

#include "engine/runtime/Runtime.hpp"

#include <stdexcept>

namespace vorpido {

Audio::Audio(engine::Runtime& runtime) : runtime_(runtime) {}

engine::AudioService& Audio::service() { return *runtime_.services().audio; }

// The member pointer chooses between loadStream and loadSound, so both caches share this code. The
// loader runs just when the path is not in the cache yet.
engine::AudioHandle Audio::cached(std::map<std::string, engine::AudioHandle>& cache, const std::string& path,
                                  engine::AudioHandle (engine::AudioService::*load)(const std::string&)) {
    auto entry = cache.find(path);
    if (entry == cache.end()) entry = cache.emplace(path, (service().*load)(path)).first;
    return entry->second;
}

void Audio::toggleMute() {
    muted_ = !muted_;
    // Only the master volume changes, so music and effects keep running while muted.
    service().setMasterVolume(muted_ ? 0 : 1);
}

void Audio::playStream(const std::string& path, engine::PlayOptions options) {
    if (path.empty()) throw std::runtime_error("[Audio playStream] streamFilePath is not specified.");
    const engine::AudioHandle stream = cached(streams_, path, &engine::AudioService::loadStream);
    // Channel 0 stands for none given. If the remembered channel is 1 and the options name 3, then
    // 3 is remembered, even when it is busy and nothing starts.
    if (options.channel == 0) options.channel = streamChannel_;
    else streamChannel_ = options.channel;
    if (!service().isChannelPlaying(streamChannel_)) service().play(stream, options);
}

void Audio::stopStream(double delayMs) {
    if (service().isChannelPlaying(streamChannel_)) service().stop(streamChannel_, delayMs);
}

void Audio::pauseStream() {
    if (service().isChannelPlaying(streamChannel_)) service().pause(streamChannel_);
}

void Audio::resumeStream() {
    if (service().isChannelPaused(streamChannel_)) service().resume(streamChannel_);
}

void Audio::playSound(const std::string& path, const engine::PlayOptions& options) {
    if (path.empty()) throw std::runtime_error("[Audio playSound] soundFilePath is not specified.");
    const engine::AudioHandle sound = cached(sounds_, path, &engine::AudioService::loadSound);
    service().play(sound, options);
}

} // namespace vorpido
