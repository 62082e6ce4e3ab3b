#pragma once
// The pixels a box drawn by TextureDrawer may touch, for knowing what a
// changed object damages. Art drawn turned (a ray, a disc) reaches no farther
// than the circle round its visible pixels, often far inside its turned box.
#include "engine/core/Geometry.hpp"

#include <SDL.h>

#include <map>
#include <optional>
#include <tuple>

namespace engine {

// Every pixel drawing `box` (of an object's space) may touch: an upright box
// is cut to whole pixels, a turned one is sampled into a box a little larger
// (kept turned copies come in sizes a step apart). `radius`, in pixels, bounds
// how far from the box's centre the art shows.
SDL_Rect boxReach(const Transform& toPixels, const Bounds& box, std::optional<double> radius = std::nullopt);

class ArtReach {
public:
    // How far from the centre of `part` of `pixels` (kTextureFormat) any
    // pixel with some alpha reaches, in the part's own pixels; none for
    // pixels in another format.
    std::optional<double> radius(const SDL_Surface& pixels, const SDL_Rect& part);
    // For when the surfaces measured go away.
    void clear() { radii_.clear(); }

private:
    using Key = std::tuple<const SDL_Surface*, int, int, int, int>;
    std::map<Key, std::optional<double>> radii_;
};

} // namespace engine
