/*
 * Binds the SDL_mixer functions by name from a shared library into a table of pointers; loadMixer
 * and mixerLoadError both read one static object, which the first call to either builds.
 */
#include "engine/services/desktop/MixerLibrary.hpp"

#include "engine/services/desktop/SharedLibrary.hpp"

namespace engine {
namespace {

struct Loaded {
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"}; // the soname of the headers' SDL_mixer
    MixerLibrary functions;
    bool ok = false;

    Loaded() {
        MixerLibrary& f = functions;
        // The chain stops at the first name that fails to bind and leaves the pointers after it
        // null, so the table is handed out only when `ok` is true.
        ok = library.bind("Mix_Init", f.Init) && library.bind("Mix_Quit", f.Quit) &&
             library.bind("Mix_OpenAudio", f.OpenAudio) && library.bind("Mix_CloseAudio", f.CloseAudio) &&
             library.bind("Mix_AllocateChannels", f.AllocateChannels) && library.bind("Mix_LoadWAV", f.LoadWAV) &&
             library.bind("Mix_FreeChunk", f.FreeChunk) && library.bind("Mix_PlayChannel", f.PlayChannel) &&
             library.bind("Mix_HaltChannel", f.HaltChannel) && library.bind("Mix_ExpireChannel", f.ExpireChannel) &&
             library.bind("Mix_Pause", f.Pause) && library.bind("Mix_Resume", f.Resume) &&
             library.bind("Mix_Playing", f.Playing) && library.bind("Mix_Paused", f.Paused) &&
             library.bind("Mix_Volume", f.Volume);
    }
};

const Loaded& loaded() {
    // A failed load is kept too, so it is not tried again.
    static const Loaded mixer;
    return mixer;
}

} // namespace

const MixerLibrary* loadMixer() { return loaded().ok ? &loaded().functions : nullptr; }

const std::string& mixerLoadError() { return loaded().library.error(); }

} // namespace engine
