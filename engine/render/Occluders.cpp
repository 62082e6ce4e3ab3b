#include "engine/render/Occluders.hpp"

#include "engine/render/Primitives.hpp"

namespace engine {

namespace {

// Wider than any rounding of an edge by the drawing paths (whole-pixel
// placement, a turned copy's box, a smoothed edge).
constexpr int kEdgePixels = 2;
// Bands looked at per question; past it the area counts as shown and is drawn.
constexpr int kBandBudget = 64;

} // namespace

SDL_Rect pixelsTouched(const Transform& toPixels, const Bounds& box) {
    const SDL_Rect covered = coveringRect(toPixels, box);
    return {covered.x - kEdgePixels, covered.y - kEdgePixels, covered.w + 2 * kEdgePixels, covered.h + 2 * kEdgePixels};
}

void Occluders::add(const SDL_Rect& painted) {
    if (painted.w > 0 && painted.h > 0) rects_.push_back(painted);
}

bool Occluders::hide(const SDL_Rect& area) const {
    int budget = kBandBudget;
    return area.w > 0 && area.h > 0 && hide(area, 0, budget);
}

// What `rects_[from]` leaves of `area` (up to four bands) must be hidden by the later ones.
bool Occluders::hide(const SDL_Rect& area, std::size_t from, int& budget) const {
    if (--budget < 0) return false;
    for (std::size_t i = from; i < rects_.size(); ++i) {
        SDL_Rect overlap;
        if (!SDL_IntersectRect(&area, &rects_[i], &overlap)) continue;
        const int right = area.x + area.w, bottom = area.y + area.h;
        const int overlapRight = overlap.x + overlap.w, overlapBottom = overlap.y + overlap.h;
        const SDL_Rect bands[] = {{area.x, area.y, area.w, overlap.y - area.y},
                                  {area.x, overlapBottom, area.w, bottom - overlapBottom},
                                  {area.x, overlap.y, overlap.x - area.x, overlap.h},
                                  {overlapRight, overlap.y, right - overlapRight, overlap.h}};
        for (const SDL_Rect& band : bands)
            if (band.w > 0 && band.h > 0 && !hide(band, i + 1, budget)) return false;
        return true;
    }
    return false;
}

} // namespace engine
