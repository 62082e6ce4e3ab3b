#pragma once
#include "engine/display/DisplayObject.hpp"

#include <vector>

namespace engine {

// Children are drawn in order (first at the back) and hit front to back.
class Group : public DisplayObject {
public:
    Group() = default;
    DisplayKind kind() const override { return DisplayKind::Group; }

    // Inserting an object that has another parent moves it here; inserting a
    // removed object brings it back. remove() works like the child's removeSelf().
    void insert(const DisplayObjectPtr& child);
    void insert(std::size_t index, const DisplayObjectPtr& child);
    void remove(DisplayObject* child);
    std::size_t numChildren() const { return children_.size(); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    DisplayObjectPtr child(std::size_t index) const { return children_.at(index); }
    int indexOf(const DisplayObject* child) const;

    double width() const override;
    double height() const override;
    // The bounds of the visible children in this group's own space.
    Bounds childBounds() const;
    Bounds boundsThrough(const Transform& toSpace) const override;

    // The frontmost visible object named `name` in this subtree, or null.
    DisplayObjectPtr findByName(const std::string& name) const;

protected:
    // Only its children are hit.
    bool containsLocalPoint(Point) const override { return false; }

private:
    friend class DisplayObject;
    DisplayObjectPtr detach(DisplayObject* child); // no removal mark: the child moves
    std::vector<DisplayObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

} // namespace engine
