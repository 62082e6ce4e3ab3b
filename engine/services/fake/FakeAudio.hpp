#pragma once
#include "engine/services/AudioService.hpp"
#include "engine/services/fake/CallLog.hpp"

#include <map>
#include <set>
#include <string>

namespace engine::fake {

// Plays nothing; keeps which channel plays what. A path in `missingFiles`
// fails to load. Channels 1..16, as on the desktop.
class FakeAudio : public AudioService, public CallLog {
public:
    static constexpr int channelCount = 16;
    std::set<std::string> missingFiles;

    AudioHandle loadSound(const std::string& path) override;
    AudioHandle loadStream(const std::string& path) override;
    int play(AudioHandle handle, const PlayOptions& options) override;
    void stop(int channel, double delayMs) override;
    void pause(int channel) override;
    void resume(int channel) override;
    bool isChannelPlaying(int channel) const override;
    bool isChannelPaused(int channel) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return volume_; }

    // The sound on a channel ends by itself.
    void finish(int channel) { channels_.erase(channel); }
    std::string pathOn(int channel) const;

private:
    struct Loaded {
        std::string path;
        bool isStream;
    };
    struct Playing {
        AudioHandle handle;
        bool paused = false;
    };
    AudioHandle load(const std::string& path, bool isStream);
    int freeChannel() const;
    template <class Fn>
    void forChannels(int channel, Fn fn);

    std::map<AudioHandle, Loaded> loaded_;
    std::map<int, Playing> channels_;
    double volume_ = 1;
};

} // namespace engine::fake
