#include "engine/render/Primitives.hpp"

#include "engine/render/CopyBlending.hpp"
#include "engine/render/SurfaceTexture.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Out-of-range values are clamped before the cast, which could not hold them; 0.5 gives 127.5 and
// rounds to 128.
Uint8 channel(double value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

// The software renderer places a copy on whole pixels, cutting the fractions off.
bool isScaled(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target) {
    int width = 0, height = 0;
    if (source) {
        width = source->w;
        height = source->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    }
    return static_cast<int>(target.w) != width || static_cast<int>(target.h) != height;
}

} // namespace

SDL_BlendMode sdlBlendMode(BlendMode mode) {
    switch (mode) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColor(const Color& color, double alpha) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a * alpha)};
}

void setTextureLook(SDL_Texture* texture, const Color& tint, double alpha, BlendMode mode) {
    const SDL_Color look = sdlColor(tint, alpha);
    SDL_SetTextureColorMod(texture, look.r, look.g, look.b);
    SDL_SetTextureAlphaMod(texture, look.a);
    SDL_SetTextureBlendMode(texture, sdlBlendMode(mode));
}

SDL_Rect coveringRect(const Transform& toPixels, const Bounds& area) {
    // Once turned, any of the four corners can be the outermost one, so all are included.
    Bounds box = Bounds::at(toPixels.apply({area.xMin, area.yMin}));
    for (Point corner : {Point{area.xMax, area.yMin}, Point{area.xMin, area.yMax}, Point{area.xMax, area.yMax}})
        box.include(toPixels.apply(corner));
    SDL_Rect rect{static_cast<int>(std::floor(box.xMin)), static_cast<int>(std::floor(box.yMin)), 0, 0};
    // The far edge is rounded up before the subtraction: 1.2 to 3.5 gives x = 1 and w = 4 - 1 = 3,
    // where rounding the width of 2.3 alone would depend on luck at the edges.
    rect.w = static_cast<int>(std::ceil(box.xMax)) - rect.x;
    rect.h = static_cast<int>(std::ceil(box.yMax)) - rect.y;
    return rect;
}

TextureDrawer::TextureDrawer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target) {
    // Left empty for other renderers; the remaining methods test software_ to decide whether the
    // pixel paths are open to them.
    if (isSoftwareRenderer(renderer)) software_.emplace(renderer);
}

void TextureDrawer::endFrame() {
    if (holder_) holder_->endFrame();
    if (!software_) return;
    software_->copies.endFrame();
    software_->turned.endFrame();
    software_->fills.endFrame();
}

void TextureDrawer::forgetPixels() {
    if (!software_) return;
    software_->copies.clear();
    software_->turned.clear();
}

bool TextureDrawer::holdsScaled(const Drawable& drawable, const SDL_Rect& part, int width, int height) const {
    return drawable.mayLetGo && software_->copies.holds(*drawable.pixels, part, width, height);
}

bool TextureDrawer::holdsTurned(const Drawable& drawable, const SDL_Rect& part, const Placement& placed,
                                Turning turning, CopyShowing* showing) const {
    return drawable.mayLetGo && software_ && drawable.pixels &&
           software_->turned.holds(*drawable.pixels, part, placed.width, placed.height, placed.degrees, placed.flipped,
                                   turning, showing);
}

void TextureDrawer::drawUpright(const Drawable& drawable, const SDL_Rect* source, const SDL_FRect& target) {
    if (software_ && drawable.pixels) {
        const SDL_Rect part = source ? *source : SDL_Rect{0, 0, drawable.pixels->w, drawable.pixels->h};
        // The software renderer places a copy on whole pixels, cutting the fractions off.
        const int width = static_cast<int>(target.w), height = static_cast<int>(target.h);
        if (width != part.w || height != part.h) {
            const bool kept = holdsScaled(drawable, part, width, height);
            if (!kept && !read(drawable)) return;
            if (SDL_Texture* scaled =
                    software_->copies.scaled(*drawable.pixels, part, drawable.texture, width, height)) {
                if (kept) drawnFromCopy(drawable);
                const SDL_FRect whole{target.x, target.y, static_cast<float>(width), static_cast<float>(height)};
                copyUpright(scaled, drawable.opaque, nullptr, whole);
                return;
            }
        }
    }
    if (!read(drawable)) return;
    copyUpright(drawable.texture, drawable.opaque, source, target);
}

void TextureDrawer::copyUpright(SDL_Texture* texture, bool opaque, const SDL_Rect* source, const SDL_FRect& target) {
    // Opaque pixels at full alpha blend to themselves, and a plain copy costs
    // the software renderer a fraction of a blend. SDL takes the mode when
    // the copy is queued, so it can be put back at once.
    SDL_BlendMode mode;
    Uint8 alpha;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureAlphaMod(texture, &alpha);
    const bool plain = opaque && software_ && mode == SDL_BLENDMODE_BLEND && alpha == 255;
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (isScaled(texture, source, target)) ++sdlPlacedCopies_;
    SDL_RenderCopyF(renderer_, texture, source, &target);
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// Where draw() puts a width x height box: SDL rotates about the destination's
// centre, which is where the object's centre lands.
Placement Placement::of(const Transform& toPixels, double width, double height) {
    Placement placed;
    placed.xScale = std::hypot(toPixels.a, toPixels.b);
    // A collapsed x axis returns with xScale 0, which callers must test before using the other
    // fields.
    if (placed.xScale <= 0) return placed;
    // The determinant over the x scale is the signed y scale, negative when mirrored. With a = 0,
    // b = 2, c = -3, d = 0 the scales are 2 and 6 / 2 = 3 at 90 degrees, so a 10 x 20 box becomes
    // 20 x 60.
    const double yScale = (toPixels.a * toPixels.d - toPixels.b * toPixels.c) / placed.xScale;
    placed.degrees = std::atan2(toPixels.b, toPixels.a) * 180 / std::numbers::pi;
    placed.flipped = yScale < 0;
    placed.centre = toPixels.apply({width * 0.5, height * 0.5});
    placed.width = width * placed.xScale;
    placed.height = height * std::abs(yScale);
    placed.target = {static_cast<float>(placed.centre.x - placed.width * 0.5),
                     static_cast<float>(placed.centre.y - placed.height * 0.5), static_cast<float>(placed.width),
                     static_cast<float>(placed.height)};
    return placed;
}

void TextureDrawer::draw(const Drawable& drawable, const SDL_Rect* source, const Transform& toPixels, double width,
                         double height, Turning turning) {
    const Placement placed = Placement::of(toPixels, width, height);
    if (placed.xScale <= 0 || !drawable.texture) return;
    if (placed.degrees == 0 && !placed.flipped) {
        drawUpright(drawable, source, placed.target);
        return;
    }
    if (software_ && drawable.pixels) {
        const SDL_Rect part = source ? *source : SDL_Rect{0, 0, drawable.pixels->w, drawable.pixels->h};
        const bool kept = holdsTurned(drawable, part, placed, turning, nullptr);
        if (!kept && !read(drawable)) return;
        if (drawTurned(drawable, part, placed.centre, placed.width, placed.height, placed.degrees, placed.flipped,
                       turning)) {
            if (kept) drawnFromCopy(drawable);
            return;
        }
    }
    if (!read(drawable)) return;
    ++sdlPlacedCopies_;
    SDL_RenderCopyExF(renderer_, drawable.texture, source, &placed.target, placed.degrees, nullptr,
                      placed.flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

SDL_Rect TextureDrawer::uprightPixels(const Drawable& drawable, const Transform& toPixels, double width,
                                      double height) const {
    const Placement placed = Placement::of(toPixels, width, height);
    if (placed.xScale <= 0 || placed.degrees != 0 || placed.flipped) return {};
    if (!software_ || !drawable.pixels) {
        // Rounded some other way: two pixels in from each edge are surely painted.
        const SDL_Rect covered = coveringRect(toPixels, {0, 0, width, height});
        // A box covering four pixels or fewer gives a width or height of zero or less, which
        // counts as empty.
        return {covered.x + 2, covered.y + 2, covered.w - 4, covered.h - 4};
    }
    // The software renderer cuts the fractions off the copy's place and off
    // its size, towards zero, and paints every pixel of what is left (a copy
    // of the drawable's own pixels is made at that size, so no clip changes
    // how it is stretched).
    const SDL_FRect& target = placed.target;
    // Must cut as drawUpright does, or hidden objects could show through: x = 10.7 and width 5.9
    // give pixels 10 to 14.
    return {static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
            static_cast<int>(target.h)};
}

SDL_Surface* TextureDrawer::targetSurface() const {
    if (target_) return target_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    // Null sends drawTurned back with false, and draw() then leaves the copy to SDL.
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

std::optional<SDL_Rect> TextureDrawer::drawingLimit(const SDL_Surface& surface, SDL_Rect& viewport) const {
    SDL_RenderGetViewport(renderer_, &viewport);
    std::optional<SDL_Rect> clip;
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip.emplace());
    return drawingLimit(surface, viewport, clip);
}

std::optional<SDL_Rect> TextureDrawer::drawingLimit(const SDL_Surface& surface, const SDL_Rect& viewport,
                                                    std::optional<SDL_Rect> clip) {
    // The viewport and the clip, in the surface's own pixels.
    SDL_Rect limit = viewport;
    if (clip) {
        limit = {clip->x + viewport.x, clip->y + viewport.y, clip->w, clip->h};
        if (!SDL_IntersectRect(&limit, &viewport, &limit)) return std::nullopt;
    }
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    if (!SDL_IntersectRect(&limit, &whole, &limit)) return std::nullopt;
    return limit;
}

namespace {

CopyLook lookOf(SDL_Texture* texture) {
    CopyLook look;
    SDL_GetTextureColorMod(texture, &look.r, &look.g, &look.b);
    SDL_GetTextureAlphaMod(texture, &look.a);
    SDL_GetTextureBlendMode(texture, &look.mode);
    return look;
}

// Where a copy w x h pixels goes so that its centre lies on `centre`, viewport pixels.
SDL_Point copyCorner(const Point& centre, const SDL_Rect& viewport, int width, int height) {
    return {static_cast<int>(std::lround(centre.x)) + viewport.x - width / 2,
            static_cast<int>(std::lround(centre.y)) + viewport.y - height / 2};
}

} // namespace

bool TextureDrawer::drawTurned(const Drawable& drawable, const SDL_Rect& part, const Point& centre, double width,
                               double height, double degrees, bool flipped, Turning turning) {
    SDL_Surface* surface = targetSurface();
    const CopyLook look = lookOf(drawable.texture);
    if (!surface || !canBlendInto(*surface, look.mode)) return false;
    const TurnedDraw copy = software_->turned.turned(*drawable.pixels, part, width, height, degrees, flipped, turning);
    if (!copy.copy) return false;
    SDL_Rect viewport;
    const std::optional<SDL_Rect> limit = drawingLimit(*surface, viewport);
    if (!limit) return true;
    const SDL_Point at = copyCorner(centre, viewport, copy.copy->width, copy.copy->height);
    // What SDL has queued goes under the copy.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    blendTurnedCopy(*surface, *limit, at, copy, look);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void TextureDrawer::beginPlan() {
    SDL_Surface* surface = software_ ? targetSurface() : nullptr;
    if (surface) software_->plan.reset(surface->w, surface->h);
}

void TextureDrawer::planCover(const SDL_Rect& painted) {
    if (!software_) return;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    software_->plan.cover({painted.x + viewport.x, painted.y + viewport.y, painted.w, painted.h});
}

TextureDrawer::PlannedCopy TextureDrawer::plan(const Drawable& drawable, const Transform& toPixels, double width,
                                               double height, Turning turning, const std::optional<SDL_Rect>& clip) {
    using Kind = PlannedCopy::Kind;
    const Placement placed = Placement::of(toPixels, width, height);
    if (!software_ || !drawable.pixels || !drawable.texture || placed.xScale <= 0) return {};
    SDL_Surface* surface = targetSurface();
    const CopyLook look = lookOf(drawable.texture);
    const bool upright = placed.degrees == 0 && !placed.flipped;
    const SDL_Rect whole{0, 0, drawable.pixels->w, drawable.pixels->h};
    // Drawn later without a lock, or not by our blend at all.
    if (!surface || SDL_MUSTLOCK(surface) || (!upright && !canBlendInto(*surface, look.mode))) return {};
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    const std::optional<SDL_Rect> limit = drawingLimit(*surface, viewport, clip);
    if (!limit) return {Kind::Hidden};
    if (upright) return planUpright(drawable, placed.target, *limit, viewport);
    CopyPlan& plan = software_->plan;
    TurnedCopy* fresh = plan.fresh();
    TurnedCopy none;
    CopyPlan::Showing showing(plan, {placed.centre.x + viewport.x, placed.centre.y + viewport.y}, *limit,
                              fresh != nullptr);
    // Turned copies and how far they reach are made from its own pixels.
    const bool kept = holdsTurned(drawable, whole, placed, turning, &showing);
    if (!kept && !read(drawable)) return {Kind::Hidden};
    const TurnedDraw copy =
        software_->turned.turned(*drawable.pixels, whole, placed.width, placed.height, placed.degrees, placed.flipped,
                                 turning, fresh ? *fresh : none, showing);
    if (!copy.copy) return {showing.isCovered() ? Kind::Hidden : Kind::Unplanned};
    if (kept) drawnFromCopy(drawable);
    const std::optional<std::size_t> id =
        plan.add(copy, copyCorner(placed.centre, viewport, copy.copy->width, copy.copy->height), *limit, look);
    if (!id) return {Kind::Hidden};
    if (copy.copy == fresh) plan.hold(*fresh);
    return {Kind::Planned, *id};
}

TextureDrawer::PlannedCopy TextureDrawer::planUpright(const Drawable& drawable, const SDL_FRect& target,
                                                      const SDL_Rect& limit, const SDL_Rect& viewport) {
    // As drawUpright draws it: a copy scaled to the size cut to whole
    // pixels, placed with the fractions cut off too.
    const int width = static_cast<int>(target.w), height = static_cast<int>(target.h);
    const SDL_Rect part{0, 0, drawable.pixels->w, drawable.pixels->h};
    if (width == part.w && height == part.h) return {};
    const bool kept = holdsScaled(drawable, part, width, height);
    if (!kept && !read(drawable)) return {PlannedCopy::Kind::Hidden};
    const ScaledCopies::Copy* scaled = software_->copies.copy(*drawable.pixels, part, drawable.texture, width, height);
    if (!scaled) return {};
    if (kept) drawnFromCopy(drawable);
    const CopyLook look = lookOf(drawable.texture);
    // SDL blends a copy a pixel at a time, the slowest in a modulated look,
    // and copies an opaque one (as copyUpright copies it) with a plain loop:
    // done here four pixels at a time.
    const bool blendedHere = (look.modulates() || drawable.opaque || kBlendsUnmodulatedAsSdl) &&
                             look.mode == SDL_BLENDMODE_BLEND && canBlendInto(*targetSurface(), look.mode) &&
                             scaled->pixels;
    const CopyPlan::Upright copy{
        scaled->texture,
        {0, 0, width, height},
        {static_cast<int>(target.x) + viewport.x, static_cast<int>(target.y) + viewport.y, width, height},
        look,
        drawable.opaque,
        blendedHere ? scaled->pixels.get() : nullptr};
    const std::optional<std::size_t> id = software_->plan.addUpright(copy, scaled->painted, limit);
    return id ? PlannedCopy{PlannedCopy::Kind::Planned, *id} : PlannedCopy{PlannedCopy::Kind::Hidden};
}

void TextureDrawer::drawPlanned(std::size_t id) {
    if (const std::optional<CopyPlan::Upright> upright = software_->plan.upright(id)) {
        const CopyLook& look = upright->look;
        SDL_SetTextureColorMod(upright->texture, look.r, look.g, look.b);
        SDL_SetTextureAlphaMod(upright->texture, look.a);
        SDL_SetTextureBlendMode(upright->texture, look.mode);
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer_, &viewport);
        const SDL_Rect& place = upright->place;
        const SDL_FRect onViewport{static_cast<float>(place.x - viewport.x), static_cast<float>(place.y - viewport.y),
                                   static_cast<float>(place.w), static_cast<float>(place.h)};
        copyUpright(upright->texture, upright->opaque, &upright->source, onViewport);
        return;
    }
    // Inside the clip as it is now, which a frame drawing only what changed narrows.
    SDL_Surface& surface = *targetSurface();
    SDL_Rect viewport;
    const std::optional<SDL_Rect> limit = drawingLimit(surface, viewport);
    if (!limit) return;
    // What SDL has queued goes under the copy.
    SDL_RenderFlush(renderer_);
    software_->plan.blend(id, surface, *limit);
}

void TextureDrawer::fill(const Drawable& solid, const Transform& toPixels, double width, double height) {
    const Placement placed = Placement::of(toPixels, width, height);
    if (placed.xScale > 0 && placed.degrees == 0 && !placed.flipped && software_ && solid.texture &&
        fillUpright(solid, placed.target))
        return;
    draw(solid, nullptr, toPixels, width, height);
}

bool TextureDrawer::fillUpright(const Drawable& solid, const SDL_FRect& target) {
    SDL_Surface* surface = targetSurface();
    SDL_Color look;
    SDL_BlendMode mode;
    SDL_GetTextureColorMod(solid.texture, &look.r, &look.g, &look.b);
    SDL_GetTextureAlphaMod(solid.texture, &look.a);
    SDL_GetTextureBlendMode(solid.texture, &mode);
    // As copyUpright copies an opaque look.
    if (solid.opaque && mode == SDL_BLENDMODE_BLEND && look.a == 255) mode = SDL_BLENDMODE_NONE;
    if (!surface || !SolidFills::canFill(*surface, mode)) return false;
    SDL_Rect viewport;
    const std::optional<SDL_Rect> limit = drawingLimit(*surface, viewport);
    if (!limit) return true;
    // Placed as the software renderer places a copy: the fractions cut off.
    SDL_Rect rect{static_cast<int>(target.x) + viewport.x, static_cast<int>(target.y) + viewport.y,
                  static_cast<int>(target.w), static_cast<int>(target.h)};
    if (!SDL_IntersectRect(&rect, &*limit, &rect)) return true;
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const bool filled = software_->fills.fill(*surface, rect, look, mode);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return filled;
}

bool TextureDrawer::clearAround(const SDL_Rect& kept, const std::optional<SDL_Rect>& area) {
    SDL_Surface* surface = software_ ? targetSurface() : nullptr;
    if (!surface) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    const auto onSurface = [&](const SDL_Rect& rect) {
        return SDL_Rect{rect.x + viewport.x, rect.y + viewport.y, rect.w, rect.h};
    };
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect region = area ? onSurface(*area) : whole;
    if (!SDL_IntersectRect(&region, &whole, &region)) return true;
    SDL_Rect skip = onSurface(kept);
    if (!SDL_IntersectRect(&skip, &region, &skip)) skip = {region.x, region.y, 0, 0};
    const int right = skip.x + skip.w, bottom = skip.y + skip.h;
    const SDL_Rect around[] = {{region.x, region.y, region.w, skip.y - region.y},
                               {region.x, bottom, region.w, region.y + region.h - bottom},
                               {region.x, skip.y, skip.x - region.x, skip.h},
                               {right, skip.y, region.x + region.w - right, skip.h}};
    SDL_RenderFlush(renderer_);
    // The renderer sets the surface's clip again before it draws.
    SDL_SetClipRect(surface, nullptr);
    const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    for (const SDL_Rect& rect : around)
        if (rect.w > 0 && rect.h > 0) SDL_FillRect(surface, &rect, black);
    return true;
}

std::optional<KeptTarget> TextureDrawer::keptTarget() const {
    SDL_Surface* surface = software_ ? targetSurface() : nullptr;
    if (!surface) return std::nullopt;
    KeptTarget kept{surface, surface->pixels, surface->w, surface->h, surface->pitch, {}};
    SDL_RenderGetViewport(renderer_, &kept.viewport);
    return kept;
}

void TextureDrawer::strokeRect(const Drawable& solid, const Transform& toPixels, double width, double height,
                               double strokeWidth) {
    const double half = strokeWidth * 0.5;
    // Top and bottom run the full outer width; the sides fit between them.
    const Bounds sides[] = {{-half, -half, width + half, half},
                            {-half, height - half, width + half, height + half},
                            {-half, half, half, height - half},
                            {width - half, half, width + half, height - half}};
    for (const Bounds& side : sides)
        if (side.width() > 0 && side.height() > 0)
            fill(solid, Transform::make(side.xMin, side.yMin, 0, 1, 1).then(toPixels), side.width(), side.height());
}

} // namespace engine
