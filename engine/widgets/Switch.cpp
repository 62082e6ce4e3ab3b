/*
 * Shows one of two frames of a sheet image and flips between them on each tap.
 */
#include "engine/widgets/Switch.hpp"

namespace engine {

Switch::Switch(Display& display, const SwitchOptions& options) : options_(options) {
    image_ = display.newSheetImage(this, options.sheet, options.offFrame, options.width, options.height);
    setState(options.initialSwitchState);
    tapHandler = [this](TapEvent&) {
        // The state changes first, so onPress gets the new value. Calling setState directly
        // doesn't trigger onPress.
        setState(!on_);
        if (onPress) onPress(on_);
        return true;
    };
}

void Switch::setState(bool on) {
    on_ = on;
    image_->frame = on ? options_.onFrame : options_.offFrame;
}

std::shared_ptr<Switch> newSwitch(Display& display, Group* parent, const SwitchOptions& options) {
    auto toggle = std::make_shared<Switch>(display, options);
    if (parent) parent->insert(toggle);
    return toggle;
}

} // namespace engine
