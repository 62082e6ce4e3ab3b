/*
 * Stacks two images in a group and shows one at a time, driven by the phases of a touch. tracking_
 * starts with Began and lasts until Ended or Cancelled, whereas pressed_ follows the finger on and
 * off the image. Both are updated before onTouch runs.
 */
#include "engine/widgets/ImageButton.hpp"

namespace engine {

ImageButton::ImageButton(Display& display, const ImageButtonOptions& options) {
    normal_ = display.newImageRect(this, options.defaultFile, options.width, options.height);
    // Without an overFile the default image serves for both states, so pressing changes nothing on
    // screen.
    over_ = display.newImageRect(this, options.overFile.empty() ? options.defaultFile : options.overFile, options.width,
                                 options.height);
    over_->isVisible = false;
    touchHandler = [this](TouchEvent& event) {
        if (event.phase == TouchPhase::Began) tracking_ = true;
        // A touch that slides in from elsewhere has no Began here and is left unhandled.
        if (!tracking_) return false;
        switch (event.phase) {
        case TouchPhase::Began: setPressed(true); break;
        // The finger keeps the button while it moves; it looks pressed only
        // while the finger is over it.
        case TouchPhase::Moved: setPressed(normal_->hitsContentPoint({event.x, event.y})); break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            setPressed(false);
            tracking_ = false;
            break;
        }
        // The result of onTouch is ignored; a tracked touch is consumed either way.
        if (onTouch) onTouch(event);
        return true;
    };
}

void ImageButton::setPressed(bool pressed) {
    pressed_ = pressed;
    normal_->isVisible = !pressed;
    over_->isVisible = pressed;
}

std::shared_ptr<ImageButton> newImageButton(Display& display, Group* parent, const ImageButtonOptions& options) {
    auto button = std::make_shared<ImageButton>(display, options);
    if (parent) parent->insert(button);
    return button;
}

} // namespace engine
