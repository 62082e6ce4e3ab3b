#pragma once
// Drawing in device pixels on an SDL_Renderer. Each call takes the transform
// from the object's own space (origin at its top-left corner) to pixels.
// Shapes are drawn from white textures, tinted, so that every renderer (the
// software one included) applies all blend modes to them.
#include "engine/core/Geometry.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/render/ScaledCopies.hpp"
#include "engine/render/SoftwareRotation.hpp"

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
};

class TextureDrawer {
public:
    explicit TextureDrawer(SDL_Renderer* renderer);

    // Stretches the texture (or its `source` part) over the width x height
    // rectangle at the origin of the object's space.
    void draw(const Drawable& drawable, const SDL_Rect* source, const Transform& toPixels, double width,
              double height);

    // A stroke centred on the edge of the width x height rectangle, from a white texture.
    void strokeRect(const Drawable& solid, const Transform& toPixels, double width, double height,
                    double strokeWidth);

    void endFrame();
    // Forgets what was made from the drawables' pixels, before they are freed.
    void forgetPixels();

private:
    // Where the software renderer's own turned and scaled copies cost most.
    struct SoftwarePaths {
        explicit SoftwarePaths(SDL_Renderer* renderer) : rotation(renderer), copies(renderer) {}
        SoftwareRotation rotation;
        ScaledCopies copies;
    };

    void drawUpright(const Drawable& drawable, const SDL_Rect* source, const SDL_FRect& target);

    SDL_Renderer* renderer_;
    std::optional<SoftwarePaths> software_;
};

} // namespace engine
