#pragma once
// Drawing in device pixels on an SDL_Renderer. Each call takes the transform
// from the object's own space (origin at its top-left corner) to pixels.
// Shapes are drawn from white textures, tinted, so that every renderer (the
// software one included) applies all blend modes to them.
#include "engine/core/Geometry.hpp"
#include "engine/display/DisplayObject.hpp"

#include <SDL.h>

namespace engine {

SDL_BlendMode sdlBlendMode(BlendMode mode);
SDL_Color sdlColor(const Color& color, double alpha);

// Sets the colour modulation, alpha and blend mode a texture is drawn with.
void setTextureLook(SDL_Texture* texture, const Color& tint, double alpha, BlendMode mode);

// Stretches the texture (or its `source` part) over the width x height
// rectangle at the origin of the object's space.
void drawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                 const Transform& toPixels, double width, double height);

// A stroke centred on the edge of the width x height rectangle, from a white texture.
void strokeRect(SDL_Renderer* renderer, SDL_Texture* solid, const Transform& toPixels, double width, double height,
                double strokeWidth);

} // namespace engine
