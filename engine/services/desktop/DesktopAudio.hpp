#pragma once
// AudioService over SDL_mixer, loaded with the device. Streams are decoded
// whole like sounds, so they play on the same channels 1..16. Without an audio
// device, or for a missing file, loading answers 0 and the game plays on in
// silence. A silent one (headless sessions) opens no device and no library at
// all: it traces each play as the mixer would and keeps looping plays as
// playing until they are stopped.
#include "engine/core/Trace.hpp"
#include "engine/services/AudioService.hpp"

#include <filesystem>
#include <map>
#include <set>
#include <string>

struct Mix_Chunk;

namespace engine {

class DesktopAudio : public AudioService {
public:
    static constexpr int channelCount = 16;

    enum class Output { Device, Silent };

    // Relative paths are looked up under `resources`.
    DesktopAudio(std::filesystem::path resources, Trace& trace, Output output = Output::Device);
    ~DesktopAudio() override;
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    AudioHandle loadSound(const std::string& path) override;
    AudioHandle loadStream(const std::string& path) override;
    int play(AudioHandle handle, const PlayOptions& options) override;
    // Channel 0 stands for every channel in stop, pause and resume.
    void stop(int channel, double delayMs) override;
    void pause(int channel) override;
    void resume(int channel) override;
    bool isChannelPlaying(int channel) const override;
    bool isChannelPaused(int channel) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return volume_; }

    bool hasDevice() const { return deviceOpen_; }

private:
    struct Loaded {
        std::string path;
        bool isStream = false;
        Mix_Chunk* chunk = nullptr;
    };
    AudioHandle load(const std::string& path, bool isStream);
    bool canPlay() const { return deviceOpen_ || silent_; }
    int playSilently(const PlayOptions& options);
    void pauseSilently(int channel, bool paused);
    void warnOnce(const std::string& what, const std::string& subject);

    std::filesystem::path resources_;
    Trace& trace_;
    bool deviceOpen_ = false;
    bool silent_ = false;
    std::map<int, bool> silentLoops_; // channel of a looping play, and whether it is paused
    std::map<AudioHandle, Loaded> loaded_;
    std::set<std::string> warned_;
    double volume_ = 1;
};

} // namespace engine
