#include "engine/display/Group.hpp"

#include <algorithm>

namespace engine {

void Group::insert(const DisplayObjectPtr& child) { insert(children_.size(), child); }

void Group::insert(std::size_t index, const DisplayObjectPtr& child) {
    if (!child || child.get() == this) return;
    if (child->parent_) child->parent_->detach(child.get());
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = this;
    child->setRemoved(false);
}

DisplayObjectPtr Group::detach(DisplayObject* child) {
    const int index = indexOf(child);
    if (index < 0) return nullptr;
    // Moved out before the erase, so the returned pointer keeps the child alive.
    DisplayObjectPtr owned = std::move(children_[static_cast<std::size_t>(index)]);
    children_.erase(children_.begin() + index);
    owned->parent_ = nullptr;
    return owned;
}

void Group::remove(DisplayObject* child) {
    if (child && child->parent_ == this) child->removeSelf();
}

int Group::indexOf(const DisplayObject* child) const {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [child](const DisplayObjectPtr& c) { return c.get() == child; });
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

Bounds Group::boundsThrough(const Transform& toSpace) const {
    std::optional<Bounds> merged;
    for (const auto& child : children_) {
        if (!child->isVisible) continue;
        const Bounds b = child->boundsThrough(child->localTransform().then(toSpace));
        if (merged) merged->include(b);
        else merged = b;
    }
    // Without a visible child the bounds fall on the group's mapped origin.
    return merged ? *merged : Bounds::at(toSpace.apply({0, 0}));
}

Bounds Group::childBounds() const { return boundsThrough(Transform{}); }

double Group::width() const { return childBounds().width(); }

double Group::height() const { return childBounds().height(); }

DisplayObjectPtr Group::findByName(const std::string& wanted) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const auto& child = *it;
        if (!child->isVisible || child->isRemoved()) continue;
        // A group's own name is tried before its subtree.
        if (child->name == wanted) return child;
        if (child->kind() == DisplayKind::Group) {
            if (auto found = static_cast<const Group&>(*child).findByName(wanted)) return found;
        }
    }
    return nullptr;
}

} // namespace engine
