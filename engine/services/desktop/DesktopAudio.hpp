#pragma once
// AudioService over SDL's audio device and our own mixer of 16 channels.
// Sounds are decoded whole when first loaded, into the device's format, and
// streams like sounds, so they play on the same channels 1..16. Without an
// audio device, or for a missing or unreadable file, loading answers 0 and
// the game plays on in silence. A silent one (headless sessions) opens no device and no library at
// all: it traces each play as the mixer would and keeps looping plays as
// playing until they are stopped.
#include "engine/core/Trace.hpp"
#include "engine/services/AudioService.hpp"
#include "engine/services/desktop/ChannelMixer.hpp"
#include "engine/services/desktop/SoundConverter.hpp"

#include <SDL_audio.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class DesktopAudio : public AudioService {
public:
    static constexpr int channelCount = ChannelMixer::channelCount;
    // A file is read whole up to this size, and decoded up to the other
    // (about three minutes of 44.1 kHz stereo).
    static constexpr std::size_t maxFileBytes = 8 << 20;
    static constexpr std::size_t maxDecodedBytes = 32 << 20;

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

    bool hasDevice() const { return device_ != 0; }

private:
    struct Loaded {
        std::string path;
        bool isStream = false;
        std::vector<std::int16_t> samples; // in the device's format
    };
    static void fill(void* audio, Uint8* stream, int length);
    void openDevice();
    AudioHandle load(const std::string& path, bool isStream);
    // The file's samples in the device's format (none for a silent one);
    // false, with a line for the player, when it cannot be read or decoded.
    bool readSamples(const std::filesystem::path& file, const std::string& path, std::vector<std::int16_t>& samples);
    bool canPlay() const { return hasDevice() || silent_; }
    int playSilently(const PlayOptions& options);
    void pauseSilently(int channel, bool paused);
    void warnOnce(const std::string& what, const std::string& subject);

    std::filesystem::path resources_;
    Trace& trace_;
    SDL_AudioDeviceID device_ = 0;
    SoundFormat format_;
    ChannelMixer mixer_; // under the device's lock
    bool silent_ = false;
    std::map<int, bool> silentLoops_; // channel of a looping play, and whether it is paused
    std::map<AudioHandle, Loaded> loaded_;
    std::set<std::string> warned_;
    double volume_ = 1;
};

} // namespace engine
