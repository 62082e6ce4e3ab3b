#pragma once
// Ctrl+Z in the terminal that started the window (SIGTSTP): instead of being
// stopped mid-frame, the loop hears of it, lets the game take its suspend,
// then stops itself; it goes on where it stood when the shell continues it.
namespace engine::terminalStop {

// Keeps a stop that the parent chose to ignore ignored.
void install();
bool requested();
// Stops the process now; returns once it is continued.
void stopHere();

} // namespace engine::terminalStop
