#pragma once
// Sound files and a device's surroundings for the audio tests: the game's own
// MP3s, a small WAV, standard error as written, SDL's driver of the moment.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace engine::testing {

inline std::string readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One of the game's shipped sounds (click, click2, buy, fever, premium).
inline std::string gameSound(const std::string& name) {
    return readWhole(std::filesystem::path(VORPIDO_SOURCE_DIR) / "game/app/assets/vorp/audios" / (name + ".mp3"));
}

// `samples` of 8-bit mono silence at `rate`.
inline std::string silentWav(std::uint32_t rate = 8000, std::uint32_t samples = 8000) {
    std::string wav;
    auto u32 = [&](std::uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    wav += "RIFF";
    u32(36 + samples);
    wav += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate); // bytes per second
    u16(1);    // block align
    u16(8);    // bits per sample
    wav += "data";
    u32(samples);
    wav.append(samples, '\x80');
    return wav;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// What `run` writes to standard error.
inline std::string standardErrorOf(const std::function<void()>& run) {
    char pattern[] = "/tmp/vorpido-stderr-XXXXXX";
    const int file = mkstemp(pattern);
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    close(file);
    const std::string said = readWhole(pattern);
    std::filesystem::remove(pattern);
    return said;
}

// An environment variable set for a scope, then put back as it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* was = std::getenv(name)) before_ = was;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (before_) setenv(name_.c_str(), before_->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};

} // namespace engine::testing
