/*
 * Routes lifecycle events, keys, wheel, touches and frames to the scenes, the dialogs and the
 * registered listeners. Each kind of input is wrapped in scenes_->applyPending(), so handlers see
 * the queued scene changes in place and their own requests take effect before the call returns. A
 * showing alert takes keys, touches and the wheel before the game. Work posted to mainQueue_ runs
 * when a frame, advance or deliverPosted drains it.
 */
#include "engine/runtime/Runtime.hpp"

#include "engine/core/ListenerList.hpp"

namespace engine {

const char* systemEventName(SystemEventType type) {
    switch (type) {
    case SystemEventType::ApplicationStart: return "applicationStart";
    case SystemEventType::ApplicationSuspend: return "applicationSuspend";
    case SystemEventType::ApplicationResume: return "applicationResume";
    case SystemEventType::ApplicationExit: return "applicationExit";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new one is left out.
    return "applicationStart";
}

struct Runtime::Listeners {
    ListenerList<bool(const SystemEvent&)> system;
    KeyListeners platformKeys; // the platform's own screens, asked first
    KeyListeners keys;
};

// The initialisers read config_ because the parameter has already been moved from; config_ must
// therefore stay declared before the members built from it.
Runtime::Runtime(RuntimeConfig config, FontLibrary& fonts)
    : config_(std::move(config)),
      scheduler_(config_.calendarAtLaunch),
      random_(config_.seed),
      images_(config_.directories.resources),
      display_(DisplayGeometry{config_.contentWidth, config_.contentHeight, config_.device.pixelWidth,
                               config_.device.pixelHeight},
               fonts, images_),
      transitions_(scheduler_),
      scenes_(std::make_unique<Scenes>(display_, transitions_)),
      alerts_(std::make_unique<Alerts>(display_, trace_)),
      listeners_(std::make_unique<Listeners>()) {}

Runtime::~Runtime() {
    // Scenes and dialogs may still call services as they go; services may hold
    // on to the trace, the queue and the display, so they go before those.
    scenes_.reset();
    alerts_.reset();
    // Must be done by hand: services_ is declared before trace_, mainQueue_ and display_, so left
    // to itself it would be destroyed after them.
    services_ = Services{};
}

void Runtime::installServices(Services services) { services_ = std::move(services); }

Subscription Runtime::addSystemListener(std::function<bool(const SystemEvent&)> listener) {
    return listeners_->system.add(std::move(listener));
}

// The first listener to return true ends the round; the caller isn't told whether one did.
void Runtime::dispatchSystemEvent(SystemEventType type) {
    scenes_->applyPending();
    const SystemEvent event{type};
    listeners_->system.visitUntil([&](const auto& listener) { return listener(event); });
    scenes_->applyPending();
}

Subscription Runtime::addKeyListener(std::function<bool(const KeyEvent&)> listener) {
    return listeners_->keys.add(std::move(listener));
}

KeyListeners& Runtime::platformKeys() { return listeners_->platformKeys; }

Subscription Runtime::addPlatformKeyListener(std::function<bool(const KeyEvent&)> listener) {
    return listeners_->platformKeys.add(std::move(listener));
}

// Escape may be delivered twice: first as "escape", then, if nobody took it, as "back". With no
// listeners, one fresh Escape press thus goes round twice, finds no taker and sets leaving_; its
// release or a repeat does not.
bool Runtime::dispatchKey(const KeyEvent& event) {
    KeyEvent key = event;
    if (event.keyName == "escape") {
        if (!alerts_->isShowing() && deliverKey(event)) return true;
        key.keyName = "back";
    }
    const bool handled = deliverKey(key);
    if (!handled && key.keyName == "back" && key.down && !key.repeat) leaving_ = true;
    return handled;
}

// With an alert up this reports every key as handled, even those it ignores, so a back press that
// dismisses the alert cannot also set leaving_.
bool Runtime::deliverKey(const KeyEvent& event) {
    scenes_->applyPending();
    bool handled = true;
    if (alerts_->isShowing()) {
        if (event.keyName == "back" && event.down && !event.repeat) alerts_->dismiss();
    } else {
        const auto ask = [&](const auto& listener) { return listener(event); };
        handled = listeners_->platformKeys.visitUntil(ask) || listeners_->keys.visitUntil(ask);
    }
    scenes_->applyPending();
    return handled;
}

bool Runtime::dispatchWheel(Point at, double notches) {
    scenes_->applyPending();
    // The first taker ends the chain, so the stage sees the wheel only when the system layer
    // declines it. The engine:: prefix is needed because the member function hides the free one of
    // the same name.
    const bool consumed = alerts_->isShowing() || engine::dispatchWheel(display_.systemLayer(), at, notches) ||
                          engine::dispatchWheel(display_.stage(), at, notches);
    scenes_->applyPending();
    return consumed;
}

bool Runtime::dispatchTouch(const TouchEvent& event) {
    scenes_->applyPending();
    bool consumed = true; // a dialog is modal: nothing beneath gets the touch
    if (alerts_->isShowing()) {
        // The stage's dispatcher is reset because it won't see the rest of a touch that the dialog
        // now receives.
        touches_.reset();
        alertTouches_.dispatch(display_.dialogs(), event);
    } else {
        // The platform's own screens (a leaderboard) lie above the game and
        // take what they consume; the rest reaches the stage.
        consumed = alertTouches_.dispatch(display_.systemLayer(), event) || touches_.dispatch(display_.stage(), event);
    }
    scenes_->applyPending();
    return consumed;
}

void Runtime::runFrame(double frameMs) {
    // Changes queued since the last call go in first, so posted work and timers meet the new
    // scene.
    scenes_->applyPending();
    mainQueue_.drain();
    scheduler_.runFrame(frameMs);
    scenes_->applyPending();
}

// Unlike the other entry points it applies nothing beforehand: scene changes already queued wait
// until the posted work has run.
void Runtime::deliverPosted() {
    mainQueue_.drain();
    scenes_->applyPending();
}

void Runtime::advance(double ms) {
    scenes_->applyPending();
    // The scheduler steps the frames itself, so it gets the queue drain and the scene changes as
    // callbacks to run along the way.
    scheduler_.advance(ms, {[this] { mainQueue_.drain(); }, [this] { scenes_->applyPending(); }});
    // Timers between the last frame and the end may have asked for a change.
    scenes_->applyPending();
}

} // namespace engine
