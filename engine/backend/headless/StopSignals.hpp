#pragma once
// SIGTERM and SIGINT for a session without a window: instead of SDL's
// handler, which queues a quit event that nobody reads there, they set a flag
// that the scripted session looks at between steps and within long waits.
namespace engine::stopSignals {

// Call before SDL starts, so SDL installs no handler of its own.
void install();
bool requested();

} // namespace engine::stopSignals
