#pragma once
// Base of the display list. Objects are shared_ptr-owned by their parent group;
// removeSelf() detaches the object and marks its whole subtree removed. It is
// safe during a frame, a touch or a tap.
#include "engine/core/Geometry.hpp"
#include "engine/display/Events.hpp"
#include "engine/display/WhiteArea.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Group;

enum class BlendMode { Normal, Add, Multiply };

enum class DisplayKind { Group, Image, SheetImage, Rect, Circle, Text };

// A mask image: white shows the masked content, black hides it. Drawn as a
// clip to the white area's bounds, placed like a child at (x, y) with scale:
// its centre sits at (x, y) from the object's anchor point (a group's origin).
struct Mask {
    std::string path;
    double x = 0, y = 0, xScale = 1, yScale = 1;
    // The white area in base-resolution mask pixels, measured from the image's
    // centre (read from the file of Display::newMask when first needed).
    // Drawing and hits are clipped to it; without one nothing is clipped.
    WhiteArea whiteArea;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using TouchHandler = std::function<bool(TouchEvent&)>; // true = consumed
    using TapHandler = std::function<bool(TapEvent&)>;
    using WheelHandler = std::function<bool(double notches)>; // positive: the wheel turned away from the player

    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    virtual DisplayKind kind() const = 0;

    // Placement: (x, y) is where the anchor point sits in the parent's space.
    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5; // 0..1 of the object's own size; groups ignore anchors
    double xScale = 1, yScale = 1;
    double rotation = 0; // degrees, clockwise on screen (y points down)
    // Degrees after which the art looks the same again (0: none), so that a
    // turning object is drawn from the copies of one period.
    double rotationPeriod = 0;
    double alpha = 1;
    bool isVisible = true;      // a hidden object is not drawn and gets no touches
    bool isHitTestable = false; // also hit when alpha is 0
    // False: touches pass through it and all it holds, which the walk to the
    // object under a finger then never visits (falling pieces, rising texts).
    bool isTouchable = true;
    BlendMode blendMode = BlendMode::Normal;
    std::optional<Mask> mask;
    std::string name; // for scripts and tests

    TouchHandler touchHandler;
    TapHandler tapHandler;
    WheelHandler wheelHandler;

    // Own size before scaling; a group's is its children's bounds.
    virtual double width() const { return width_; }
    virtual double height() const { return height_; }
    void setSize(double w, double h) {
        width_ = w;
        height_ = h;
    }
    void setScale(double s) { xScale = yScale = s; }
    void translate(double dx, double dy) {
        x += dx;
        y += dy;
    }

    Group* parent() const { return parent_; }
    bool isRemoved() const { return removed_; }
    void removeSelf();
    void toFront();
    void toBack();

    // Local transform (placement of the object's origin in the parent) and the
    // transform to canvas space. The origin of a non-group is its top-left corner.
    Transform localTransform() const;
    // The local transform with the rotation reduced to one rotationPeriod.
    Transform drawnTransform() const;
    Transform contentTransform() const;
    Point localToContent(Point p) const;
    Point contentToLocal(Point p) const;
    Bounds contentBounds() const; // axis-aligned, canvas units
    // The size first: asking it settles a text's pending fit, and so its scale.
    double contentWidth() const {
        const double w = width();
        return w * xScale;
    }
    double contentHeight() const {
        const double h = height();
        return h * yScale;
    }

    // True when the canvas point lies on this object's own shape (not children).
    bool hitsContentPoint(Point p) const { return hitsContentPoint(p, contentTransform()); }
    // The same with the content transform known, as a walk down the display list knows it.
    bool hitsContentPoint(Point p, const Transform& content) const;
    // How far from (x, y), in its parent's space, a point it is hit at can
    // lie, whichever way it is turned (groups: 0, they are hit through children).
    double hitReach() const;
    // Where the mask image's centre-based pixel space lies in local space.
    Transform maskTransform() const;
    // False when a mask with a known white area hides the canvas point.
    bool maskAllows(Point p) const { return maskAllows(p, contentTransform()); }
    bool maskAllows(Point p, const Transform& content) const;
    // Axis-aligned bounds of the visible content mapped through `toSpace`
    // (local space to the target space).
    virtual Bounds boundsThrough(const Transform& toSpace) const;

protected:
    DisplayObject() = default;
    // Brings up to date what waits to be asked for (a text's size and fit)
    // before the placement is read.
    virtual void settle() const {}
    // True when a point of the object's own space lies on its shape, which
    // keeps within half its box's diagonal of the box's centre (hitReach).
    virtual bool containsLocalPoint(Point local) const;
    double width_ = 0, height_ = 0;

private:
    Transform placedAt(double degrees) const;
    friend class Group;
    void setRemoved(bool removed);
    Group* parent_ = nullptr;
    bool removed_ = false;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// The scale at which an object `width` wide fits into `room`: `scale`, or
// less when it would be wider.
double fittedScale(double width, double room, double scale);

} // namespace engine
