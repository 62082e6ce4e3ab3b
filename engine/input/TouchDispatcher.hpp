#pragma once
// Touch and tap dispatch over a display list.
// - Hit testing runs front to back over visible objects; a handler that
//   returns true consumes the event and nothing beneath receives it.
// - The object that consumed a touch's beginning gets the rest of that touch
//   (focus), wherever the finger goes, until it ends or is cancelled.
// - A tap goes to objects that were under the finger both when the touch
//   began and when it ended; a touch that began elsewhere is never a tap.
// - What is not isTouchable is passed over with all it holds.
#include "engine/display/Group.hpp"

#include <map>
#include <vector>

namespace engine {

class TouchDispatcher {
public:
    // Returns true when some handler consumed the event.
    bool dispatch(Group& root, TouchEvent event);
    // Drops all focus, as when the layer beneath was covered by a dialog; each
    // focused object gets a cancelled phase so it can let go (a pressed button).
    void reset();

private:
    struct Finger {
        std::weak_ptr<DisplayObject> focus;
        std::vector<std::weak_ptr<DisplayObject>> tapCandidates;
        double xStart = 0, yStart = 0;
        double xLast = 0, yLast = 0;
    };
    // Returns the object that consumed the event, or null.
    DisplayObject* deliver(const std::vector<DisplayObjectPtr>& hits, TouchEvent& event, Finger& finger);
    bool tap(const std::vector<DisplayObjectPtr>& hits, const TouchEvent& event, const Finger& finger);
    std::map<int, Finger> fingers_;
};

// Objects under a canvas point, front to back, visible and not removed; a
// group follows the hit children it holds, so handlers bubble up to it.
// An object with alpha 0 counts only when it is isHitTestable.
std::vector<DisplayObjectPtr> hitTest(Group& root, Point p);

// A turn of the mouse wheel over a canvas point goes to the frontmost object
// there that handles touches or the wheel: a wheel handler scrolls, a touch
// handler without one (a backing, a button) keeps it from what lies beneath.
bool dispatchWheel(Group& root, Point p, double notches);

} // namespace engine
