#pragma once
// The dimmed layer under a platform dialog: it covers the whole visible
// screen and takes every touch and tap, so nothing beneath the dialog reacts.
#include "engine/display/Display.hpp"

namespace engine {

std::shared_ptr<Rect> addModalShade(Display& display, Group& parent, Color fill);

} // namespace engine
