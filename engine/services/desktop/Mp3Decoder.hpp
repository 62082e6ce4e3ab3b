#pragma once
// MP3 audio decoded by libmpg123 from bytes in memory, as 16-bit samples at
// the file's own rate and channels, each run handed on as it is decoded.
#include "engine/services/desktop/SoundConverter.hpp"

#include <string_view>

namespace engine {

// False when the bytes hold no MP3 audio or the converter refused some;
// `into` then says why. A file damaged part way keeps what came before.
bool decodeMp3(std::string_view bytes, SoundConverter& into);

} // namespace engine
