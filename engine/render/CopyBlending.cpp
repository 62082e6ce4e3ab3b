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

    // Untinted, the modulation scales every channel by alpha() (0..256).
    bool isAlphaOnly() const { return alphaOnly_; }
    Uint32 alpha() const { return alpha_; }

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

// add() on four pixels side by side, a byte to a lane.
void addFour(const Uint32* src, Uint32* dst) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    Bytes s, d;
    std::memcpy(&s, src, sizeof s);
    std::memcpy(&d, dst, sizeof d);
    s &= Bytes{255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
    const Bytes sum = s + d;
    // A byte that wrapped past 255 is less than what it was added to; it stops at 255.
    const Bytes mixed = sum | reinterpret_cast<Bytes>(sum < d);
    std::memcpy(dst, &mixed, sizeof mixed);
}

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

// Calls stretch(i, step, pixels, count) for each stretch of the copy's runs
// to blend: `count` target pixels from `pixels` on, from copy pixel i on,
// `step` (1, or -1 half a turn round, the run's last pixel first) apart.
template <typename Stretch>
void forEachStretch(SDL_Surface& target, const SDL_Rect& limit, SDL_Point at, const TurnedDraw& drawn,
                    const Span* shown, Stretch stretch) {
    const TurnedCopy& copy = *drawn.copy;
    const int right = limit.x + limit.w, bottom = limit.y + limit.h;
    const std::ptrdiff_t step = drawn.halfTurn ? -1 : 1;
    for (std::size_t r = 0; r < copy.runs.size(); ++r) {
        const TurnedCopy::Run& run = copy.runs[r];
        const int y = at.y + (drawn.halfTurn ? copy.height - 1 - run.y : run.y);
        if (y < limit.y || y >= bottom) continue;
        const int left = at.x + (drawn.halfTurn ? copy.width - run.x - run.length : run.x);
        const int begin = std::max(shown ? shown[r].begin : left, limit.x);
        const int end = std::min(shown ? shown[r].end : left + run.length, right);
        if (begin >= end) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + y * target.pitch);
        const std::ptrdiff_t skipped = begin - left;
        stretch(drawn.halfTurn ? run.first + run.length - 1 - skipped : run.first + skipped, step, row + begin,
                end - begin);
    }
}

// `Four`, when there is one, does what `combine` does to four pixels at once.
template <typename Source, typename Combine, void (*Four)(const Uint32*, Uint32*) = nullptr>
void blendRuns(SDL_Surface& target, const SDL_Rect& limit, SDL_Point at, const TurnedDraw& drawn, const Span* shown,
               Source source, Combine combine) {
    forEachStretch(target, limit, at, drawn, shown, [&](std::ptrdiff_t i, std::ptrdiff_t step, Uint32* row, int count) {
        int x = 0;
        if constexpr (Four != nullptr) {
            for (; x + 4 <= count; x += 4, i += 4 * step) {
                const Uint32 four[4] = {source(i), source(i + step), source(i + 2 * step), source(i + 3 * step)};
                Four(four, row + x);
            }
        }
        for (; x < count; ++x, i += step) row[x] = combine(source(i), row[x]);
    });
}

// Where the processor has them (x86-64), a copy of the function for AVX2,
// chosen when the program is loaded; the plain one everywhere else.
#if defined(__x86_64__)
#define WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDEST_VECTORS
#endif

// blend() of `count` premultiplied pixels from `src` on, `step` apart, each
// channel scaled by `alpha` (0..256) first as scaled() does: four at a time
// in sixteen 16-bit lanes, one register under AVX2.
WIDEST_VECTORS void blendScaledRun(const Uint32* src, std::ptrdiff_t step, int count, Uint32 alpha, Uint32* dst) {
    using Lanes = std::uint16_t __attribute__((vector_size(32)));
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    const auto f = static_cast<std::uint16_t>(alpha);
    int x = 0;
    for (; x + 4 <= count; x += 4, src += 4 * step) {
        Bytes s, d;
        if (step > 0) std::memcpy(&s, src, sizeof s);
        else {
            std::memcpy(&s, src - 3, sizeof s);
            s = __builtin_shufflevector(s, s, 12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
        }
        // Inside art, all four are often opaque: they blend to themselves.
        if (f == 256 && (s[3] & s[7] & s[11] & s[15]) == 255) {
            std::memcpy(dst + x, &s, sizeof s);
            continue;
        }
        std::memcpy(&d, dst + x, sizeof d);
        Lanes source = __builtin_convertvector(s, Lanes);
        if (f != 256) source = (source * f) >> 8;
        const Lanes a = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        const Lanes keep = 256 - (a + (a >> 7));
        const Lanes sum = source + ((__builtin_convertvector(d, Lanes) * keep) >> 8); // at most 510
        // A sum past 255 turns all ones, and so 255 once cut to a byte.
        const Bytes mixed = __builtin_convertvector(sum | -(sum >> 8), Bytes);
        std::memcpy(dst + x, &mixed, sizeof mixed);
    }
    for (; x < count; ++x, src += step) dst[x] = blend(alpha == 256 ? *src : scaled(*src, alpha), dst[x]);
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

// x / 255 cut down, for x up to 255 * 255.
Uint32 byTwoFiftyFive(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

WIDEST_VECTORS void blendModulatedRun(const Uint32* src, Uint32* dst, int count, const CopyLook& look,
                                      bool targetAlpha) {
    using Lanes = std::uint16_t __attribute__((vector_size(32)));
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    const Lanes modulation{look.b, look.g, look.r, look.a, look.b, look.g, look.r, look.a,
                           look.b, look.g, look.r, look.a, look.b, look.g, look.r, look.a};
    // The colours are multiplied by the alpha, the alpha by 255 (so kept).
    const Lanes colours{0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0,
                        0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};
    const Lanes alphas = ~colours & 255;
    // SDL leaves no alpha in a target without any.
    const Bytes kept =
        targetAlpha ? Bytes{} - 1 : Bytes{255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Bytes s, d;
        std::memcpy(&s, src + x, sizeof s);
        std::memcpy(&d, dst + x, sizeof d);
        // Each lane's x / 255 as byTwoFiftyFive() works it out.
        Lanes product = __builtin_convertvector(s, Lanes) * modulation;
        const Lanes source = (product + 1 + (product >> 8)) >> 8;
        const Lanes a = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        product = source * ((a & colours) | alphas);
        const Lanes shown = (product + 1 + (product >> 8)) >> 8;
        product = __builtin_convertvector(d, Lanes) * (255 - a);
        const Lanes mixed = shown + ((product + 1 + (product >> 8)) >> 8); // at most 255
        const Bytes out = __builtin_convertvector(mixed, Bytes) & kept;
        std::memcpy(dst + x, &out, sizeof out);
    }
    for (; x < count; ++x) {
        const Uint32 a = byTwoFiftyFive(byteOf(src[x], 24) * look.a);
        const auto channel = [&](int shift, Uint32 modulation) {
            const Uint32 c = byTwoFiftyFive(byTwoFiftyFive(byteOf(src[x], shift) * modulation) * a);
            return (c + byTwoFiftyFive((255 - a) * byteOf(dst[x], shift))) << shift;
        };
        const Uint32 alpha = targetAlpha ? (a + byTwoFiftyFive((255 - a) * byteOf(dst[x], 24))) << 24 : 0;
        dst[x] = alpha | channel(16, look.r) | channel(8, look.g) | channel(0, look.b);
    }
}

Uint32 mixedUnmodulated(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 by = shift == 24 ? 255 : a;
        mixed |= std::min<Uint32>(255, (byteOf(s, shift) * by >> 8) + (byteOf(d, shift) * (255 - a) >> 8)) << shift;
    }
    return mixed;
}

WIDEST_VECTORS void blendUnmodulatedRun(const Uint32* src, Uint32* dst, int count) {
    using Lanes = std::uint16_t __attribute__((vector_size(32)));
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    // The colours are multiplied by the alpha, the alpha by 255.
    const Lanes colours{0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0,
                        0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};
    const Lanes alphas = ~colours & 255;
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Bytes s, d;
        std::memcpy(&s, src + x, sizeof s);
        // Inside art, all four are often opaque: they replace the target.
        if ((s[3] & s[7] & s[11] & s[15]) == 255) {
            std::memcpy(dst + x, &s, sizeof s);
            continue;
        }
        std::memcpy(&d, dst + x, sizeof d);
        const Lanes source = __builtin_convertvector(s, Lanes), under = __builtin_convertvector(d, Lanes);
        const Lanes a = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        const Lanes sum = ((source * ((a & colours) | alphas)) >> 8) + ((under * (255 - a)) >> 8); // at most 508
        // A sum past 255 turns all ones, and so 255 once cut to a byte.
        Lanes mixed = sum | -(sum >> 8);
        const Lanes clear = reinterpret_cast<Lanes>(a == 0), opaque = reinterpret_cast<Lanes>(a == 255);
        mixed = (mixed & ~(clear | opaque)) | (under & clear) | (source & opaque);
        const Bytes out = __builtin_convertvector(mixed, Bytes);
        std::memcpy(dst + x, &out, sizeof out);
    }
    for (; x < count; ++x) dst[x] = mixedUnmodulated(src[x], dst[x]);
}

WIDEST_VECTORS void copyWithoutAlpha(const Uint32* src, Uint32* dst, int count) {
    for (int x = 0; x < count; ++x) dst[x] = src[x] & 0x00ffffffu;
}

} // namespace

void blendModulated(const Uint32* src, Uint32* dst, int count, const CopyLook& look, bool targetAlpha) {
    blendModulatedRun(src, dst, count, look, targetAlpha);
}

void blendUnmodulated(const Uint32* src, Uint32* dst, int count) { blendUnmodulatedRun(src, dst, count); }

void copyOpaque(const Uint32* src, Uint32* dst, int count, bool targetAlpha) {
    if (targetAlpha) std::memcpy(dst, src, static_cast<std::size_t>(count) * sizeof(Uint32));
    else copyWithoutAlpha(src, dst, count);
}

bool canBlendInto(const SDL_Surface& target, SDL_BlendMode mode) {
    const SDL_PixelFormat& f = *target.format;
    const bool modeKnown = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD || mode == SDL_BLENDMODE_MUL;
    // The shifts used for blending fix this channel order. The alpha mask is not compared, so
    // formats with and without alpha both pass.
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
    if (look.mode == SDL_BLENDMODE_BLEND && modulate.isAlphaOnly()) {
        forEachStretch(target, limit, at, drawn, shown,
                       [&](std::ptrdiff_t i, std::ptrdiff_t step, Uint32* row, int count) {
                           blendScaledRun(copy.colours.data() + i, step, count, modulate.alpha(), row);
                       });
        return;
    }
    blendWith(
        target, limit, at, drawn, shown, [&](std::ptrdiff_t i) { return modulate(copy.colours[i]); }, look.mode);
}

} // namespace engine
