#pragma once
// Decoded audio turned into the device's format (signed 16-bit samples at
// its rate and channel count) by SDL's converter, a whole run of one format
// at a time, so a resampled sound keeps its last frames. It keeps at most a
// given number of bytes, counting the conversion's own buffer, and refuses
// audio past the bound as it comes: a long or hostile file stops there
// instead of taking the memory.
#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SoundFormat {
    int rate = 0;
    int channels = 0;
};

class SoundConverter {
public:
    SoundConverter(SoundFormat target, std::size_t maxBytes) : target_(target), maxBytes_(maxBytes) {}

    // What is added next comes in this format; what came before is converted first.
    bool begin(SDL_AudioFormat format, int channels, int rate);
    // False, with problem() saying why, when the bound is passed; a partial
    // frame at the end of the run is dropped.
    bool add(const void* data, std::size_t size);
    // The whole sound, or nothing when any step failed or no sample came.
    std::optional<std::vector<std::int16_t>> finish();

    // Records why the sound cannot be had (the first reason is kept); false.
    bool fail(std::string problem);
    const std::string& problem() const { return problem_; }

private:
    bool convertRun();
    bool tooLong();

    SoundFormat target_;
    std::size_t maxBytes_;
    std::optional<SDL_AudioCVT> conversion_; // of the run begun, set up once it begins
    std::size_t frameBytes_ = 0;
    std::vector<Uint8> run_; // the run begun, as it came
    std::vector<std::int16_t> converted_;
    std::string problem_;
};

} // namespace engine
