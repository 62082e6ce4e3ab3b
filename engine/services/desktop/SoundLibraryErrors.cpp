#include "engine/services/desktop/SoundLibraryErrors.hpp"

#include "engine/services/desktop/SharedLibrary.hpp"

namespace engine {
namespace {

// snd_lib_error_handler_t
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void silenceSoundLibraryErrors() {
    // The same library SDL opens later by this name, so the handler holds for it.
    static SharedLibrary alsa("libasound.so.2");
    SetAlsaErrorHandler setHandler = nullptr;
    if (alsa.bind("snd_lib_error_set_handler", setHandler)) setHandler(ignoreAlsaError);
}

} // namespace engine
