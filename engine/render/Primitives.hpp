#pragma once
// Drawing in device pixels on an SDL_Renderer. Each call takes the transform
// from the object's own space (origin at its top-left corner) to pixels.
// Shapes are drawn from white textures, tinted, so that every renderer (the
// software one included) applies all blend modes to them.
#include "engine/core/Geometry.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/render/CopyPlan.hpp"
#include "engine/render/FrameDamage.hpp"
#include "engine/render/ScaledCopies.hpp"
#include "engine/render/SolidFills.hpp"
#include "engine/render/TurnedCopies.hpp"

#include <SDL.h>

#include <optional>

namespace engine {

SDL_BlendMode sdlBlendMode(BlendMode mode);
SDL_Color sdlColor(const Color& color, double alpha);

// Sets the colour modulation, alpha and blend mode a texture is drawn with.
void setTextureLook(SDL_Texture* texture, const Color& tint, double alpha, BlendMode mode);

// The whole pixels `area` of an object's space covers once transformed.
SDL_Rect coveringRect(const Transform& toPixels, const Bounds& area);

// A texture and, on the software renderer, the pixels it was made from.
struct Drawable {
    SDL_Texture* texture = nullptr;
    const SDL_Surface* pixels = nullptr;
    bool opaque = false; // every pixel at full alpha
    // Its pixels may go while kept copies stand in for them: only for such a
    // drawable is the holder told, which a frame of falling pieces would pay for.
    bool mayLetGo = false;
};

// Who holds drawables' pixels. A picture drawn from kept copies alone may let
// its own pixels go; the drawer says when it draws one so and when it is
// about to read one's pixels or texture, which has them decoded again.
class PixelHolder {
public:
    // Drawn this frame from a kept scaled or turned copy, its own pixels left unread.
    virtual void drawnFromCopy(const Drawable& drawable) = 0;
    // False when the pixels could not be had again: nothing is drawn from
    // the drawable then.
    virtual bool willRead(const Drawable& drawable) = 0;
    virtual void endFrame() = 0;

protected:
    ~PixelHolder() = default;
};

// Where a width x height box at the origin of an object's space lands.
struct Placement {
    double xScale = 0, degrees = 0;
    bool flipped = false;
    Point centre;
    double width = 0, height = 0; // in pixels
    SDL_FRect target{};           // upright, about the centre
    static Placement of(const Transform& toPixels, double width, double height);
};

class TextureDrawer {
public:
    // `target` is the surface a software renderer draws into when it is not
    // a window's; null for a window (or another renderer).
    TextureDrawer(SDL_Renderer* renderer, SDL_Surface* target);

    // Stretches the texture (or its `source` part) over the width x height
    // rectangle at the origin of the object's space, turned as `turning` says.
    void draw(const Drawable& drawable, const SDL_Rect* source, const Transform& toPixels, double width, double height,
              Turning turning = Turning::Still);

    // The pixels draw() paints whole for an upright width x height box, every
    // one of them with the drawable's colour; empty when it is not upright.
    SDL_Rect uprightPixels(const Drawable& drawable, const Transform& toPixels, double width, double height) const;

    // Fills the width x height rectangle at the origin of the object's space
    // from a white drawable, tinted and blended as its texture says.
    void fill(const Drawable& solid, const Transform& toPixels, double width, double height);

    // A stroke centred on the edge of the width x height rectangle, from a white texture.
    void strokeRect(const Drawable& solid, const Transform& toPixels, double width, double height, double strokeWidth);

    // Clears `area` (viewport pixels; none: the whole target, as
    // SDL_RenderClear does) to opaque black, but for `kept`, which is about to
    // be painted opaque. False when the target's pixels are not at hand, and
    // nothing was cleared.
    bool clearAround(const SDL_Rect& kept, const std::optional<SDL_Rect>& area = std::nullopt);
    // The software target whose pixels stay from one frame to the next; none
    // on another renderer.
    std::optional<KeptTarget> keptTarget() const;
    // How many copies so far SDL scaled or turned itself: clipped, those may
    // be sampled otherwise than whole.
    std::size_t sdlPlacedCopies() const { return sdlPlacedCopies_; }

    // What plan() made of a turned copy.
    struct PlannedCopy {
        enum class Kind { Unplanned, Hidden, Planned } kind = Kind::Unplanned;
        std::size_t id = 0; // for drawPlanned(), when planned
    };
    // Before a frame is drawn, the objects front to back: opaque pixels in
    // `painted` (viewport pixels) will cover whatever is planned after.
    void beginPlan();
    void planCover(const SDL_Rect& painted);
    // The copy draw() would draw, in the texture's look at this moment and
    // inside `clip` (viewport pixels), planned to draw only what the covers
    // and the opaque turned copies planned before it leave showing.
    // Unplanned ones are drawn with draw().
    PlannedCopy plan(const Drawable& drawable, const Transform& toPixels, double width, double height, Turning turning,
                     const std::optional<SDL_Rect>& clip);
    void drawPlanned(std::size_t id);

    void endFrame();
    // Forgets what was made from the drawables' pixels, before they are freed.
    void forgetPixels();
    // Told how the drawables' pixels are used from now on; none: nobody.
    void tellPixelUse(PixelHolder* holder) { holder_ = holder; }

private:
    // Where the software renderer's own turned and scaled copies cost most.
    struct SoftwarePaths {
        explicit SoftwarePaths(SDL_Renderer* renderer) : copies(renderer) {}
        TurnedCopies turned;
        ScaledCopies copies;
        SolidFills fills;
        CopyPlan plan;
    };

    // The drawable's own pixels and texture are to be read: false when they
    // cannot be had.
    bool read(const Drawable& drawable) {
        return !holder_ || !drawable.mayLetGo || !drawable.pixels || holder_->willRead(drawable);
    }
    // Whether a copy of `part` scaled to width x height is kept; one drawn
    // from it leaves the drawable's pixels unread. Asked only of a drawable
    // that may let its pixels go: false for any other.
    bool holdsScaled(const Drawable& drawable, const SDL_Rect& part, int width, int height) const;
    // The same for a turned copy; false when the drawable has no pixels here.
    bool holdsTurned(const Drawable& drawable, const SDL_Rect& part, const Placement& placed, Turning turning,
                     CopyShowing* showing) const;
    void drawnFromCopy(const Drawable& drawable) {
        if (holder_ && drawable.mayLetGo) holder_->drawnFromCopy(drawable);
    }
    void drawUpright(const Drawable& drawable, const SDL_Rect* source, const SDL_FRect& target);
    void copyUpright(SDL_Texture* texture, bool opaque, const SDL_Rect* source, const SDL_FRect& target);
    // False when the copy cannot be blended here and nothing was drawn.
    bool drawTurned(const Drawable& drawable, const SDL_Rect& part, const Point& centre, double width, double height,
                    double degrees, bool flipped, Turning turning);
    PlannedCopy planUpright(const Drawable& drawable, const SDL_FRect& target, const SDL_Rect& limit,
                            const SDL_Rect& viewport);
    // False when the rectangle cannot be filled here and nothing was drawn.
    bool fillUpright(const Drawable& solid, const SDL_FRect& target);
    SDL_Surface* targetSurface() const;
    // Where drawing may go in `surface` (the viewport, as the renderer's, set
    // as well); none when nowhere.
    std::optional<SDL_Rect> drawingLimit(const SDL_Surface& surface, SDL_Rect& viewport) const;
    // The same inside `clip` (viewport pixels) rather than the renderer's own.
    static std::optional<SDL_Rect> drawingLimit(const SDL_Surface& surface, const SDL_Rect& viewport,
                                                std::optional<SDL_Rect> clip);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    std::optional<SoftwarePaths> software_;
    PixelHolder* holder_ = nullptr;
    std::size_t sdlPlacedCopies_ = 0;
};

} // namespace engine
