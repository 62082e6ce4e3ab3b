#pragma once
// Keys a desktop player expects: Space or Enter taps the giant object (once
// per press, however long the key is held), M turns the sound off and on.
// F11 (fullscreen) belongs to the window itself.
#include "engine/core/Subscription.hpp"
#include "engine/runtime/Runtime.hpp"

#include <functional>
#include <set>
#include <string>

namespace vorpido {

class Audio;
class SettingsModel;

class DesktopKeys {
public:
    DesktopKeys(engine::Runtime& runtime, Audio& audio, SettingsModel& settingsModel);
    DesktopKeys(const DesktopKeys&) = delete;
    DesktopKeys& operator=(const DesktopKeys&) = delete;

    void init();
    // Handed over by the game scene once its giant object is on screen;
    // until then the tap keys do nothing.
    void setTapAction(std::function<void()> tap) { tap_ = std::move(tap); }

private:
    bool onKey(const engine::KeyEvent& key);
    void tap();
    void toggleSound();

    engine::Runtime& runtime_;
    Audio& audio_;
    SettingsModel& settingsModel_;
    std::function<void()> tap_;
    engine::Subscription listener_;
    std::set<std::string> held_;
};

} // namespace vorpido
