#pragma once
// Sound effects and music streams. Handles are loaded once and kept; channels
// count from 1. Trace: `sound PATH` for every play, `stream PATH` for streams,
// `volume V` when the master volume changes.
#include <string>

namespace engine {

using AudioHandle = int; // 0 = failed to load

struct PlayOptions {
    int channel = 0; // 0 = any free channel
    int loops = 0;   // -1 = for ever
};

class AudioService {
public:
    virtual ~AudioService() = default;
    virtual AudioHandle loadSound(const std::string& path) = 0;
    virtual AudioHandle loadStream(const std::string& path) = 0;
    // Returns the channel used, or 0 when nothing could be played.
    virtual int play(AudioHandle handle, const PlayOptions& options) = 0;
    virtual void stop(int channel, double delayMs) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual bool isChannelPlaying(int channel) const = 0;
    virtual bool isChannelPaused(int channel) const = 0;
    virtual void setMasterVolume(double volume) = 0;
    virtual double masterVolume() const = 0;
};

} // namespace engine
