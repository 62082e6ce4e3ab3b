#include "game/app/components/more.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/app/Game.hpp"
#include "game/support/Device.hpp"

namespace vorpido {

More::More(Game& game) : game_(game) {}

engine::GroupPtr More::init() {
    engine::Display& display = game_.runtime.display();
    group = display.newGroup();
    originalX = group->x;
    // From the visible left edge to the panel's right edge, top to bottom of the screen.
    const double left = -game_.device().horizontalGap;
    const double width = game_.settings.ui.moreWidth - left;
    const double height = display.geometry().visibleHeight();
    auto body = display.newRect(group.get(), left + width / 2, display.contentCenterY(), width, height);
    body->fill = {0.8f, 0.8f, 0.8f, 1};
    return group;
}

void More::refresh() {}

} // namespace vorpido
