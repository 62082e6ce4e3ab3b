#pragma once
// ALSA, which SDL opens for sound, writes its own error lines to standard
// error while it looks for a device (eight of them on a machine without one).
// The audio service says in one line of its own what went wrong instead.
namespace engine {

// Turns ALSA's error output off for the rest of the process; nothing to do
// where ALSA is not installed.
void silenceSoundLibraryErrors();

} // namespace engine
