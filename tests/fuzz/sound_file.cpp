// The sound files the audio service decodes when a sound is first played:
// MP3 by libmpg123, WAV by SDL, converted to one of three device formats.
#include "engine/services/desktop/SoundDecoding.hpp"
#include "tests/fuzz/FuzzInput.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    constexpr engine::SoundFormat kDevices[] = {{44100, 2}, {48000, 1}, {22050, 6}};
    constexpr std::size_t kBound = 4 << 20;
    const fuzzing::FuzzInput input(data, size, 3);
    const engine::SoundFormat device = kDevices[input.choice];
    const engine::DecodedSound sound = engine::decodeSound(input.text, device, kBound);
    if (sound.samples.empty() == sound.problem.empty()) std::abort();
    if (sound.samples.size() % static_cast<std::size_t>(device.channels) != 0) std::abort();
    if (sound.samples.size() * sizeof(std::int16_t) > kBound) std::abort();
    return 0;
}
