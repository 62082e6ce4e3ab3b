#include "engine/display/DisplayObject.hpp"

#include "engine/display/Group.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    // Keep this object alive until the call returns, even when the parent held
    // its last reference.
    auto keepAlive = weak_from_this().lock();
    if (parent_) parent_->detach(this);
    // Marks the whole subtree, since setRemoved() passes the flag down through nested groups.
    setRemoved(true);
}

void DisplayObject::setRemoved(bool removed) {
    removed_ = removed;
    if (kind() != DisplayKind::Group) return;
    for (const auto& child : static_cast<Group*>(this)->children_) child->setRemoved(removed);
}

void DisplayObject::toFront() {
    if (!parent_) return;
    Group* group = parent_;
    // The group is held in a local because parent_ may change on detach. Appending puts the object
    // last, in front of its siblings.
    group->insert(group->detach(this));
}

void DisplayObject::toBack() {
    if (!parent_) return;
    Group* group = parent_;
    group->insert(0, group->detach(this));
}

Transform DisplayObject::localTransform() const { return placedAt(rotation); }

Transform DisplayObject::drawnTransform() const {
    if (rotationPeriod <= 0) return localTransform();
    // fmod keeps the sign of the rotation, so a negative rest is lifted into range: -30 with a
    // period of 90 becomes 60. Only drawing uses this; bounds and conversions keep the real
    // rotation.
    const double turned = std::fmod(rotation, rotationPeriod);
    return placedAt(turned < 0 ? turned + rotationPeriod : turned);
}

Transform DisplayObject::placedAt(double degrees) const {
    settle();
    Transform placement = Transform::make(x, y, degrees, xScale, yScale);
    if (kind() == DisplayKind::Group) return placement;
    const Point corner = placement.apply({-anchorX * width(), -anchorY * height()});
    placement.tx = corner.x;
    placement.ty = corner.y;
    return placement;
}

Transform DisplayObject::contentTransform() const {
    Transform t = localTransform();
    // Goes from the inside out: each ancestor's map is applied after those below it.
    for (const Group* g = parent_; g; g = g->parent_) t = t.then(g->localTransform());
    return t;
}

Point DisplayObject::localToContent(Point p) const { return contentTransform().apply(p); }

Point DisplayObject::contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }

Bounds DisplayObject::boundsThrough(const Transform& toSpace) const {
    const double w = width(), h = height();
    Bounds b = Bounds::at(toSpace.apply({0, 0}));
    // All four corners are needed, because under rotation any of them may be the outermost.
    for (Point corner : {Point{w, 0}, Point{0, h}, Point{w, h}}) b.include(toSpace.apply(corner));
    return b;
}

Bounds DisplayObject::contentBounds() const { return boundsThrough(contentTransform()); }

Transform DisplayObject::maskTransform() const {
    Transform t =
        Transform::make(mask ? mask->x : 0, mask ? mask->y : 0, 0, mask ? mask->xScale : 1, mask ? mask->yScale : 1);
    // A mask's position counts from the middle of the object, but from the origin of a group.
    if (kind() != DisplayKind::Group) {
        t.tx += 0.5 * width();
        t.ty += 0.5 * height();
    }
    return t;
}

bool DisplayObject::maskAllows(Point p, const Transform& content) const {
    if (!mask || !mask->whiteArea) return true;
    // Takes the point from content space back through the object into mask space, where the white
    // area is measured.
    const Point inMask = maskTransform().then(content).inverse().apply(p);
    return mask->whiteArea->contains(inMask);
}

bool DisplayObject::hitsContentPoint(Point p, const Transform& content) const {
    // `content` must be this object's own map into the space of `p`; passing it in saves walking
    // the ancestors again.
    return containsLocalPoint(content.inverse().apply(p)) && maskAllows(p, content);
}

double DisplayObject::hitReach() const {
    if (kind() == DisplayKind::Group) return 0;
    // Sums of the sides, not diagonals: a little more reach, no square root.
    const double w = std::abs(width()), h = std::abs(height());
    const double centreFromAnchor = std::abs(0.5 - anchorX) * w + std::abs(0.5 - anchorY) * h;
    return (centreFromAnchor + (w + h) / 2) * std::max(std::abs(xScale), std::abs(yScale));
}

bool DisplayObject::containsLocalPoint(Point local) const {
    return local.x >= 0 && local.y >= 0 && local.x <= width() && local.y <= height();
}

double fittedScale(double width, double room, double scale) {
    return width * scale > room && width > 0 ? std::max(room, 0.0) / width : scale;
}

} // namespace engine
