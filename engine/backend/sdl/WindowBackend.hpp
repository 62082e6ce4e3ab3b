#pragma once
// The desktop window: the device screen letterboxed into a resizable window,
// the mouse as one finger, Escape as the back key, F11 or Alt+Enter for
// fullscreen. Closing the window or Ctrl+Q is the suspend event, then the exit
// event; minimising keeps the game running but draws nothing. The window's
// size, place and fullscreen state are kept between runs.
// Ctrl+Z in a terminal suspends the game and stops it; going on resumes it.
#include "engine/backend/SdlSession.hpp"
#include "engine/runtime/Runtime.hpp"

#include <SDL_rect.h>

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SessionRecorder;

// The class the desktop matches the window with its entry and icon (X11's
// WM_CLASS, Wayland's app id), unless the user set SDL's own variables.
// Before openDesktopSdl.
void nameWindowClass(const std::string& desktopId);

// Opens SDL's video on the session's display (or on the driver the user
// named). Null, with `error` set to the one line the player should read, when
// there is no display to open; `runCommand` is how this copy is started.
std::unique_ptr<SdlSession> openDesktopSdl(const std::string& program, const std::string& runCommand,
                                           std::string& error);

// An alert of the desktop's own, shown before any window of the game opens.
void showDesktopAlert(const std::string& title, const std::string& text);

struct WindowLook {
    std::string title;
    std::filesystem::path icon;      // an image file; none when empty or unreadable
    std::filesystem::path placement; // where the window's place is kept between runs; none when empty
};

class WindowBackend {
public:
    // Null with `error` set when the window cannot be made.
    static std::unique_ptr<WindowBackend> open(const WindowLook& look, const DeviceProfile& device, std::string& error);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Runs the loop until the window is closed; returns the exit status.
    // With a recorder, every input and the time between is written to it.
    int run(Runtime& runtime, SessionRecorder* recorder = nullptr);

private:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, SDL_Point minimum, std::filesystem::path placement);
    struct Loop;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Point minimum_; // the smallest window, in points
    std::filesystem::path placement_;
};

} // namespace engine
