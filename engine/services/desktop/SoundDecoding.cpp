#include "engine/services/desktop/SoundDecoding.hpp"

#include "engine/services/desktop/Mp3Decoder.hpp"

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <climits>
#include <cstdint>

namespace engine {

namespace {

bool isWav(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE";
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// SDL sizes its buffers by what each chunk of a WAV says it holds, so one
// that says more than the file has left is refused before SDL reads it.
bool chunksFitTheFile(std::string_view bytes) {
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t length = littleEndian32(bytes, at + 4);
        at += 8;
        if (length > bytes.size() - at) return false;
        at += length + (length & 1); // chunks keep to even offsets
    }
    return true;
}

bool decodeWav(std::string_view bytes, SoundConverter& into) {
    if (!chunksFitTheFile(bytes)) return into.fail("a WAV chunk runs past the end of the file");
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 size = 0;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return into.fail("too large a file");
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!SDL_LoadWAV_RW(file, 1, &spec, &samples, &size)) return into.fail(SDL_GetError());
    const bool converted = into.begin(spec.format, spec.channels, spec.freq) && into.add(samples, size);
    SDL_FreeWAV(samples);
    return converted;
}

} // namespace

DecodedSound decodeSound(std::string_view bytes, SoundFormat format, std::size_t maxBytes) {
    SoundConverter converter(format, maxBytes);
    if (isWav(bytes) ? decodeWav(bytes, converter) : decodeMp3(bytes, converter)) {
        if (auto samples = converter.finish()) return {std::move(*samples), {}};
    }
    return {{}, converter.problem()};
}

} // namespace engine
