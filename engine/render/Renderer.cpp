#include "engine/render/Renderer.hpp"

#include "engine/render/ArtReach.hpp"
#include "engine/render/FrameDamage.hpp"
#include "engine/render/Occluders.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/ScaleChanges.hpp"
#include "engine/render/TextCache.hpp"
#include "engine/render/TextureCache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace engine {

namespace {

int pixels(double units, double scale) { return static_cast<int>(std::lround(units * scale)); }

// The scale of a transform that neither turns, flips nor stretches one axis
// more than the other; none for any other.
std::optional<double> evenScale(const Transform& t) {
    constexpr double tolerance = 1e-9;
    const double s = t.a;
    if (s <= 0 || std::abs(t.b) > tolerance * s || std::abs(t.c) > tolerance * s || std::abs(t.d - s) > tolerance * s)
        return std::nullopt;
    return s;
}

// As the software renderer places every upright copy: the fractions cut off.
int wholePixel(double x) { return static_cast<int>(std::floor(x)); }

// Where a text rendered at its drawn size goes, on whole pixels: its glyphs
// aligned in the box as the text's alignment says, and centred in its height.
// The stroke around them (`outline` pixels) lies outside that box.
SDL_Rect placeOnPixels(const Text& text, const Transform& toPixels, const RenderedText& rendered, int outline) {
    const double s = toPixels.a, stroke = text.outline() * s;
    const double left = toPixels.tx + stroke, top = toPixels.ty + stroke;
    const double room = text.width() * s - 2 * stroke, height = text.height() * s - 2 * stroke;
    const int innerWidth = rendered.width - 2 * outline, innerHeight = rendered.height - 2 * outline;
    double x = left + (room - innerWidth) / 2;
    if (text.align == TextAlign::Left) x = left;
    else if (text.align == TextAlign::Right) x = left + room - innerWidth;
    return {wholePixel(x) - outline, wholePixel(top + (height - innerHeight) / 2) - outline, rendered.width,
            rendered.height};
}

} // namespace

struct Renderer::Impl {
    SDL_Renderer* sdl;
    DisplayGeometry geometry;
    std::filesystem::path resources;
    std::unique_ptr<TextureCache> textures;
    TextCache texts;
    ScaleChanges scaleChanges;
    ScaleChanges turnChanges; // the same for the angles images are drawn at
    TextureDrawer drawer;
    std::optional<SDL_Rect> clip;

    Impl(SDL_Renderer* renderer, const DisplayGeometry& geometry, std::filesystem::path resources, FontLibrary& fonts,
         SDL_Surface* softwareTarget)
        : sdl(renderer),
          geometry(geometry),
          resources(std::move(resources)),
          textures(std::make_unique<TextureCache>(renderer, this->resources, geometry.imageResolution())),
          texts(renderer, fonts),
          drawer(renderer, softwareTarget) {
        drawer.tellPixelUse(textures.get());
    }

    void resize(const DisplayGeometry& target) {
        // Images loaded for another resolution would be scaled on every copy.
        if (target.imageResolution() != geometry.imageResolution()) {
            drawer.forgetPixels();
            artReach.clear();
            textures = std::make_unique<TextureCache>(sdl, resources, target.imageResolution());
            drawer.tellPixelUse(textures.get());
        }
        geometry = target;
        damage.forget();
    }

    // Canvas point (x, y) lands on pixel ((x + gap) * scale, (y + gap) * scale).
    Transform canvasToPixels() const {
        const double s = geometry.scale();
        return Transform{s, 0, 0, s, geometry.horizontalGap() * s, geometry.verticalGap() * s};
    }

    // An object to draw, where and how, in drawing order.
    struct Drawn {
        const DisplayObject* object;
        Transform toPixels;
        double alpha;
        std::optional<SDL_Rect> clip;
        bool isHidden = false;              // under opaque objects drawn later
        std::optional<std::size_t> planned; // a turned copy the drawer planned
        // How it is drawn, settled for every object shown before any is drawn:
        // the scale and turn changes must see it each frame, drawn again or kept.
        Turning turning = Turning::Still;
        const RenderedText* text = nullptr;
        bool atDrawnSize = false;
        int outline = 0;
        mutable const ImageTexture* texture = nullptr; // an image's, once looked up this frame
    };
    std::vector<Drawn> drawList;
    Occluders occluders;
    // The pixels the first object drawn paints opaque, whatever lies beneath.
    SDL_Rect firstPainted{};
    FrameDamage damage;
    ArtReach artReach;

    void draw(const Display& display) {
        const Transform root = canvasToPixels();
        drawList.clear();
        collect(display.stage(), root, 1, std::nullopt);
        collect(display.systemLayer(), root, 1, std::nullopt);
        prefetchPictures();
        hideCovered();
        for (Drawn& drawn : drawList)
            if (!drawn.isHidden) settle(drawn);
        SDL_Rect target;
        SDL_RenderGetViewport(sdl, &target);
        target.x = target.y = 0;
        std::vector<DrawnReach> reaches;
        reaches.reserve(drawList.size());
        for (const Drawn& drawn : drawList) reaches.push_back(reachOf(drawn, target));
        const FrameDamage::Damage damaged = damage.changes(std::move(reaches), drawer.keptTarget(), target);
        if (damaged.whole) drawArea(std::nullopt);
        for (const SDL_Rect& area : damaged.areas) drawArea(area);
        texts.endFrame();
        scaleChanges.endFrame();
        turnChanges.endFrame();
        drawer.endFrame();
    }

    // Clears and draws `area` (none: the whole target) with every object
    // that reaches into it, in order.
    void drawArea(const std::optional<SDL_Rect>& area) {
        setClip(std::nullopt);
        if (!drawer.clearAround(firstPainted, area)) {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
        }
        const std::vector<DrawnReach>& reaches = damage.drawn();
        for (std::size_t i = 0; i < drawList.size(); ++i) {
            const Drawn& drawn = drawList[i];
            if (drawn.isHidden) continue;
            std::optional<SDL_Rect> within = drawn.clip;
            if (area) {
                if (!SDL_HasIntersection(&reaches[i].pixels, &*area)) continue;
                within = *area;
                if (drawn.clip) SDL_IntersectRect(&*drawn.clip, &*area, &*within);
            }
            if (!sameClip(within, clip)) setClip(within);
            const std::size_t placedBySdl = drawer.sdlPlacedCopies();
            if (drawn.planned) drawer.drawPlanned(*drawn.planned);
            else drawContent(drawn);
            if (drawer.sdlPlacedCopies() != placedBySdl) damage.mustDrawWhole(i);
        }
    }

    // Lists the visible objects of the tree that are not groups, each with its clip.
    void collect(const DisplayObject& object, const Transform& parentToPixels, double parentAlpha,
                 std::optional<SDL_Rect> area) {
        const double alpha = parentAlpha * object.alpha;
        if (!object.isVisible || object.isRemoved() || alpha <= 0) return;
        const Transform toPixels = object.drawnTransform().then(parentToPixels);
        if (object.mask && !clipToMask(object, toPixels, area)) return;
        if (object.kind() != DisplayKind::Group) {
            drawList.push_back({&object, toPixels, alpha, area, false, std::nullopt});
            return;
        }
        for (const auto& child : static_cast<const Group&>(object).children()) collect(*child, toPixels, alpha, area);
    }

    // Narrows `area` to the mask's white area; false when nothing is left.
    bool clipToMask(const DisplayObject& object, const Transform& toPixels, std::optional<SDL_Rect>& area) const {
        const Mask& mask = *object.mask;
        if (!mask.whiteArea) return true;
        const Bounds& white = *mask.whiteArea;
        if (white.width() <= 0 || white.height() <= 0) return false;
        SDL_Rect inside = coveringRect(object.maskTransform().then(toPixels), white);
        if (area && !SDL_IntersectRect(&inside, &*area, &inside)) return false;
        if (inside.w <= 0 || inside.h <= 0) return false;
        area = inside;
        return true;
    }

    // Has the pictures of the listed objects that are new decoded side by side.
    void prefetchPictures() {
        pictures.clear();
        for (const Drawn& drawn : drawList) {
            const DisplayObject& object = *drawn.object;
            if (object.kind() == DisplayKind::Image) pictures.push_back(&static_cast<const Image&>(object).path);
            if (object.kind() == DisplayKind::SheetImage)
                pictures.push_back(&static_cast<const SheetImage&>(object).sheet->path);
        }
        textures->prefetch(pictures);
    }
    std::vector<const std::string*> pictures;

    // Front to back: an object whose pixels all lie under opaque ones drawn
    // after it, or off the target, is not drawn; a turned image is planned
    // to blend only the rows' stretches that still show.
    void hideCovered() {
        occluders.clear();
        firstPainted = {};
        drawer.beginPlan();
        SDL_Rect target;
        SDL_RenderGetViewport(sdl, &target);
        target.x = target.y = 0;
        for (auto drawn = drawList.rbegin(); drawn != drawList.rend(); ++drawn) {
            SDL_Rect touched = pixelsTouched(drawn->toPixels, drawnBox(*drawn->object));
            const bool shows = SDL_IntersectRect(&touched, &target, &touched) &&
                               (!drawn->clip || SDL_IntersectRect(&touched, &*drawn->clip, &touched)) &&
                               !occluders.hide(touched);
            drawn->isHidden = !shows;
            drawn->planned.reset();
            if (!shows) continue;
            planImage(*drawn);
            if (drawn->isHidden) continue;
            firstPainted = {};
            const Drawable* opaque = opaqueDrawable(*drawn);
            if (!opaque) continue;
            SDL_Rect painted =
                drawer.uprightPixels(*opaque, drawn->toPixels, drawn->object->width(), drawn->object->height());
            if (!SDL_IntersectRect(&painted, &touched, &painted)) continue;
            occluders.add(painted);
            drawer.planCover(painted);
            firstPainted = painted;
        }
    }

    // An image's texture: looked up by path once a frame, after the
    // frame's pictures were decoded ahead.
    const ImageTexture& imageTexture(const Drawn& drawn) {
        if (!drawn.texture) drawn.texture = &textures->image(static_cast<const Image&>(*drawn.object).path);
        return *drawn.texture;
    }

    // Settles how an image turns and plans its turned copy in the look
    // drawImage gives it.
    void planImage(Drawn& drawn) {
        if (drawn.object->kind() != DisplayKind::Image) return;
        const auto& image = static_cast<const Image&>(*drawn.object);
        drawn.turning = turningOf(image, drawn.toPixels);
        const ImageTexture& texture = imageTexture(drawn);
        if (texture.missing || !texture.drawable.texture) return;
        setTextureLook(texture.drawable.texture, image.tint, drawn.alpha, image.blendMode);
        const TextureDrawer::PlannedCopy planned =
            drawer.plan(texture.drawable, drawn.toPixels, image.width(), image.height(), drawn.turning, drawn.clip);
        drawn.isHidden = planned.kind == TextureDrawer::PlannedCopy::Kind::Hidden;
        if (planned.kind == TextureDrawer::PlannedCopy::Kind::Planned) drawn.planned = planned.id;
    }

    // The box an object draws into, its stroke included.
    static Bounds drawnBox(const DisplayObject& object) {
        const double w = object.width(), h = object.height();
        switch (object.kind()) {
        case DisplayKind::Rect: {
            const double edge = static_cast<const Rect&>(object).strokeWidth * 0.5;
            return {-edge, -edge, w + edge, h + edge};
        }
        // Rendered at its drawn size, a text keeps the glyph widths of that
        // size, which may run past the box measured at another.
        case DisplayKind::Text: return {-w * 0.25, -h * 0.5, w * 1.25, h * 1.5};
        default: return {0, 0, w, h};
        }
    }

    // What the object paints its whole box from with opaque pixels, or null.
    const Drawable* opaqueDrawable(const Drawn& drawn) {
        const DisplayObject& object = *drawn.object;
        if (object.blendMode != BlendMode::Normal) return nullptr;
        const auto opaqueLook = [&](const Color& color) { return sdlColor(color, drawn.alpha).a == 255; };
        switch (object.kind()) {
        case DisplayKind::Rect: return opaqueLook(static_cast<const Rect&>(object).fill) ? &textures->solid() : nullptr;
        case DisplayKind::Image: {
            const auto& image = static_cast<const Image&>(object);
            if (!opaqueLook(image.tint)) return nullptr;
            const ImageTexture& texture = imageTexture(drawn);
            return !texture.missing && texture.drawable.opaque ? &texture.drawable : nullptr;
        }
        default: return nullptr;
        }
    }

    void setClip(const std::optional<SDL_Rect>& area) {
        clip = area;
        SDL_RenderSetClipRect(sdl, clip ? &*clip : nullptr);
    }

    void settle(Drawn& drawn) {
        const DisplayObject& object = *drawn.object;
        switch (object.kind()) {
        case DisplayKind::Image: break; // settled by planImage, which every shown image went through
        case DisplayKind::SheetImage: {
            const std::optional<SheetPart> part = sheetPart(static_cast<const SheetImage&>(object));
            if (part && !part->trimmed) drawn.turning = turningOf(object, drawn.toPixels);
            break;
        }
        case DisplayKind::Text: settleText(static_cast<const Text&>(object), drawn); break;
        default: break;
        }
    }

    // What the object is drawn from and where its pixels may go, in `target`.
    DrawnReach reachOf(const Drawn& drawn, const SDL_Rect& target) {
        DrawnReach reach;
        DrawnLook& look = reach.look;
        look.object = drawn.object;
        look.isHidden = drawn.isHidden;
        if (drawn.isHidden) return reach;
        const DisplayObject& object = *drawn.object;
        look.toPixels = drawn.toPixels;
        look.alpha = drawn.alpha;
        look.clip = drawn.clip;
        look.width = object.width();
        look.height = object.height();
        look.blendMode = object.blendMode;
        look.drawnAs = static_cast<int>(drawn.turning);
        const Bounds own{0, 0, object.width(), object.height()};
        SDL_Rect& pixels = reach.pixels;
        switch (object.kind()) {
        case DisplayKind::Group: break;
        case DisplayKind::Image: {
            const auto& image = static_cast<const Image&>(object);
            const ImageTexture& texture = imageTexture(drawn);
            look.content = texture.drawable.texture;
            look.colours[0] = image.tint;
            if (texture.drawable.texture) pixels = imageReach(texture, object, drawn.toPixels);
            break;
        }
        case DisplayKind::SheetImage: {
            const auto& image = static_cast<const SheetImage&>(object);
            const std::optional<SheetPart> part = sheetPart(image);
            if (!part || !part->texture->drawable.texture) break;
            look.content = part->texture->drawable.texture;
            look.source = part->source;
            look.colours[0] = image.tint;
            pixels =
                boxReach(drawn.toPixels,
                         part->trimmed ? Bounds{part->x, part->y, part->x + part->width, part->y + part->height} : own);
            break;
        }
        case DisplayKind::Rect: {
            const auto& rect = static_cast<const Rect&>(object);
            look.content = textures->solid().texture;
            look.colours = {rect.fill, rect.stroke};
            look.strokeWidth = rect.strokeWidth;
            pixels = boxReach(drawn.toPixels, drawnBox(object));
            break;
        }
        case DisplayKind::Circle:
            look.content = textures->disc().texture;
            look.colours[0] = static_cast<const Circle&>(object).fill;
            pixels = boxReach(drawn.toPixels, own);
            break;
        case DisplayKind::Text: {
            const auto& text = static_cast<const Text&>(object);
            look.content = drawn.text->texture;
            look.colours[0] = text.color;
            look.drawnAs = drawn.atDrawnSize ? 1 : 0;
            if (!drawn.text->texture) break;
            // SDL stretches it, sampling a clipped copy otherwise than a whole one.
            reach.wholeOnly = !drawn.atDrawnSize;
            pixels = drawn.atDrawnSize ? placeOnPixels(text, drawn.toPixels, *drawn.text, drawn.outline)
                                       : boxReach(drawn.toPixels, own);
            break;
        }
        }
        if ((drawn.clip && !SDL_IntersectRect(&pixels, &*drawn.clip, &pixels)) ||
            !SDL_IntersectRect(&pixels, &target, &pixels))
            pixels = {};
        return reach;
    }

    // A turned image reaches no farther than the circle round its visible
    // pixels, but for a multiply, which SDL's own turned copy applies to
    // invisible pixels too.
    SDL_Rect imageReach(const ImageTexture& texture, const DisplayObject& object, const Transform& toPixels) {
        const Placement placed = Placement::of(toPixels, object.width(), object.height());
        const SDL_Surface* art = texture.drawable.pixels;
        std::optional<double> radius;
        if (art && !texture.missing && object.blendMode != BlendMode::Multiply && art->w > 0 && art->h > 0 &&
            (placed.degrees != 0 || placed.flipped)) {
            if (const std::optional<double> own = artReach.radius(*art, {0, 0, art->w, art->h}))
                radius = (*own + 2) * std::max(placed.width / art->w, placed.height / art->h);
        }
        return boxReach(toPixels, {0, 0, object.width(), object.height()}, radius);
    }

    void drawContent(const Drawn& drawn) {
        const DisplayObject& object = *drawn.object;
        const Transform& toPixels = drawn.toPixels;
        const double alpha = drawn.alpha;
        switch (object.kind()) {
        case DisplayKind::Group: break; // its children are listed on their own
        case DisplayKind::Image: {
            const auto& image = static_cast<const Image&>(object);
            drawImage(imageTexture(drawn), nullptr, image, image.tint, toPixels, alpha, drawn.turning);
            break;
        }
        case DisplayKind::SheetImage:
            drawSheetImage(static_cast<const SheetImage&>(object), toPixels, alpha, drawn.turning);
            break;
        case DisplayKind::Rect: drawRect(static_cast<const Rect&>(object), toPixels, alpha); break;
        case DisplayKind::Circle: {
            const auto& circle = static_cast<const Circle&>(object);
            const Drawable& disc = textures->disc();
            if (!disc.texture) break;
            setTextureLook(disc.texture, circle.fill, alpha, circle.blendMode);
            drawer.draw(disc, nullptr, toPixels, circle.width(), circle.height());
            break;
        }
        case DisplayKind::Text: drawText(static_cast<const Text&>(object), drawn); break;
        }
    }

    void drawImage(const ImageTexture& image, const SDL_Rect* source, const DisplayObject& object, const Color& tint,
                   const Transform& toPixels, double alpha, Turning turning) {
        if (!image.drawable.texture) return;
        setTextureLook(image.drawable.texture, image.missing ? Color{} : tint, alpha, object.blendMode);
        drawer.draw(image.drawable, image.missing ? nullptr : source, toPixels, object.width(), object.height(),
                    turning);
    }

    Turning turningOf(const DisplayObject& object, const Transform& toPixels) {
        if (object.rotationPeriod > 0) return Turning::Repeating;
        const double degrees = std::atan2(toPixels.b, toPixels.a) * 180 / std::numbers::pi;
        return turnChanges.isAnimated(&object, degrees) ? Turning::Spinning : Turning::Still;
    }

    // A sheet's frame: where in the sheet, and for a trimmed one, the box
    // its kept part fills within the object's full-size box.
    struct SheetPart {
        const ImageTexture* texture = nullptr;
        SDL_Rect source{};
        bool trimmed = false;
        double x = 0, y = 0, width = 0, height = 0;
    };

    std::optional<SheetPart> sheetPart(const SheetImage& image) {
        if (!image.sheet || image.frame < 0 || image.frame >= static_cast<int>(image.sheet->frames.size()))
            return std::nullopt;
        const ImageTexture& texture = textures->image(image.sheet->path);
        const auto& frame = image.sheet->frames[image.frame];
        const int f = texture.factor;
        SheetPart part{&texture, {frame.x * f, frame.y * f, frame.width * f, frame.height * f}};
        if (!frame.isTrimmed() || texture.missing || !texture.drawable.texture) return part;
        const double sx = image.width() / frame.sourceWidth, sy = image.height() / frame.sourceHeight;
        part.trimmed = true;
        part.x = frame.sourceX * sx;
        part.y = frame.sourceY * sy;
        part.width = frame.width * sx;
        part.height = frame.height * sy;
        return part;
    }

    void drawSheetImage(const SheetImage& image, const Transform& toPixels, double alpha, Turning turning) {
        const std::optional<SheetPart> part = sheetPart(image);
        if (!part) return;
        const ImageTexture& texture = *part->texture;
        if (!part->trimmed) {
            drawImage(texture, &part->source, image, image.tint, toPixels, alpha, turning);
            return;
        }
        const Transform placed{1, 0, 0, 1, part->x, part->y};
        setTextureLook(texture.drawable.texture, image.tint, alpha, image.blendMode);
        drawer.draw(texture.drawable, &part->source, placed.then(toPixels), part->width, part->height);
    }

    void drawRect(const Rect& rect, const Transform& toPixels, double alpha) {
        const Drawable& solid = textures->solid();
        if (!solid.texture) return;
        if (rect.fill.a > 0) {
            setTextureLook(solid.texture, rect.fill, alpha, rect.blendMode);
            drawer.fill(solid, toPixels, rect.width(), rect.height());
        }
        if (rect.strokeWidth > 0 && rect.stroke.a > 0) {
            setTextureLook(solid.texture, rect.stroke, alpha, rect.blendMode);
            drawer.strokeRect(solid, toPixels, rect.width(), rect.height(), rect.strokeWidth);
        }
    }

    void settleText(const Text& text, Drawn& drawn) {
        // An upright text drawn at one steady scale is rendered at the pixels it
        // covers and copied unscaled; others are stretched from an image
        // rendered at the screen's scale.
        const std::optional<double> even = evenScale(drawn.toPixels);
        drawn.atDrawnSize = even && !scaleChanges.isAnimated(&text, *even);
        const double scale = drawn.atDrawnSize ? *even : geometry.scale();
        // A stroke is at least a pixel wide, or it would vanish on small screens.
        drawn.outline = text.outline() > 0 ? std::max(pixels(text.outline(), scale), 1) : 0;
        const TextKey key{text.font(),
                          pixels(text.fontSize(), scale),
                          pixels(text.boxWidth(), scale),
                          pixels(text.boxHeight(), scale),
                          text.align,
                          text.text(),
                          drawn.outline};
        drawn.text = &texts.get(key);
    }

    void drawText(const Text& text, const Drawn& drawn) {
        const RenderedText& rendered = *drawn.text;
        if (!rendered.texture) return;
        setTextureLook(rendered.texture, text.color, drawn.alpha, text.blendMode);
        if (!drawn.atDrawnSize) {
            drawer.draw({rendered.texture, nullptr}, nullptr, drawn.toPixels, text.width(), text.height());
            return;
        }
        const SDL_Rect place = placeOnPixels(text, drawn.toPixels, rendered, drawn.outline);
        SDL_RenderCopy(sdl, rendered.texture, nullptr, &place);
    }
};

Renderer::Renderer(SDL_Renderer* renderer, const DisplayGeometry& geometry, std::filesystem::path resources,
                   FontLibrary& fonts, SDL_Surface* softwareTarget)
    : impl_(std::make_unique<Impl>(renderer, geometry, std::move(resources), fonts, softwareTarget)) {}

Renderer::~Renderer() = default;

void Renderer::draw(const Display& display) { impl_->draw(display); }

void Renderer::resize(const DisplayGeometry& target) { impl_->resize(target); }

void Renderer::forgetTarget() { impl_->damage.forget(); }

std::size_t Renderer::missingImageCount() const { return impl_->textures->missingCount(); }

} // namespace engine
