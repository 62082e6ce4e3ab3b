#pragma once
// An on/off switch drawn from an image sheet: frame onFrame when on, offFrame
// when off. A tap flips it and calls onPress with the new state.
#include "engine/display/Display.hpp"

namespace engine {

struct SwitchOptions {
    std::shared_ptr<const ImageSheet> sheet;
    int onFrame = 0, offFrame = 1;
    double width = 0, height = 0;
    bool initialSwitchState = false;
};

class Switch : public Group {
public:
    Switch(Display& display, const SwitchOptions& options);
    bool isOn() const { return on_; }
    void setState(bool on); // no onPress
    std::function<void(bool isOn)> onPress;

private:
    SwitchOptions options_;
    std::shared_ptr<SheetImage> image_;
    bool on_ = false;
};

std::shared_ptr<Switch> newSwitch(Display& display, Group* parent, const SwitchOptions& options);

} // namespace engine
