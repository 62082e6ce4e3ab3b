#include "engine/input/TouchDispatcher.hpp"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

bool takesHits(const DisplayObject& object) {
    return object.isVisible && !object.isRemoved() && (object.alpha > 0 || object.isHitTestable);
}

// Still on screen: it and every group above it shown and attached.
bool isReachable(const DisplayObject& object) {
    if (!takesHits(object)) return false;
    for (const Group* g = object.parent(); g; g = g->parent()) {
        if (!g->isVisible || g->isRemoved()) return false;
    }
    return true;
}

bool listens(const DisplayObject& object) { return object.touchHandler || object.tapHandler || object.wheelHandler; }

// Walks a group's children front to back. `toCanvas` is the group's content
// transform; each child's is composed from it, so no object walks up to the
// root again. Unless asked for everything, an object that handles nothing is
// tested only while the nearest listening group above it has no hit yet
// (`awaitingHit`): after that it could change nothing dispatch does, and the
// falling pieces and texts are most of what lies under a finger.
class HitWalk {
public:
    HitWalk(Point p, bool everything) : p_(p), everything_(everything) {}

    std::vector<DisplayObjectPtr> under(const Group& root) {
        if (!root.isVisible || root.isRemoved()) return {};
        bool awaiting = true;
        hits_.reserve(8); // a finger seldom lies on more
        walk(root, root.contentTransform(), listens(root) ? &awaiting : nullptr);
        return std::move(hits_);
    }

private:
    void walk(const Group& group, const Transform& toCanvas, bool* awaitingHit) {
        const auto& children = group.children();
        std::optional<Point> inGroup; // the finger in the group's space, once a child needs it
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const auto& child = *it;
            // The two flags first: they lie together, where a skipped object is read at all.
            if (!child->isVisible || !(everything_ || child->isTouchable) || child->isRemoved()) continue;
            const std::size_t before = hits_.size();
            if (child->kind() == DisplayKind::Group) {
                const Transform childToCanvas = child->localTransform().then(toCanvas);
                if (!child->maskAllows(p_, childToCanvas)) continue;
                bool awaiting = true;
                walk(static_cast<const Group&>(*child), childToCanvas, listens(*child) ? &awaiting : awaitingHit);
                if (hits_.size() > before && takesHits(*child)) hits_.push_back(child);
            } else if (matters(*child, awaitingHit) && takesHits(*child)) {
                if (!inGroup) inGroup = toCanvas.inverse().apply(p_);
                if (mayHit(*child, *inGroup) && child->hitsContentPoint(p_, child->localTransform().then(toCanvas)))
                    hits_.push_back(child);
            }
            if (awaitingHit && hits_.size() > before) *awaitingHit = false;
        }
    }

    // Most of what lies in front of a finger is far from it: a look at the
    // distance spares those their transform. NaN (a group scaled to 0) looks closer.
    static bool mayHit(const DisplayObject& child, Point inGroup) {
        const double dx = inGroup.x - child.x, dy = inGroup.y - child.y;
        const double reach = child.hitReach() * (1 + 1e-9) + 1e-9;
        return !(dx * dx + dy * dy > reach * reach);
    }

    bool matters(const DisplayObject& object, const bool* awaitingHit) const {
        return everything_ || listens(object) || (awaitingHit && *awaitingHit);
    }

    Point p_;
    bool everything_;
    std::vector<DisplayObjectPtr> hits_;
};

// What dispatch hands events to, front to back.
std::vector<DisplayObjectPtr> listenersUnder(Group& root, Point p) { return HitWalk(p, false).under(root); }

// Calls the focused object's touch handler with every group above it held:
// the handler may remove the widget it belongs to, which no hit list holds
// here, and still return into it.
bool callFocus(const DisplayObjectPtr& focus, TouchEvent& event) {
    std::vector<DisplayObjectPtr> held;
    held.reserve(8); // deeper than most widgets lie
    for (Group* g = focus->parent(); g; g = g->parent()) held.push_back(g->weak_from_this().lock());
    event.target = focus.get();
    return focus->touchHandler(event);
}

bool contains(const std::vector<std::weak_ptr<DisplayObject>>& list, const DisplayObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& w) { return w.lock().get() == object; });
}

} // namespace

std::vector<DisplayObjectPtr> hitTest(Group& root, Point p) { return HitWalk(p, true).under(root); }

// Hands the event to the hits front to back until one consumes it. Whatever
// lies behind the consumer can no longer be tapped by this touch.
DisplayObject* TouchDispatcher::deliver(const std::vector<DisplayObjectPtr>& hits, TouchEvent& event, Finger& finger) {
    const bool began = event.phase == TouchPhase::Began;
    for (const auto& object : hits) {
        if (!isReachable(*object)) continue; // an earlier handler hid or removed it
        if (began && object->tapHandler) finger.tapCandidates.push_back(object);
        if (!object->touchHandler) continue;
        event.target = object.get();
        if (object->touchHandler(event)) {
            if (began) finger.focus = object;
            return object.get();
        }
    }
    return nullptr;
}

bool TouchDispatcher::tap(const std::vector<DisplayObjectPtr>& hits, const TouchEvent& event, const Finger& finger) {
    TapEvent tapEvent{event.x, event.y, 1, nullptr};
    for (const auto& object : hits) {
        if (!object->tapHandler || !contains(finger.tapCandidates, object.get()) || !isReachable(*object)) continue;
        tapEvent.target = object.get();
        if (object->tapHandler(tapEvent)) return true;
    }
    return false;
}

bool TouchDispatcher::dispatch(Group& root, TouchEvent event) {
    const bool ending = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled;
    Finger finger;
    if (event.phase == TouchPhase::Began) {
        finger.xStart = event.x;
        finger.yStart = event.y;
    } else {
        const auto found = fingers_.find(event.id);
        // A finger we never saw begin (it began under a dialog): nothing to do.
        if (found == fingers_.end()) return false;
        if (ending) {
            finger = std::move(found->second);
            fingers_.erase(found);
        } else {
            finger = found->second;
        }
    }
    finger.xLast = event.x;
    finger.yLast = event.y;
    event.xStart = finger.xStart;
    event.yStart = finger.yStart;

    bool consumed = false;
    std::vector<DisplayObjectPtr> hits;
    if (auto focus = finger.focus.lock()) {
        if (isReachable(*focus) && focus->touchHandler) consumed = callFocus(focus, event);
        // The hits serve only the tap, which goes to none but the candidates.
        if (event.phase == TouchPhase::Ended && !finger.tapCandidates.empty())
            hits = listenersUnder(root, {event.x, event.y});
    } else {
        hits = listenersUnder(root, {event.x, event.y});
        if (DisplayObject* consumer = deliver(hits, event, finger)) {
            consumed = true;
            const auto last =
                std::find_if(hits.begin(), hits.end(), [consumer](const auto& o) { return o.get() == consumer; });
            hits.erase(last + 1, hits.end());
        }
    }
    if (event.phase == TouchPhase::Ended) consumed = tap(hits, event, finger) || consumed;
    else if (!ending) fingers_[event.id] = std::move(finger);
    return consumed;
}

bool dispatchWheel(Group& root, Point p, double notches) {
    for (const auto& object : listenersUnder(root, p)) {
        if (object->wheelHandler) return object->wheelHandler(notches);
        if (object->touchHandler) return false;
    }
    return false;
}

void TouchDispatcher::reset() {
    auto fingers = std::move(fingers_);
    fingers_.clear();
    for (auto& [id, finger] : fingers) {
        auto focus = finger.focus.lock();
        if (!focus || !focus->touchHandler || focus->isRemoved()) continue;
        TouchEvent cancel{TouchPhase::Cancelled, finger.xLast, finger.yLast, finger.xStart, finger.yStart, id, nullptr};
        callFocus(focus, cancel);
    }
}

} // namespace engine
