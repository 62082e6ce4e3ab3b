#include "engine/backend/sdl/WindowBackend.hpp"

#include "engine/backend/sdl/DisplayChoice.hpp"
#include "engine/backend/sdl/FramePacer.hpp"
#include "engine/backend/sdl/KeyNames.hpp"
#include "engine/backend/sdl/Letterbox.hpp"
#include "engine/backend/sdl/MouseFinger.hpp"
#include "engine/backend/sdl/RendererChoice.hpp"
#include "engine/backend/sdl/StepClock.hpp"
#include "engine/backend/sdl/TerminalStop.hpp"
#include "engine/backend/sdl/WindowPlacement.hpp"
#include "engine/backend/sdl/WindowShortcuts.hpp"
#include "engine/render/ImageLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/script/SessionRecorder.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr double kFramesPerSecond = 60;
// A window in the background is still watched, but not closely.
constexpr double kUnfocusedFramesPerSecond = 15;
constexpr double kShareOfDesktop = 0.9;
// Below this share of the device's pixels texts and buttons become unreadable.
constexpr double kSmallestShareOfDevice = 0.25;

// The device screen scaled to fit most of the desktop's usable area.
SDL_Point initialWindowSize(const DeviceProfile& device) {
    SDL_Rect usable{0, 0, device.pixelWidth, device.pixelHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {device.pixelWidth, device.pixelHeight};
    // A 1080x1920 device on a usable area of 1920x1000 takes the height's 900 / 1920 = 0.46875,
    // which gives a window of 506x900.
    const double scale =
        std::min(kShareOfDesktop * usable.h / device.pixelHeight, kShareOfDesktop * usable.w / device.pixelWidth);
    return {std::max(1, static_cast<int>(std::lround(device.pixelWidth * scale))),
            std::max(1, static_cast<int>(std::lround(device.pixelHeight * scale)))};
}

void setWindowIcon(SDL_Window* window, const std::filesystem::path& icon) {
    if (icon.empty()) return;
    const SurfacePtr image = readImageFile(icon.string());
    if (!image) return; // the desktop's default icon is fine
    SDL_SetWindowIcon(window, image.get());
}

// A quarter of the device's width and of its height, or the first size when
// the desktop is smaller still.
SDL_Point minimumSize(const DeviceProfile& device, SDL_Point initial) {
    const int width = static_cast<int>(std::lround(device.pixelWidth * kSmallestShareOfDevice));
    const int height = static_cast<int>(std::lround(device.pixelHeight * kSmallestShareOfDevice));
    return {std::min(width, initial.x), std::min(height, initial.y)};
}

// A kept place counts only while some display still shows part of it.
bool isOnADisplay(const WindowPlacement& placement) {
    const SDL_Rect window{placement.x, placement.y, placement.width, placement.height};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_HasIntersection(&window, &bounds)) return true;
    }
    return false;
}

struct Opening {
    SDL_Point position{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    SDL_Point size;
    bool fullscreen = false;
};

// The kept place where there is one, else the device fitted to the desktop, centred.
Opening openingFor(const std::optional<WindowPlacement>& kept, SDL_Point initial, SDL_Point minimum) {
    Opening opening{.size = initial};
    if (!kept) return opening;
    opening.size = {std::max(kept->width, minimum.x), std::max(kept->height, minimum.y)};
    if (isOnADisplay(*kept)) opening.position = {kept->x, kept->y};
    opening.fullscreen = kept->fullscreen;
    return opening;
}

} // namespace

void nameWindowClass(const std::string& desktopId) {
    // SDL reads these from the environment only.
    setenv("SDL_VIDEO_X11_WMCLASS", desktopId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktopId.c_str(), 0);
}

std::unique_ptr<SdlSession> openDesktopSdl(const std::string& program, const std::string& runCommand,
                                           std::string& error) {
    const DisplayChoice choice = chooseDisplay(processEnvironment);
    if (!choice.userChose) {
        if (choice.drivers.empty()) {
            error = noDisplayMessage(program, runCommand, choice);
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.drivers.c_str());
    }
    auto session = std::make_unique<SdlSession>();
    if (!session->isOpen()) {
        error = noDisplayMessage(program, runCommand, choice);
        return nullptr;
    }
    return session;
}

void showDesktopAlert(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

WindowBackend::WindowBackend(SDL_Window* window, SDL_Renderer* renderer, SDL_Point minimum,
                             std::filesystem::path placement)
    : window_(window), renderer_(renderer), minimum_(minimum), placement_(std::move(placement)) {}

WindowBackend::~WindowBackend() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

std::unique_ptr<WindowBackend> WindowBackend::open(const WindowLook& look, const DeviceProfile& device,
                                                   std::string& error) {
    const SDL_Point initial = initialWindowSize(device);
    const SDL_Point minimum = minimumSize(device, initial);
    const Opening opening =
        openingFor(look.placement.empty() ? std::nullopt : readWindowPlacement(look.placement), initial, minimum);
    // High-density screens get a drawable of their own pixels, not a scaled-up window.
    SDL_Window* window = SDL_CreateWindow(look.title.c_str(), opening.position.x, opening.position.y, opening.size.x,
                                          opening.size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = createWindowRenderer(window);
    if (!renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // After the renderer, which may have made the window anew for OpenGL.
    setWindowIcon(window, look.icon);
    SDL_SetWindowMinimumSize(window, minimum.x, minimum.y);
    if (opening.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return std::unique_ptr<WindowBackend>(new WindowBackend(window, renderer, minimum, look.placement));
}

// One run of the window: input into the runtime, the game in fixed steps as
// real time moves on, and every input written to the recorder when there is one.
struct WindowBackend::Loop {
    Runtime& runtime;
    const WindowBackend& backend;
    SDL_Window* window;
    SDL_Renderer* sdl;
    SessionRecorder* recorder;
    Renderer renderer;
    MouseFinger mouse;
    Letterbox letterbox;
    SDL_Point fittedPixels{0, 0};
    WindowPlacement windowed; // the last place and size out of fullscreen
    StepClock clock;
    uint64_t launch = SDL_GetTicks64();
    bool hidden = false;
    bool focused = true;
    bool running = true;
    double lastDrawMs = 0;

    Loop(Runtime& r, const WindowBackend& b, SessionRecorder* recording)
        : runtime(r),
          backend(b),
          window(b.window_),
          sdl(b.renderer_),
          recorder(recording),
          renderer(sdl, r.display().geometry(), r.directories().resources, r.display().fonts()) {
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.width, &windowed.height);
        fitToWindow();
    }

    bool isFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    // The device screen at the drawable's own pixel size, centred in it. Asked
    // every frame: without a window manager a fullscreen switch may come
    // with no size event at all.
    void fitToWindow() {
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(sdl, &width, &height) != 0 || width <= 0 || height <= 0) return;
        if (width == fittedPixels.x && height == fittedPixels.y) return;
        fittedPixels = {width, height};
        letterbox = letterboxFor(runtime.display().geometry(), width, height);
        SDL_RenderSetViewport(sdl, &letterbox.viewport);
        renderer.resize(letterbox.geometry);
    }

    // Where no window manager holds the minimum size, the window holds it itself.
    void sizeChanged() {
        if (!isFullscreen()) {
            int width = 0, height = 0;
            SDL_GetWindowSize(window, &width, &height);
            const SDL_Point minimum = backend.minimum_;
            if (width < minimum.x || height < minimum.y) {
                SDL_SetWindowSize(window, std::max(width, minimum.x), std::max(height, minimum.y));
            } else {
                windowed.width = width;
                windowed.height = height;
            }
        }
        // SDL makes the window a new surface, which may lie where the old one
        // did: nothing of the last frame can be trusted to be there.
        renderer.forgetTarget();
        fitToWindow();
    }

    void moved() {
        if (!isFullscreen()) SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    }

    void keepPlacement() {
        if (backend.placement_.empty()) return;
        WindowPlacement kept = windowed;
        kept.fullscreen = isFullscreen();
        writeWindowPlacement(backend.placement_, kept);
    }

    // Mouse positions come in window points, which may be fewer than its pixels.
    Point canvasPoint(int x, int y) const {
        int points = 0, pixels = 0, unused = 0;
        SDL_GetWindowSize(window, &points, &unused);
        SDL_GetRendererOutputSize(sdl, &pixels, &unused);
        // A window 800 points wide with 1600 pixels has density 2, so a mouse x of 100 becomes
        // pixel 200. The width's ratio serves for both axes.
        const double density = points > 0 && pixels > 0 ? static_cast<double>(pixels) / points : 1;
        return windowPixelToCanvas(letterbox, x * density, y * density);
    }

    double realMs() const { return static_cast<double>(SDL_GetTicks64() - launch); }

    void touch(const std::optional<TouchEvent>& event) {
        if (!event) return;
        if (recorder) recorder->touch(*event);
        runtime.dispatchTouch(*event);
    }

    void systemEvent(SystemEventType type) {
        if (recorder) recorder->system(type);
        runtime.dispatchSystemEvent(type);
    }

    void windowEvent(const SDL_WindowEvent& window, uint32_t timestamp) {
        switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            mouse.focusGained(timestamp);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            touch(mouse.focusLost());
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: hidden = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: hidden = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: sizeChanged(); break;
        case SDL_WINDOWEVENT_MOVED: moved(); break;
        default: break;
        }
    }

    void key(const SDL_KeyboardEvent& key) {
        const WindowShortcut shortcut = windowShortcutFor(key.keysym);
        if (shortcut != WindowShortcut::None) {
            if (key.type != SDL_KEYDOWN || key.repeat != 0) return;
            if (shortcut == WindowShortcut::ToggleFullscreen) toggleFullscreen();
            if (shortcut == WindowShortcut::Quit) quit();
            return;
        }
        const KeyEvent event{keyNameFor(key.keysym.sym), key.type == SDL_KEYDOWN, key.repeat != 0};
        if (recorder) recorder->key(event);
        runtime.dispatchKey(event);
        if (runtime.isLeaving()) quit();
    }

    void wheel(const SDL_MouseWheelEvent& wheel) {
        if (wheel.which == SDL_TOUCH_MOUSEID) return;
        const double notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
        const Point at = canvasPoint(wheel.mouseX, wheel.mouseY);
        if (recorder) recorder->wheel(at, notches);
        runtime.dispatchWheel(at, notches);
    }

    void toggleFullscreen() { SDL_SetWindowFullscreen(window, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

    // As a phone does, the app is suspended before it is ended.
    void quit() {
        keepPlacement();
        touch(mouse.focusLost());
        systemEvent(SystemEventType::ApplicationSuspend);
        systemEvent(SystemEventType::ApplicationExit);
        running = false;
    }

    // Ctrl+Z in a terminal: the game is suspended as a phone's app is sent
    // away, and when it goes on, the time it was stopped is time away.
    void stopForTerminal() {
        touch(mouse.focusLost());
        systemEvent(SystemEventType::ApplicationSuspend);
        const auto stoppedAt = std::chrono::system_clock::now();
        terminalStop::stopHere();
        const auto away =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - stoppedAt);
        if (away.count() > 0) {
            if (recorder) recorder->away(away.count());
            runtime.scheduler().moveCalendar(away.count());
        }
        clock.resumeAt(realMs());
        systemEvent(SystemEventType::ApplicationResume);
    }

    // Runs the steps real time has moved on by, exactly as a script's
    // `advance` of the same length would.
    void step() {
        const double ms = clock.targetFor(realMs()) - runtime.scheduler().nowMs();
        if (ms <= 0) return;
        if (recorder) recorder->advance(ms);
        runtime.advance(ms);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: quit(); break;
        case SDL_WINDOWEVENT: windowEvent(event.window, event.window.timestamp); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                touch(mouse.press(canvasPoint(event.button.x, event.button.y), event.button.timestamp));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                touch(mouse.release(canvasPoint(event.button.x, event.button.y)));
            break;
        case SDL_MOUSEWHEEL: wheel(event.wheel); break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) touch(mouse.move(canvasPoint(event.motion.x, event.motion.y)));
            break;
        default: break;
        }
    }

    // The game runs every frame; a hidden window draws none of them and an
    // unfocused one only a few.
    bool drawDue(double nowMs) const {
        if (hidden) return false;
        // A little early rather than a frame late: frames are ticks of 1000/60 ms.
        const double slack = 1000 / kFramesPerSecond / 2;
        // Unfocused, the limit is 66.67 - 8.33 = 58.33 ms. The fourth tick may read 66 ms and is
        // drawn; without the slack it would miss 66.67 and wait for the fifth, at about 83.
        return focused || nowMs - lastDrawMs >= 1000 / kUnfocusedFramesPerSecond - slack;
    }

    int run() {
        FramePacer pacer(kFramesPerSecond);
        while (running) {
            SDL_Event event;
            while (running && SDL_PollEvent(&event)) handle(event);
            if (running && terminalStop::requested()) stopForTerminal();
            if (!running) break;
            fitToWindow();
            step();
            const double nowMs = realMs();
            if (drawDue(nowMs)) {
                lastDrawMs = nowMs;
                renderer.draw(runtime.display());
                SDL_RenderPresent(sdl);
            }
            pacer.waitForNextFrame();
        }
        return 0;
    }
};

int WindowBackend::run(Runtime& runtime, SessionRecorder* recorder) {
    terminalStop::install();
    return Loop(runtime, *this, recorder).run();
}

} // namespace engine
