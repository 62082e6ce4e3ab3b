/*
 * Writes a turned copy into a 32-bit surface using integer arithmetic on premultiplied pixels.
 * blendTurnedCopy settles how a source pixel is found, from a table of 256 shades or from the
 * copy's own colours, blendWith picks the arithmetic for the mode, and blendRuns clips each run
 * and combines it pixel by pixel. canBlendInto must have accepted the surface and mode first,
 * since the later steps do not check them again.
 */
#include "engine/render/CopyBlending.hpp"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// 0..255 to 0..256, so that a shift by 8 divides by 255 closely enough.
Uint32 factor(Uint32 byte) { return byte + (byte >> 7); }

// Each byte of p times f / 256, f 0..256, two channels per multiply.
Uint32 scaled(Uint32 p, Uint32 f) {
    // Each channel has 16 bits to itself, and 255 * 256 = 0xff00 still fits, so neighbours cannot
    // disturb each other.
    const Uint32 redBlue = (((p & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    // Shifted down before the multiply, these two end up in their final bytes and need only the
    // mask.
    const Uint32 alphaGreen = (((p >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

// Bytewise sum, each byte stopping at 255.
Uint32 saturatingSum(Uint32 p, Uint32 q) {
    Uint32 redBlue = (p & 0x00ff00ffu) + (q & 0x00ff00ffu);
    Uint32 alphaGreen = ((p >> 8) & 0x00ff00ffu) + ((q >> 8) & 0x00ff00ffu);
    const auto saturate = [](Uint32 pair) {
        // A sum over 255 sets bit 8 of its half, and subtracting the shifted carry turns that bit
        // into 0xff: 200 + 100 = 0x12c becomes 255.
        const Uint32 carry = pair & 0x01000100u;
        return (pair | (carry - (carry >> 8))) & 0x00ff00ffu;
    };
    redBlue = saturate(redBlue);
    alphaGreen = saturate(alphaGreen);
    return redBlue | alphaGreen << 8;
}

Uint32 byteOf(Uint32 p, int shift) { return (p >> shift) & 255; }

// A premultiplied pixel with the look's modulation applied.
class Modulation {
public:
    // The colour factors include alpha because the pixels are premultiplied: r = 128 with a = 128
    // gives 128 * 129 >> 8 = 64 for red_.
    explicit Modulation(const CopyLook& look)
        : alpha_(factor(look.a)),
          red_(factor(look.r * factor(look.a) >> 8)),
          green_(factor(look.g * factor(look.a) >> 8)),
          blue_(factor(look.b * factor(look.a) >> 8)),
          alphaOnly_(look.r == 255 && look.g == 255 && look.b == 255) {}

    Uint32 operator()(Uint32 p) const {
        if (alphaOnly_) return alpha_ == 256 ? p : scaled(p, alpha_);
        return (byteOf(p, 24) * alpha_ >> 8) << 24 | (byteOf(p, 16) * red_ >> 8) << 16 |
               (byteOf(p, 8) * green_ >> 8) << 8 | (byteOf(p, 0) * blue_ >> 8);
    }

private:
    Uint32 alpha_, red_, green_, blue_;
    bool alphaOnly_;
};

// dst = src + dst * (1 - srcA), SDL's blend on premultiplied pixels; the
// sum stops at 255 where rounding would carry into the next channel.
Uint32 blend(Uint32 src, Uint32 dst) { return saturatingSum(src, scaled(dst, 256 - factor(src >> 24))); }

// SDL's additive blend leaves the target's alpha as it is.
Uint32 add(Uint32 src, Uint32 dst) { return saturatingSum(src & 0x00ffffffu, dst); }

// dst = dst * (src + 1 - srcA), SDL's modulate-and-blend multiply.
Uint32 multiply(Uint32 src, Uint32 dst) {
    // A source of alpha 128 and red 64 has keep = 127, so a target red of 200 becomes 200 * 192 >>
    // 8 = 150.
    const Uint32 keep = 255 - (src >> 24);
    const auto channel = [&](int shift) {
        return std::min<Uint32>(255,
                                byteOf(dst, shift) * factor(std::min<Uint32>(255, byteOf(src, shift) + keep)) >> 8);
    };
    return (dst & 0xff000000u) | channel(16) << 16 | channel(8) << 8 | channel(0);
}

template <typename Source, typename Combine>
void blendRuns(SDL_Surface& target, const SDL_Rect& limit, SDL_Point at, const TurnedCopy& copy, Source source,
               Combine combine) {
    const int right = limit.x + limit.w, bottom = limit.y + limit.h;
    for (const TurnedCopy::Run& run : copy.runs) {
        const int y = at.y + run.y;
        if (y < limit.y || y >= bottom) continue;
        // A run of 10 that starts 3 pixels left of the limit, with its right end inside, draws its
        // last 7; `first` then skips the same 3 source pixels.
        const int begin = std::max(at.x + run.x, limit.x), end = std::min(at.x + run.x + run.length, right);
        if (begin >= end) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + y * target.pitch);
        const std::size_t first = run.first + static_cast<std::size_t>(begin - at.x - run.x);
        for (int x = begin; x < end; ++x) row[x] = combine(source(first + static_cast<std::size_t>(x - begin)), row[x]);
    }
}

template <typename Source>
void blendWith(SDL_Surface& target, const SDL_Rect& limit, SDL_Point at, const TurnedCopy& copy, Source source,
               SDL_BlendMode mode) {
    // Any mode but add and multiply is blended normally, so canBlendInto has to turn other modes
    // away.
    switch (mode) {
    case SDL_BLENDMODE_ADD: blendRuns(target, limit, at, copy, source, add); break;
    case SDL_BLENDMODE_MUL: blendRuns(target, limit, at, copy, source, multiply); break;
    default: blendRuns(target, limit, at, copy, source, blend); break;
    }
}

} // namespace

bool canBlendInto(const SDL_Surface& target, SDL_BlendMode mode) {
    const SDL_PixelFormat& f = *target.format;
    const bool modeKnown = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD || mode == SDL_BLENDMODE_MUL;
    // The shifts used for blending fix this channel order. The alpha mask is not compared, so
    // formats with and without alpha both pass.
    return modeKnown && f.BytesPerPixel == 4 && f.Rmask == 0x00ff0000u && f.Gmask == 0x0000ff00u &&
           f.Bmask == 0x000000ffu;
}

void blendTurnedCopy(SDL_Surface& target, const SDL_Rect& limit, SDL_Point at, const TurnedCopy& copy,
                     const CopyLook& look) {
    const Modulation modulate(look);
    if (copy.colour) {
        // One colour: a premultiplied pixel for each coverage, modulated once.
        std::array<Uint32, 256> shade{};
        for (Uint32 c = 0; c < 256; ++c) {
            const Uint32 straight = c << 24 | *copy.colour;
            // Coverage 128 turns a red of 200 into 200 * 129 >> 8 = 100.
            shade[c] = modulate(c << 24 | byteOf(straight, 16) * factor(c) >> 8 << 16 |
                                byteOf(straight, 8) * factor(c) >> 8 << 8 | byteOf(straight, 0) * factor(c) >> 8);
        }
        blendWith(
            target, limit, at, copy, [&](std::size_t i) { return shade[copy.coverage[i]]; }, look.mode);
        return;
    }
    blendWith(
        target, limit, at, copy, [&](std::size_t i) { return modulate(copy.colours[i]); }, look.mode);
}

} // namespace engine
