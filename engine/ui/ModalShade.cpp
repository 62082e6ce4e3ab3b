/*
 * Adds a filled rectangle over the visible screen whose handlers return true to consume input;
 * callers add it first, so their own parts lie in front.
 */
#include "engine/ui/ModalShade.hpp"

namespace engine {

std::shared_ptr<Rect> addModalShade(Display& display, Group& parent, Color fill) {
    const DisplayGeometry& geometry = display.geometry();
    auto shade = display.newRect(&parent, display.contentCenterX(), display.contentCenterY(), geometry.visibleWidth(),
                                 geometry.visibleHeight());
    shade->fill = fill;
    shade->touchHandler = [](TouchEvent&) { return true; };
    shade->tapHandler = [](TapEvent&) { return true; };
    return shade;
}

} // namespace engine
