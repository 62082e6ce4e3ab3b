#pragma once
// SDL_mixer, loaded when an audio device is opened. A headless session opens
// none, and linking it in would load it and its decoders and sound servers'
// libraries at every start (some 10 ms and 3 MB here).
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_ExpireChannel) ExpireChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

// The library, loaded on the first call and kept to the end of the process;
// null when it cannot be loaded, and then mixerLoadError says why.
const MixerLibrary* loadMixer();
const std::string& mixerLoadError();

// The loaded library, for code that runs only once loadMixer has succeeded.
inline const MixerLibrary& mixer() { return *loadMixer(); }

} // namespace engine
