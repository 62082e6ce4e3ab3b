#pragma once
// The look of a native alert: a dimmed screen, a rounded panel with the title,
// the wrapped message and the buttons, built of display objects.
#include "engine/display/Display.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AlertContent {
    std::string title, message;
    std::vector<std::string> buttons;
};

// onButton gets the index, counted from 1, of the button tapped. Buttons are
// named "alert.button.N".
GroupPtr buildAlertView(Display& display, const AlertContent& content, const std::function<void(int)>& onButton);

} // namespace engine
