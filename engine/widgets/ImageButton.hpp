#pragma once
// An image button: the normal image, and the pressed image while a finger that
// began on it is on it. Taps on it reach its tapHandler; its own touch handling
// (pressed state, then `onTouch` when set) consumes every phase of a touch
// that began on it, and leaves touches that began elsewhere alone.
#include "engine/display/Display.hpp"

namespace engine {

struct ImageButtonOptions {
    std::string defaultFile;
    std::string overFile;
    double width = 0, height = 0;
};

class ImageButton : public Group {
public:
    ImageButton(Display& display, const ImageButtonOptions& options);
    bool isPressed() const { return pressed_; }
    std::function<bool(TouchEvent&)> onTouch; // called after the pressed state is updated

private:
    void setPressed(bool pressed);
    std::shared_ptr<Image> normal_, over_;
    bool pressed_ = false;
    bool tracking_ = false; // a touch began on it and has not ended
};

std::shared_ptr<ImageButton> newImageButton(Display& display, Group* parent, const ImageButtonOptions& options);

} // namespace engine
