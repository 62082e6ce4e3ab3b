#pragma once
// A sound file decoded whole into the device's format, as SDL_mixer loaded
// one: MP3 by libmpg123, WAV by SDL. The bytes come from a file anyone can
// replace, so the decoded sound has a bound and anything else is refused
// with the reason, for the player's one line.
#include "engine/services/desktop/SoundConverter.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedSound {
    std::vector<std::int16_t> samples; // interleaved; empty when it could not be decoded
    std::string problem;               // why not
};

DecodedSound decodeSound(std::string_view bytes, SoundFormat format, std::size_t maxBytes);

} // namespace engine
