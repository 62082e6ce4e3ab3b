/*
 * Makes turned and scaled copies of image parts as runs of visible pixels, and caches them. turned
 * either builds an exact copy in the shared passing_ buffer or rounds size and angle to a key and
 * keeps the copy under it. CopyMaker walks the copy's pixels, maps them back into the part in
 * fixed point and stores what shows: only alpha when oneColourOf finds a single colour,
 * premultiplied colour otherwise. endFrame ages the kept copies, and clear empties both maps.
 */
#include "engine/render/TurnedCopies.hpp"

#include "engine/core/Geometry.hpp"
#include "engine/render/BilinearSampler.hpp"
#include "engine/render/DropUnused.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Sizes are keyed in sixteenths of a pixel.
constexpr double kSizeSteps = 16;

Uint32 premultiplied(Uint32 p) {
    const Uint32 a = p >> 24;
    // Rounded to nearest: red 255 at alpha 128 gives (32640 + 127) / 255 = 128.
    const auto times = [a](Uint32 c) { return (c * a + 127) / 255; };
    return a << 24 | times((p >> 16) & 255) << 16 | times((p >> 8) & 255) << 8 | times(p & 255);
}

// Builds one copy: every pixel centre of the box sampled back in the part,
// the pixels that show kept as runs.
class CopyMaker {
public:
    // Fills `copy`, whose buffers are reused.
    CopyMaker(TurnedCopy& copy, const SDL_Surface& pixels, const SDL_Rect& part, double width, double height,
              double degrees, bool flipped, std::optional<Uint32> colour)
        : sampler_(pixels, part), copy_(copy) {
        copy_.runs.clear();
        copy_.colours.clear();
        copy_.coverage.clear();
        const double radians = degrees * std::numbers::pi / 180;
        const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
        // Halves are rounded up and doubled, so the sides are even and the centre falls on a pixel
        // corner: 5x3 unturned gives 6x4.
        const int halfWidth = static_cast<int>(std::ceil((c * width + s * height) / 2));
        const int halfHeight = static_cast<int>(std::ceil((s * width + c * height) / 2));
        copy_.width = 2 * halfWidth;
        copy_.height = 2 * halfHeight;
        copy_.colour = colour;
        // Moves the rectangle's middle to the origin first, so that turn and flip happen about it,
        // then on to the centre of the copy.
        const Transform toCopy = Transform{1, 0, 0, 1, -width / 2, -height / 2}.then(
            Transform::make(halfWidth, halfHeight, degrees, 1, flipped ? -1 : 1));
        // The way back: from copy to rectangle, then scaled to the part. The -0.5 puts source
        // pixel centres on whole numbers, so at equal scale position 0.5 samples pixel 0.
        toSource_ = toCopy.inverse().then(Transform{part.w / width, 0, 0, part.h / height, -0.5, -0.5});
    }

    void make() {
        const auto fixed = [](double value) {
            return static_cast<int64_t>(std::llround(value * BilinearSampler::kOne));
        };
        const int64_t du = fixed(toSource_.a), dv = fixed(toSource_.b);
        for (int y = 0; y < copy_.height; ++y) {
            // Each row starts afresh from the exact transform, so the rounding of du and dv adds
            // up along one row at most.
            const Point start = toSource_.apply({0.5, y + 0.5});
            const int64_t u = fixed(start.x), v = fixed(start.y);
            const auto [begin, end] = sampler_.coveredRun(u, v, du, dv, copy_.width);
            // Sampling starts at `begin`, so u and v are moved on by that many steps.
            if (copy_.colour) keepRow(y, begin, end, u + begin * du, v + begin * dv, du, dv, copy_.coverage);
            else keepRow(y, begin, end, u + begin * du, v + begin * dv, du, dv, copy_.colours);
        }
    }

private:
    // Samples [begin, end) of row y, keeping the pixels that show as runs.
    template <typename Pixels>
    void keepRow(int y, int begin, int end, int64_t u, int64_t v, int64_t du, int64_t dv, Pixels& kept) {
        auto& runs = copy_.runs;
        bool inRun = false;
        for (int x = begin; x < end; ++x, u += du, v += dv) {
            const Uint32 sample = sampler_.at(u, v);
            // A transparent pixel ends the run and is not stored. Visible pixels at x = 3, 4 and 7
            // make two runs, of length 2 and 1, whose pixels lie back to back in `kept`.
            if ((sample >> 24) == 0) {
                inRun = false;
                continue;
            }
            if (!inRun) runs.push_back({y, x, 0, kept.size()});
            inRun = true;
            ++runs.back().length;
            // One-byte elements mean the coverage buffer, which takes alpha alone.
            if constexpr (sizeof(typename Pixels::value_type) == 1) kept.push_back(static_cast<Uint8>(sample >> 24));
            else kept.push_back(premultiplied(sample));
        }
    }

    BilinearSampler sampler_;
    Transform toSource_;
    TurnedCopy& copy_;
};

} // namespace

double TurnedCopies::stepDegrees(double width, double height) {
    const double corner = std::hypot(width, height) / 2;
    // The turn that moves a corner by one pixel of arc, but at least half a degree. For 60x80 the
    // corner is 50 away, which gives about 1.15 degrees; an empty size gets 0.5 and avoids the
    // division by zero.
    return std::max(0.5, corner > 0 ? 180 / (std::numbers::pi * corner) : 0.5);
}

// Art whose visible pixels are all of one colour; the transparent ones do not count.
std::optional<Uint32> TurnedCopies::oneColourOf(const SDL_Surface& pixels, const SDL_Rect& part) {
    const Source source{&pixels, part.x, part.y, part.w, part.h};
    if (const auto found = oneColour_.find(source); found != oneColour_.end()) return found->second;
    std::optional<Uint32> colour;
    bool several = false;
    for (int y = 0; y < part.h && !several; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels.pixels) + (part.y + y) * pixels.pitch) +
            part.x;
        for (int x = 0; x < part.w && !several; ++x) {
            if ((row[x] >> 24) == 0) continue;
            const Uint32 rgb = row[x] & 0x00ffffffu;
            // Compared before `colour` is overwritten. Art with no visible pixel ends as nullopt,
            // just like art of several colours.
            several = colour && *colour != rgb;
            colour = rgb;
        }
    }
    if (several) colour.reset();
    return oneColour_.emplace(source, colour).first->second;
}

const TurnedCopy* TurnedCopies::turned(const SDL_Surface& pixels, const SDL_Rect& part, double width, double height,
                                       double degrees, bool flipped, bool keep) {
    // The pixels are read as 32-bit values with alpha in the top byte, so other formats are
    // refused.
    if (pixels.format->format != kTextureFormat) return nullptr;
    if (!keep) {
        CopyMaker(passing_, pixels, part, width, height, degrees, flipped, oneColourOf(pixels, part)).make();
        // Valid until the next call without `keep`, which overwrites it.
        return &passing_;
    }
    const long w = std::lround(width * kSizeSteps), h = std::lround(height * kSizeSteps);
    const double step = stepDegrees(width, height);
    // For 60x80, 45 degrees is 39.27 steps and becomes 39, drawn at about 44.7 degrees.
    const long turn = std::lround(degrees / step);
    const Key key{{&pixels, part.x, part.y, part.w, part.h}, w, h, turn, flipped};
    auto found = copies_.find(key);
    if (found == copies_.end()) {
        found = copies_.emplace(key, Entry{{}, frame_}).first;
        TurnedCopy& copy = found->second.copy;
        // Built from the rounded values, not the caller's, so the copy is the same whichever
        // request under this key came first.
        CopyMaker(copy, pixels, part, w / kSizeSteps, h / kSizeSteps, turn * step, flipped, oneColourOf(pixels, part))
            .make();
        // Kept for many frames, a copy gives back what its buffers grew by.
        copy.runs.shrink_to_fit();
        copy.colours.shrink_to_fit();
        copy.coverage.shrink_to_fit();
    }
    found->second.lastUsed = frame_;
    // Points into the map, so it holds until endFrame drops the entry or clear is called.
    return &found->second.copy;
}

void TurnedCopies::endFrame() {
    ++frame_;
    dropUnused(copies_, frame_, keepFrames, [](Entry&) {});
}

// Both maps go by the surface's address, not its contents: once a surface is freed or changed, its
// old entries would answer for whatever is there next.
void TurnedCopies::clear() {
    copies_.clear();
    oneColour_.clear();
}

} // namespace engine
