#pragma once
// The pixel rectangles that opaque objects drawn later paint over, so that
// an object lying wholly beneath them need not be drawn at all.
#include "engine/core/Geometry.hpp"

#include <SDL.h>

#include <vector>

namespace engine {

// The pixels a box of an object's space may touch once transformed, its
// edges rounded any way a drawing path rounds them.
SDL_Rect pixelsTouched(const Transform& toPixels, const Bounds& box);

class Occluders {
public:
    void clear() { rects_.clear(); }
    // Every pixel of `painted` is covered by an opaque pixel.
    void add(const SDL_Rect& painted);
    // True when the rectangles added so far cover every pixel of `area`.
    bool hide(const SDL_Rect& area) const;

private:
    bool hide(const SDL_Rect& area, std::size_t from, int& budget) const;
    std::vector<SDL_Rect> rects_;
};

} // namespace engine
