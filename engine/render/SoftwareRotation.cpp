/*
 * Draws a transformed part of a surface by working backwards: for each target pixel in the clipped
 * bounding area it finds the source position, samples it bilinearly and writes the result into a
 * streaming scratch texture. That texture is then copied to the renderer unscaled, with the blend
 * mode of the caller's texture. Positions along a row are stepped in fixed point, and the covered
 * run of each row is worked out beforehand, so the inner loop needs no bounds test. The scratch
 * texture is kept between draws and replaced when a larger one is needed.
 */
#include "engine/render/SoftwareRotation.hpp"

#include "engine/render/Primitives.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

constexpr int kFractionBits = 16;
// One source pixel is 65536 units, so a step of half a pixel is 32768.
constexpr int64_t kOne = int64_t{1} << kFractionBits;

struct Modulation {
    Uint32 r = 255, g = 255, b = 255, a = 255;
    bool isNone() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

Modulation modulationOf(SDL_Texture* look)
{
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(look, &r, &g, &b);
    SDL_GetTextureAlphaMod(look, &a);
    return {r, g, b, a};
}

// a * b / 255, rounded, for bytes.
Uint32 scaleByte(Uint32 a, Uint32 b)
{
    // Divides by 255 without a division: 255 * 255 + 128 is 65153, adding its upper part 254 gives
    // 65407, and the last shift yields 255.
    const Uint32 t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Mixes two ARGB pixels, two channels per multiply; `weight` of `q` is 0..256.
Uint32 mix(Uint32 p, Uint32 q, Uint32 weight)
{
    // The weights add up to 256, so a channel's sum is at most 255 * 256 = 65280 and cannot spill
    // into its neighbour. Channels 100 and 200 at weight 64 give (19200 + 12800) / 256 = 125.
    const Uint32 keep = 256 - weight;
    const Uint32 redBlue = (((p & 0x00ff00ffu) * keep + (q & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
    // Alpha and green were shifted down by 8 first, so the multiplication by 256ths puts them back
    // in place and only the fractions need masking off.
    const Uint32 alphaGreen = ((((p >> 8) & 0x00ff00ffu) * keep + ((q >> 8) & 0x00ff00ffu) * weight)) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

Uint32 modulate(Uint32 p, const Modulation& mod)
{
    if (mod.r == 255 && mod.g == 255 && mod.b == 255)
        return scaleByte(p >> 24, mod.a) << 24 | (p & 0x00ffffffu);
    return scaleByte(p >> 24, mod.a) << 24 | scaleByte((p >> 16) & 255, mod.r) << 16 |
           scaleByte((p >> 8) & 255, mod.g) << 8 | scaleByte(p & 255, mod.b);
}

// Bilinear reads of a surface, its edge texels repeated, as SDL samples a
// stretched texture; outside the surface nothing is drawn.
class Sampler {
public:
    // With pixel centres at whole numbers, a part 4 wide reaches from -0.5 up to but not including
    // 3.5, which is 229376 in fixed point.
    Sampler(const SDL_Surface& pixels, const SDL_Rect& part)
        : pixels_(pixels), part_(part), uEnd_(part.w * kOne - kOne / 2), vEnd_(part.h * kOne - kOne / 2)
    {
    }

    // (u, v) in fixed point, source pixel centres at whole numbers.
    bool covers(int64_t u, int64_t v) const { return u >= -kOne / 2 && v >= -kOne / 2 && u < uEnd_ && v < vEnd_; }

    // The first and past-the-last of `count` steps from (u, v) that the part
    // covers; the covered steps of a line through a rectangle are one run.
    std::pair<int, int> coveredRun(int64_t u, int64_t v, int64_t du, int64_t dv, int count) const
    {
        double first = 0, last = count - 1;
        const auto narrow = [&](double start, double step, double low, double high) {
            if (step == 0) {
                // Without a step the coordinate stays put, so either all steps pass this axis or
                // none; a last of -1 empties the run.
                if (start < low || start >= high)
                    last = -1;
                return;
            }
            // A negative step swaps the two bounds, hence the min and max. Starting at 3 with step
            // -1 in a part 4 wide, they are 3.5 and -0.5, so steps 0 to 3 remain.
            const double a = (low - start) / step, b = (high - start) / step;
            first = std::max(first, std::ceil(std::min(a, b)));
            last = std::min(last, std::floor(std::max(a, b)));
        };
        narrow(static_cast<double>(u), static_cast<double>(du), -kOne / 2.0, static_cast<double>(uEnd_));
        narrow(static_cast<double>(v), static_cast<double>(dv), -kOne / 2.0, static_cast<double>(vEnd_));
        // Past this check both ends lie within 0 and count - 1, so the casts to int below cannot
        // overflow.
        if (last < first)
            return {0, 0};
        // Rounding may be a step off either way: settle it with the exact test.
        const auto inside = [&](int x) { return covers(u + x * du, v + x * dv); };
        int begin = static_cast<int>(first), end = static_cast<int>(last) + 1;
        while (begin < end && !inside(begin))
            ++begin;
        while (end > begin && !inside(end - 1))
            --end;
        while (begin > 0 && begin < end && inside(begin - 1))
            --begin;
        while (end < count && begin < end && inside(end))
            ++end;
        return {begin, begin < end ? end : begin};
    }

    // A covered (u, v).
    Uint32 at(int64_t u, int64_t v) const
    {
        // The shift rounds down, also below zero: -0.25 becomes column -1 with weight 192 of 256
        // for column 0.
        const int64_t x0 = u >> kFractionBits, y0 = v >> kFractionBits;
        const Uint32 fx = static_cast<Uint32>((u & (kOne - 1)) >> (kFractionBits - 8));
        const Uint32 fy = static_cast<Uint32>((v & (kOne - 1)) >> (kFractionBits - 8));
        // As unsigned, a negative index turns huge, so one comparison tests both ends. Stopping at
        // w - 1 leaves room for the right neighbour; a part one pixel wide or high always takes
        // the clamped path.
        if (static_cast<uint64_t>(x0) < static_cast<uint64_t>(part_.w - 1) &&
            static_cast<uint64_t>(y0) < static_cast<uint64_t>(part_.h - 1)) {
            // Away from the edges: the four texels side by side, nothing to clamp.
            const Uint32* top = row(y0) + part_.x + x0;
            const Uint32* bottom = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(top) + pixels_.pitch);
            return mix(mix(top[0], top[1], fx), mix(bottom[0], bottom[1], fx), fy);
        }
        const int left = column(x0), right = column(x0 + 1);
        const Uint32* top = row(y0);
        const Uint32* bottom = row(y0 + 1);
        return mix(mix(top[left], top[right], fx), mix(bottom[left], bottom[right], fx), fy);
    }

private:
    // Clamps to the part rather than the surface, so pixels beside the part never bleed into its
    // edge.
    int column(int64_t x) const { return part_.x + static_cast<int>(std::clamp<int64_t>(x, 0, part_.w - 1)); }
    const Uint32* row(int64_t y) const
    {
        const int64_t inside = std::clamp<int64_t>(y, 0, part_.h - 1);
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels_.pixels) +
                                               (part_.y + inside) * pixels_.pitch);
    }

    const SDL_Surface& pixels_;
    SDL_Rect part_;
    int64_t uEnd_, vEnd_;
};

// The pixels the turned rectangle covers, cut to the clip (or the viewport).
SDL_Rect coveredArea(SDL_Renderer* renderer, const Transform& toPixels, double width, double height)
{
    const SDL_Rect area = coveringRect(toPixels, {0, 0, width, height});
    SDL_Rect limit;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_RenderGetClipRect(renderer, &limit);
    } else {
        // Drawing coordinates are relative to the viewport, so only its size limits the area.
        SDL_RenderGetViewport(renderer, &limit);
        limit.x = limit.y = 0;
    }
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&area, &limit, &visible))
        return {};
    return visible;
}

} // namespace

SoftwareRotation::SoftwareRotation(SDL_Renderer* renderer) : renderer_(renderer) {}

SoftwareRotation::~SoftwareRotation()
{
    if (scratch_)
        SDL_DestroyTexture(scratch_);
}

SDL_Texture* SoftwareRotation::scratchOf(int width, int height)
{
    if (scratch_ && width <= scratchWidth_ && height <= scratchHeight_)
        return scratch_;
    if (scratch_)
        SDL_DestroyTexture(scratch_);
    // Each side only grows: 100 x 20 followed by 30 x 80 makes 100 x 80, which then serves both
    // without being recreated.
    scratchWidth_ = std::max(width, scratchWidth_);
    scratchHeight_ = std::max(height, scratchHeight_);
    scratch_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, scratchWidth_, scratchHeight_);
    // Forgets the failed size, or the next, perhaps smaller, request would be raised to it again.
    if (!scratch_)
        scratchWidth_ = scratchHeight_ = 0;
    return scratch_;
}

bool SoftwareRotation::draw(const SDL_Surface& pixels, const SDL_Rect& part, SDL_Texture* look,
                            const Transform& toPixels, double width, double height)
{
    if (pixels.format->format != kTextureFormat || width <= 0 || height <= 0 || part.w <= 0 || part.h <= 0)
        return false;
    const SDL_Rect area = coveredArea(renderer_, toPixels, width, height);
    // Nothing visible counts as drawn; false is kept for when this path could not do the work.
    if (area.w <= 0 || area.h <= 0)
        return true;
    SDL_Texture* scratch = scratchOf(area.w, area.h);
    if (!scratch)
        return false;
    const SDL_Rect region{0, 0, area.w, area.h};
    void* locked = nullptr;
    int pitch = 0;
    // A locked streaming texture need not hold its former pixels, so every pixel of the region has
    // to be written, the uncovered ones as transparent.
    if (SDL_LockTexture(scratch, &region, &locked, &pitch) != 0)
        return false;

    // Pixel centre (x + 0.5, y + 0.5) back into the part, whose pixel centres sit at whole numbers.
    const Transform toSource = toPixels.inverse().then(
        Transform{part.w / width, 0, 0, part.h / height, -0.5, -0.5});
    const auto fixed = [](double value) { return static_cast<int64_t>(std::llround(value * kOne)); };
    // How far the source position moves for one target pixel to the right.
    const int64_t du = fixed(toSource.a), dv = fixed(toSource.b);
    const Sampler sampler(pixels, part);
    const Modulation mod = modulationOf(look);
    const bool modulated = !mod.isNone();
    for (int y = 0; y < area.h; ++y) {
        // Each row starts afresh from doubles, so the rounding of du and dv adds up along one row
        // only: at most 500 units, under 0.008 of a pixel, after 1000 steps.
        const Point start = toSource.apply({area.x + 0.5, area.y + y + 0.5});
        const int64_t u = fixed(start.x), v = fixed(start.y);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) + y * pitch);
        const auto [begin, end] = sampler.coveredRun(u, v, du, dv, area.w);
        std::fill(row, row + begin, 0u);
        for (int x = begin; x < end; ++x) {
            const Uint32 sample = sampler.at(u + x * du, v + x * dv);
            // A sample of 0 stays 0 under any modulation, so it skips the multiplications.
            row[x] = modulated && sample ? modulate(sample, mod) : sample;
        }
        std::fill(row + end, row + area.w, 0u);
    }
    SDL_UnlockTexture(scratch);

    // Tint and alpha are already in the pixels, so only the blend mode is passed on; setting the
    // modulation too would apply it twice.
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(look, &blend);
    SDL_SetTextureBlendMode(scratch, blend);
    return SDL_RenderCopy(renderer_, scratch, &region, &area) == 0;
}

} // namespace engine
