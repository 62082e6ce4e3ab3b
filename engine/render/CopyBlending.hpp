#pragma once
// Blends a turned copy straight into the software renderer's target surface,
// run by run, as SDL's blend modes would with the texture's colour and alpha
// modulation.
#include "engine/render/RowCover.hpp"
#include "engine/render/TurnedCopies.hpp"

#include <SDL.h>

namespace engine {

struct CopyLook {
    Uint8 r = 255, g = 255, b = 255, a = 255; // colour and alpha modulation
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    bool modulates() const { return r != 255 || g != 255 || b != 255 || a != 255; }
};

// True when blendTurnedCopy can write `target`'s pixels (32-bit, RGB in the
// low three bytes) in `mode`.
bool canBlendInto(const SDL_Surface& target, SDL_BlendMode mode);

// Blends the drawn copy with its top-left corner at target pixel `at`, inside
// `limit` (target pixels); only `shown[i]` of run i when there are `shown`
// spans (target columns, inside the limit). The target must pass
// canBlendInto and be locked if it needs it.
void blendTurnedCopy(SDL_Surface& target, const SDL_Rect& limit, SDL_Point at, const TurnedDraw& drawn,
                     const CopyLook& look, const Span* shown = nullptr);

// SDL's blend of `count` straight ARGB pixels from `src` over `dst` (RGB in
// the low three bytes, alpha in the top one when `targetAlpha`) with the
// look's colour and alpha modulation, every division by 255 cut down as SDL
// cuts it. SDL blends so whenever the look modulates; an unmodulated copy
// takes another of its blitters.
void blendModulated(const Uint32* src, Uint32* dst, int count, const CopyLook& look, bool targetAlpha);

// Where SDL blends a copy in a look that does not modulate with the
// blitter blendUnmodulated matches: on x86-64, the one SDL picks for a
// processor with MMX, which all of them have.
#if defined(__x86_64__)
constexpr bool kBlendsUnmodulatedAsSdl = true;
#else
constexpr bool kBlendsUnmodulatedAsSdl = false;
#endif

// SDL's blend of `count` straight ARGB pixels from `src` over `dst` (RGB in
// the low three bytes) in a look that does not modulate: a pixel at alpha 0
// leaves the target as it is, one at 255 replaces it whole, any other mixes
// each byte, the alpha byte too, as (s * a >> 8) + (d * (255 - a) >> 8).
void blendUnmodulated(const Uint32* src, Uint32* dst, int count);

// SDL's copy of `count` opaque ARGB pixels from `src` over `dst` without
// blending: the alpha byte too when `targetAlpha`, else none.
void copyOpaque(const Uint32* src, Uint32* dst, int count, bool targetAlpha);

} // namespace engine
