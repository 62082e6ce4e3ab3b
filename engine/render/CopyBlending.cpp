#include "engine/render/CopyBlending.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

namespace {

// 0..255 to 0..256, so that a shift by 8 divides by 255 closely enough.
Uint32 factor(Uint32 byte) { return byte + (byte >> 7); }

// Each byte of p times f / 256, f 0..256, two channels per multiply.
Uint32 scaled(Uint32 p, Uint32 f) {
    const Uint32 redBlue = (((p & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    const Uint32 alphaGreen = (((p >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

// Bytewise sum, each byte stopping at 255.
Uint32 saturatingSum(Uint32 p, Uint32 q) {
    Uint32 redBlue = (p & 0x00ff00ffu) + (q & 0x00ff00ffu);
    Uint32 alphaGreen = ((p >> 8) & 0x00ff00ffu) + ((q >> 8) & 0x00ff00ffu);
    const auto saturate = [](Uint32 pair) {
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

// blend() on four pixels side by side, two to a vector register of eight
// 16-bit lanes (SSE2, NEON).
void blendFour(const Uint32* src, Uint32* dst) {
    // Inside art, all four are often opaque: they blend to themselves.
    if ((src[0] & src[1] & src[2] & src[3]) >> 24 == 255) {
        std::memcpy(dst, src, 4 * sizeof(Uint32));
        return;
    }
    using Lanes = std::uint16_t __attribute__((vector_size(16)));
    using EightBytes = std::uint8_t __attribute__((vector_size(8)));
    for (int pair = 0; pair < 4; pair += 2) {
        EightBytes s, d;
        std::memcpy(&s, src + pair, sizeof s);
        std::memcpy(&d, dst + pair, sizeof d);
        const Lanes source = __builtin_convertvector(s, Lanes), under = __builtin_convertvector(d, Lanes);
        const Lanes alpha = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7);
        const Lanes keep = 256 - (alpha + (alpha >> 7));
        const Lanes sum = source + ((under * keep) >> 8); // at most 510
        // A sum past 255 turns all ones, and so 255 once cut to a byte.
        const EightBytes mixed = __builtin_convertvector(sum | -(sum >> 8), EightBytes);
        std::memcpy(dst + pair, &mixed, sizeof mixed);
    }
}

// SDL's additive blend leaves the target's alpha as it is.
Uint32 add(Uint32 src, Uint32 dst) { return saturatingSum(src & 0x00ffffffu, dst); }

// add() on four pixels side by side.
void addFour(const Uint32* src, Uint32* dst) {
    using Lanes = std::uint16_t __attribute__((vector_size(32)));
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    Bytes s, d;
    std::memcpy(&s, src, sizeof s);
    std::memcpy(&d, dst, sizeof d);
    s &= Bytes{255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
    const Lanes sum = __builtin_convertvector(s, Lanes) + __builtin_convertvector(d, Lanes);
    const Bytes mixed = __builtin_convertvector(sum | -(sum >> 8), Bytes); // past 255 is 255
    std::memcpy(dst, &mixed, sizeof mixed);
}

// dst = dst * (src + 1 - srcA), SDL's modulate-and-blend multiply.
Uint32 multiply(Uint32 src, Uint32 dst) {
    const Uint32 keep = 255 - (src >> 24);
    const auto channel = [&](int shift) {
        return std::min<Uint32>(255,
                                byteOf(dst, shift) * factor(std::min<Uint32>(255, byteOf(src, shift) + keep)) >> 8);
    };
    return (dst & 0xff000000u) | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// `Four`, when there is one, does what `combine` does to four pixels at once.
template <typename Source, typename Combine, void (*Four)(const Uint32*, Uint32*) = nullptr>
void blendRuns(SDL_Surface& target, const SDL_Rect& limit, SDL_Point at, const TurnedDraw& drawn, const Span* shown,
               Source source, Combine combine) {
    const TurnedCopy& copy = *drawn.copy;
    const int right = limit.x + limit.w, bottom = limit.y + limit.h;
    // Half a turn round, the run's last pixel comes first.
    const std::ptrdiff_t step = drawn.halfTurn ? -1 : 1;
    for (std::size_t r = 0; r < copy.runs.size(); ++r) {
        const TurnedCopy::Run& run = copy.runs[r];
        const int y = at.y + (drawn.halfTurn ? copy.height - 1 - run.y : run.y);
        if (y < limit.y || y >= bottom) continue;
        const int left = at.x + (drawn.halfTurn ? copy.width - run.x - run.length : run.x);
        const int begin = shown ? shown[r].begin : std::max(left, limit.x);
        const int end = shown ? shown[r].end : std::min(left + run.length, right);
        if (begin >= end) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + y * target.pitch);
        const std::ptrdiff_t skipped = begin - left;
        std::ptrdiff_t i = drawn.halfTurn ? run.first + run.length - 1 - skipped : run.first + skipped;
        int x = begin;
        if constexpr (Four != nullptr) {
            for (; x + 4 <= end; x += 4, i += 4 * step) {
                const Uint32 four[4] = {source(i), source(i + step), source(i + 2 * step), source(i + 3 * step)};
                Four(four, row + x);
            }
        }
        for (; x < end; ++x, i += step) row[x] = combine(source(i), row[x]);
    }
}

template <typename Source>
void blendWith(SDL_Surface& target, const SDL_Rect& limit, SDL_Point at, const TurnedDraw& drawn, const Span* shown,
               Source source, SDL_BlendMode mode) {
    switch (mode) {
    case SDL_BLENDMODE_ADD:
        blendRuns<Source, decltype(&add), addFour>(target, limit, at, drawn, shown, source, add);
        break;
    case SDL_BLENDMODE_MUL: blendRuns(target, limit, at, drawn, shown, source, multiply); break;
    default: blendRuns<Source, decltype(&blend), blendFour>(target, limit, at, drawn, shown, source, blend); break;
    }
}

} // namespace

bool canBlendInto(const SDL_Surface& target, SDL_BlendMode mode) {
    const SDL_PixelFormat& f = *target.format;
    const bool modeKnown = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD || mode == SDL_BLENDMODE_MUL;
    return modeKnown && f.BytesPerPixel == 4 && f.Rmask == 0x00ff0000u && f.Gmask == 0x0000ff00u &&
           f.Bmask == 0x000000ffu;
}

void blendTurnedCopy(SDL_Surface& target, const SDL_Rect& limit, SDL_Point at, const TurnedDraw& drawn,
                     const CopyLook& look, const Span* shown) {
    const Modulation modulate(look);
    const TurnedCopy& copy = *drawn.copy;
    if (copy.colour) {
        // One colour: a premultiplied pixel for each coverage, modulated once.
        std::array<Uint32, 256> shade{};
        for (Uint32 c = 0; c < 256; ++c) {
            const Uint32 straight = c << 24 | *copy.colour;
            shade[c] = modulate(c << 24 | byteOf(straight, 16) * factor(c) >> 8 << 16 |
                                byteOf(straight, 8) * factor(c) >> 8 << 8 | byteOf(straight, 0) * factor(c) >> 8);
        }
        blendWith(
            target, limit, at, drawn, shown, [&](std::ptrdiff_t i) { return shade[copy.coverage[i]]; }, look.mode);
        return;
    }
    blendWith(
        target, limit, at, drawn, shown, [&](std::ptrdiff_t i) { return modulate(copy.colours[i]); }, look.mode);
}

} // namespace engine
