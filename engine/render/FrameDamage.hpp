#pragma once
// Where a frame drawn into a target that kept the last frame's pixels must be
// drawn again. Each drawn object leaves what it was drawn from (its look) and
// the pixels it could reach; an object whose look changed, came or went
// damages both its old and its new pixels. The rest of the target already
// holds what a whole redraw would put there.
#include "engine/core/Geometry.hpp"
#include "engine/display/DisplayObject.hpp"

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

namespace engine {

// Two clips alike: both none, or the same rectangle.
inline bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    return a && b ? SDL_RectEquals(&*a, &*b) == SDL_TRUE : !a && !b;
}

// Everything a drawn object's pixels depend on, apart from what lies beneath.
struct DrawnLook {
    const DisplayObject* object = nullptr;
    bool isHidden = false;
    Transform toPixels;
    double alpha = 1;
    std::optional<SDL_Rect> clip;
    const void* content = nullptr; // the texture or rendered text drawn
    SDL_Rect source{};             // the part of it drawn
    double width = 0, height = 0, strokeWidth = 0;
    std::array<Color, 2> colours{};
    BlendMode blendMode = BlendMode::Normal;
    int drawnAs = 0; // how the renderer chose to draw it (turning, scaling)

    bool operator==(const DrawnLook& other) const;
};

struct DrawnReach {
    DrawnLook look;
    SDL_Rect pixels{}; // all it may touch, within its clip and the target; empty if nothing
    // Drawn through a path whose pixels depend on the clip (SDL's own
    // scaling and turning): it must be drawn whole or not at all.
    bool wholeOnly = false;
};

// What identifies a target's kept pixels: another surface, size or viewport
// holds none of the last frame's.
struct KeptTarget {
    const void* surface = nullptr;
    const void* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    SDL_Rect viewport{};
    bool operator==(const KeptTarget& other) const;
};

class FrameDamage {
public:
    // At most this many disjoint areas are drawn again; more are merged.
    static constexpr std::size_t kAreas = 4;

    struct Damage {
        bool whole = true; // nothing of the last frame is known: draw it all
        std::vector<SDL_Rect> areas;
    };

    // The target's pixels are no longer the last frame's.
    void forget() { known_ = false; }
    // The disjoint areas of `area` (the target, in drawing pixels) that
    // `drawn` (this frame's objects, in drawing order) may paint otherwise
    // than the last frame did; whole when the last frame's pixels are not
    // known or `target` is not the same. Keeps `drawn` for the next frame.
    Damage changes(std::vector<DrawnReach> drawn, const std::optional<KeptTarget>& target, const SDL_Rect& area);
    // This frame's objects, as given to changes().
    const std::vector<DrawnReach>& drawn() const { return last_; }
    // This frame's object `index` turned out to be drawn by a path that
    // depends on the clip.
    void mustDrawWhole(std::size_t index) { last_[index].wholeOnly = true; }

private:
    std::vector<DrawnReach> last_;
    std::optional<KeptTarget> lastTarget_;
    bool known_ = false;
};

// Disjoint rectangles covering every rectangle added, at most `limit` of them.
class DamageAreas {
public:
    explicit DamageAreas(std::size_t limit) : limit_(limit) {}
    void add(const SDL_Rect& rect);
    bool touches(const SDL_Rect& rect) const;
    // True when `rect` lies wholly inside one of the areas.
    bool holds(const SDL_Rect& rect) const;
    const std::vector<SDL_Rect>& rects() const { return rects_; }

private:
    void mergeOverlapping();
    void mergeCheapestPair();
    std::size_t limit_;
    std::vector<SDL_Rect> rects_;
};

} // namespace engine
