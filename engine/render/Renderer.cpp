#include "engine/render/Renderer.hpp"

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
          drawer(renderer, softwareTarget) {}

    void resize(const DisplayGeometry& target) {
        // Images loaded for another resolution would be scaled on every copy.
        if (target.imageResolution() != geometry.imageResolution()) {
            drawer.forgetPixels();
            textures = std::make_unique<TextureCache>(sdl, resources, target.imageResolution());
        }
        geometry = target;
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
    };
    std::vector<Drawn> drawList;
    Occluders occluders;
    // The pixels the first object drawn paints opaque, whatever lies beneath.
    SDL_Rect firstPainted{};

    void draw(const Display& display) {
        const Transform root = canvasToPixels();
        drawList.clear();
        collect(display.stage(), root, 1, std::nullopt);
        collect(display.systemLayer(), root, 1, std::nullopt);
        hideCovered();
        setClip(std::nullopt);
        if (!drawer.clearAround(firstPainted)) {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
        }
        for (const Drawn& drawn : drawList) {
            if (drawn.isHidden) continue;
            if (!sameClip(drawn.clip, clip)) setClip(drawn.clip);
            if (drawn.planned) drawer.drawPlanned(*drawn.planned);
            else drawContent(*drawn.object, drawn.toPixels, drawn.alpha);
        }
        texts.endFrame();
        scaleChanges.endFrame();
        turnChanges.endFrame();
        drawer.endFrame();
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

    // Plans an image's turned copy in the look drawImage gives it.
    void planImage(Drawn& drawn) {
        if (drawn.object->kind() != DisplayKind::Image) return;
        const auto& image = static_cast<const Image&>(*drawn.object);
        const ImageTexture& texture = textures->image(image.path);
        if (texture.missing || !texture.drawable.texture) return;
        setTextureLook(texture.drawable.texture, image.tint, drawn.alpha, image.blendMode);
        const TextureDrawer::PlannedCopy planned =
            drawer.plan(texture.drawable, drawn.toPixels, image.width(), image.height(),
                        turningOf(image, drawn.toPixels), drawn.clip);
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
            const ImageTexture& texture = textures->image(image.path);
            return !texture.missing && texture.drawable.opaque ? &texture.drawable : nullptr;
        }
        default: return nullptr;
        }
    }

    static bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
        if (!a || !b) return !a && !b;
        return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
    }

    void setClip(const std::optional<SDL_Rect>& area) {
        clip = area;
        SDL_RenderSetClipRect(sdl, clip ? &*clip : nullptr);
    }

    void drawContent(const DisplayObject& object, const Transform& toPixels, double alpha) {
        switch (object.kind()) {
        case DisplayKind::Group: break; // its children are listed on their own
        case DisplayKind::Image: {
            const auto& image = static_cast<const Image&>(object);
            drawImage(textures->image(image.path), nullptr, image, image.tint, toPixels, alpha);
            break;
        }
        case DisplayKind::SheetImage: drawSheetImage(static_cast<const SheetImage&>(object), toPixels, alpha); break;
        case DisplayKind::Rect: drawRect(static_cast<const Rect&>(object), toPixels, alpha); break;
        case DisplayKind::Circle: {
            const auto& circle = static_cast<const Circle&>(object);
            const Drawable& disc = textures->disc();
            if (!disc.texture) break;
            setTextureLook(disc.texture, circle.fill, alpha, circle.blendMode);
            drawer.draw(disc, nullptr, toPixels, circle.width(), circle.height());
            break;
        }
        case DisplayKind::Text: drawText(static_cast<const Text&>(object), toPixels, alpha); break;
        }
    }

    void drawImage(const ImageTexture& image, const SDL_Rect* source, const DisplayObject& object, const Color& tint,
                   const Transform& toPixels, double alpha) {
        if (!image.drawable.texture) return;
        setTextureLook(image.drawable.texture, image.missing ? Color{} : tint, alpha, object.blendMode);
        drawer.draw(image.drawable, image.missing ? nullptr : source, toPixels, object.width(), object.height(),
                    turningOf(object, toPixels));
    }

    Turning turningOf(const DisplayObject& object, const Transform& toPixels) {
        if (object.rotationPeriod > 0) return Turning::Repeating;
        const double degrees = std::atan2(toPixels.b, toPixels.a) * 180 / std::numbers::pi;
        return turnChanges.isAnimated(&object, degrees) ? Turning::Spinning : Turning::Still;
    }

    void drawSheetImage(const SheetImage& image, const Transform& toPixels, double alpha) {
        if (!image.sheet || image.frame < 0 || image.frame >= static_cast<int>(image.sheet->frames.size())) return;
        const ImageTexture& texture = textures->image(image.sheet->path);
        const auto& frame = image.sheet->frames[image.frame];
        const int f = texture.factor;
        const SDL_Rect source{frame.x * f, frame.y * f, frame.width * f, frame.height * f};
        if (!frame.isTrimmed() || texture.missing || !texture.drawable.texture) {
            drawImage(texture, &source, image, image.tint, toPixels, alpha);
            return;
        }
        // The kept part, placed and scaled within the object's full-size box.
        const double sx = image.width() / frame.sourceWidth, sy = image.height() / frame.sourceHeight;
        const Transform part{1, 0, 0, 1, frame.sourceX * sx, frame.sourceY * sy};
        setTextureLook(texture.drawable.texture, image.tint, alpha, image.blendMode);
        drawer.draw(texture.drawable, &source, part.then(toPixels), frame.width * sx, frame.height * sy);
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

    void drawText(const Text& text, const Transform& toPixels, double alpha) {
        // An upright text drawn at one steady scale is rendered at the pixels it
        // covers and copied unscaled; others are stretched from an image
        // rendered at the screen's scale.
        const std::optional<double> even = evenScale(toPixels);
        const bool atDrawnSize = even && !scaleChanges.isAnimated(&text, *even);
        const double scale = atDrawnSize ? *even : geometry.scale();
        // A stroke is at least a pixel wide, or it would vanish on small screens.
        const int outline = text.outline() > 0 ? std::max(pixels(text.outline(), scale), 1) : 0;
        const TextKey key{text.font(),
                          pixels(text.fontSize(), scale),
                          pixels(text.boxWidth(), scale),
                          pixels(text.boxHeight(), scale),
                          text.align,
                          text.text(),
                          outline};
        const RenderedText& rendered = texts.get(key);
        if (!rendered.texture) return;
        setTextureLook(rendered.texture, text.color, alpha, text.blendMode);
        if (!atDrawnSize) {
            drawer.draw({rendered.texture, nullptr}, nullptr, toPixels, text.width(), text.height());
            return;
        }
        const SDL_Rect place = placeOnPixels(text, toPixels, rendered, outline);
        SDL_RenderCopy(sdl, rendered.texture, nullptr, &place);
    }
};

Renderer::Renderer(SDL_Renderer* renderer, const DisplayGeometry& geometry, std::filesystem::path resources,
                   FontLibrary& fonts, SDL_Surface* softwareTarget)
    : impl_(std::make_unique<Impl>(renderer, geometry, std::move(resources), fonts, softwareTarget)) {}

Renderer::~Renderer() = default;

void Renderer::draw(const Display& display) { impl_->draw(display); }

void Renderer::resize(const DisplayGeometry& target) { impl_->resize(target); }

std::size_t Renderer::missingImageCount() const { return impl_->textures->missingCount(); }

} // namespace engine
