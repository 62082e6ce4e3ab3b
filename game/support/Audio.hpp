#pragma once
// Music streams and sound effects over the platform's audio, each file loaded
// once and kept for the rest of the run, plus the mute toggle.
#include "engine/services/AudioService.hpp"

#include <map>
#include <string>

namespace engine {
class Runtime;
}

namespace vorpido {

class Audio {
public:
    explicit Audio(engine::Runtime& runtime);

    void toggleMute();
    bool isMuted() const { return muted_; }

    // Throws std::runtime_error for an empty path. Without a channel in the
    // options the stream channel is used; with one, it becomes the stream
    // channel. Nothing starts while the stream channel is playing.
    void playStream(const std::string& path, engine::PlayOptions options = {});
    void stopStream(double delayMs = 0);
    void pauseStream();
    void resumeStream();
    int streamChannel() const { return streamChannel_; }

    // Throws std::runtime_error for an empty path. Options without a channel
    // play on any free one.
    void playSound(const std::string& path, const engine::PlayOptions& options = {});

private:
    engine::AudioService& service();
    engine::AudioHandle cached(std::map<std::string, engine::AudioHandle>& cache, const std::string& path,
                               engine::AudioHandle (engine::AudioService::*load)(const std::string&));

    engine::Runtime& runtime_;
    bool muted_ = false;
    int streamChannel_ = 1;
    std::map<std::string, engine::AudioHandle> streams_, sounds_;
};

} // namespace vorpido
