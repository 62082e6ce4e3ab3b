#pragma once
// One per running game; owns every platform part. No globals, so a test can
// run several runtimes side by side.
#include "engine/animation/Transitions.hpp"
#include "engine/core/MainQueue.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Trace.hpp"
#include "engine/display/Display.hpp"
#include "engine/input/KeyEvent.hpp"
#include "engine/input/TouchDispatcher.hpp"
#include "engine/render/SurfaceImages.hpp"
#include "engine/runtime/DeviceProfile.hpp"
#include "engine/scenes/Scenes.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Alerts.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class SystemEventType { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };
const char* systemEventName(SystemEventType type); // "applicationStart", ...

struct SystemEvent {
    SystemEventType type;
};

struct Directories {
    std::filesystem::path resources; // the resource root (holds app/assets/...)
    std::filesystem::path documents;
    std::filesystem::path caches;
    std::filesystem::path temporary;
};

struct RuntimeConfig {
    DeviceProfile device;
    double contentWidth = 320, contentHeight = 480;
    Directories directories;
    uint64_t seed = 1;
    int64_t calendarAtLaunch = 0;
    // False for a bot's session that nothing ever draws: what only the eye
    // would see may be left out.
    bool drawn = true;
};

class Runtime {
public:
    // `fonts` measure and draw every text of this runtime.
    Runtime(RuntimeConfig config, FontLibrary& fonts);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scheduler& scheduler() { return scheduler_; }
    Display& display() { return display_; }
    Transitions& transitions() { return transitions_; }
    Scenes& scenes() { return *scenes_; }
    Random& random() { return random_; }
    Services& services() { return services_; }
    // The backend installs the services once the runtime exists (they may
    // need its trace, queue and display).
    void installServices(Services services);
    Trace& trace() { return trace_; }
    Alerts& alerts() { return *alerts_; }
    MainQueue& mainQueue() { return mainQueue_; }
    const DeviceProfile& device() const { return config_.device; }
    const Directories& directories() const { return config_.directories; }
    bool isDrawn() const { return config_.drawn; }

    // Lifecycle events, in registration order; a listener returns true to
    // consume. Each listener stays registered while its Subscription lives.
    Subscription addSystemListener(std::function<bool(const SystemEvent&)> listener);
    void dispatchSystemEvent(SystemEventType type);

    // Keys: listeners in registration order until one returns true (handled).
    // While a native alert is up the game gets no keys; back dismisses the alert.
    Subscription addKeyListener(std::function<bool(const KeyEvent&)> listener);
    // The desktop's Escape ("escape") closes what the game lets it close;
    // when nothing takes it, or a dialog is up, it is the back key.
    bool dispatchKey(const KeyEvent& event);
    // As on a phone, a press of the back key that nothing handles leaves the
    // application: from then on this is true and the backend ends the run.
    bool isLeaving() const { return leaving_; }
    // Keys for the platform's own screens, asked before the game's listeners.
    KeyListeners& platformKeys();
    Subscription addPlatformKeyListener(std::function<bool(const KeyEvent&)> listener);

    // Every dispatch applies the queued scene changes before and after its
    // listeners run, so a change is in place by the next event.

    // A touch on the canvas: while an alert shows, only the system layer gets
    // it (modal); otherwise the system layer first, then the stage.
    bool dispatchTouch(const TouchEvent& event);
    // The mouse wheel over a canvas point; dialogs are modal to it as well.
    bool dispatchWheel(Point at, double notches);

    // Runs one frame at the scheduler's clock: queued scene changes, posted
    // work, due timers, frame listeners, then the scene changes they asked for.
    void runFrame(double frameMs);
    // The virtual clock: frames at 60 per second over `ms`, each as above.
    void advance(double ms);
    // Runs the work posted from other threads (network answers) and the scene
    // changes it asked for, without moving the clock.
    void deliverPosted();

private:
    bool deliverKey(const KeyEvent& event);

    RuntimeConfig config_;
    Services services_;
    Scheduler scheduler_;
    Random random_;
    Trace trace_;
    MainQueue mainQueue_;
    SurfaceImages images_; // what the display knows of image files
    Display display_;
    Transitions transitions_;
    TouchDispatcher touches_;      // the stage
    TouchDispatcher alertTouches_; // the system layer
    std::unique_ptr<Scenes> scenes_;
    std::unique_ptr<Alerts> alerts_;
    struct Listeners;
    std::unique_ptr<Listeners> listeners_;
    bool leaving_ = false;
};

} // namespace engine
