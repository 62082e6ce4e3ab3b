#include "engine/render/ArtReach.hpp"

#include "engine/render/Primitives.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Kept turned copies are at most half a 5 % size step larger; their edges
// and SDL's own turned copies round outwards by a pixel or two.
constexpr double kTurnedGrowth = 1.03, kTurnedMargin = 3;

} // namespace

SDL_Rect boxReach(const Transform& toPixels, const Bounds& box, std::optional<double> radius) {
    const Placement placed = Placement::of(toPixels, box.width(), box.height());
    const SDL_Rect covered = coveringRect(toPixels, box);
    if (placed.xScale <= 0) return {};
    if (placed.degrees == 0 && !placed.flipped) return {covered.x - 1, covered.y - 1, covered.w + 2, covered.h + 2};
    const Point centre = toPixels.apply({(box.xMin + box.xMax) * 0.5, (box.yMin + box.yMax) * 0.5});
    double across = std::max(centre.x - covered.x, covered.x + covered.w - centre.x);
    double down = std::max(centre.y - covered.y, covered.y + covered.h - centre.y);
    if (radius) {
        across = std::min(across, *radius);
        down = std::min(down, *radius);
    }
    across = across * kTurnedGrowth + kTurnedMargin;
    down = down * kTurnedGrowth + kTurnedMargin;
    const int left = static_cast<int>(std::floor(centre.x - across)),
              top = static_cast<int>(std::floor(centre.y - down));
    return {left, top, static_cast<int>(std::ceil(centre.x + across)) - left,
            static_cast<int>(std::ceil(centre.y + down)) - top};
}

std::optional<double> ArtReach::radius(const SDL_Surface& pixels, const SDL_Rect& part) {
    const Key key{&pixels, part.x, part.y, part.w, part.h};
    if (const auto found = radii_.find(key); found != radii_.end()) return found->second;
    // Pixels let go: the whole box bounds it until they are back.
    if (!pixels.pixels) return std::nullopt;
    std::optional<double> reach;
    if (pixels.format->format == kTextureFormat) {
        // The farthest corner of a pixel that shows, from the part's centre.
        double farthest = 0;
        const double cx = part.w * 0.5, cy = part.h * 0.5;
        for (int y = 0; y < part.h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels.pixels) +
                                                              (part.y + y) * pixels.pitch) +
                              part.x;
            const double dy = std::max(std::abs(y - cy), std::abs(y + 1 - cy));
            for (int x = 0; x < part.w; ++x) {
                if ((row[x] >> 24) == 0) continue;
                const double dx = std::max(std::abs(x - cx), std::abs(x + 1 - cx));
                farthest = std::max(farthest, dx * dx + dy * dy);
            }
        }
        reach = std::sqrt(farthest);
    }
    return radii_.emplace(key, reach).first->second;
}

} // namespace engine
