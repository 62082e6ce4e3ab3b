#include "engine/render/Primitives.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

Uint8 channel(double value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

} // namespace

SDL_BlendMode sdlBlendMode(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColor(const Color& color, double alpha)
{
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a * alpha)};
}

void setTextureLook(SDL_Texture* texture, const Color& tint, double alpha, BlendMode mode)
{
    const SDL_Color look = sdlColor(tint, alpha);
    SDL_SetTextureColorMod(texture, look.r, look.g, look.b);
    SDL_SetTextureAlphaMod(texture, look.a);
    SDL_SetTextureBlendMode(texture, sdlBlendMode(mode));
}

void drawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                 const Transform& toPixels, double width, double height)
{
    // Split the transform into rotation and scale: SDL rotates about the
    // destination's centre, which is where the object's centre lands.
    const double xScale = std::hypot(toPixels.a, toPixels.b);
    if (xScale <= 0)
        return;
    const double yScale = (toPixels.a * toPixels.d - toPixels.b * toPixels.c) / xScale;
    const double degrees = std::atan2(toPixels.b, toPixels.a) * 180 / std::numbers::pi;
    const Point centre = toPixels.apply({width * 0.5, height * 0.5});
    const double w = width * xScale, h = height * std::abs(yScale);
    const SDL_FRect target{static_cast<float>(centre.x - w * 0.5), static_cast<float>(centre.y - h * 0.5),
                           static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyExF(renderer, texture, source, &target, degrees, nullptr,
                      yScale < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void strokeRect(SDL_Renderer* renderer, SDL_Texture* solid, const Transform& toPixels, double width, double height,
                double strokeWidth)
{
    const double half = strokeWidth * 0.5;
    // Top and bottom run the full outer width; the sides fit between them.
    const Bounds sides[] = {{-half, -half, width + half, half},
                            {-half, height - half, width + half, height + half},
                            {-half, half, half, height - half},
                            {width - half, half, width + half, height - half}};
    for (const Bounds& side : sides)
        if (side.width() > 0 && side.height() > 0)
            drawTexture(renderer, solid, nullptr, Transform::make(side.xMin, side.yMin, 0, 1, 1).then(toPixels),
                        side.width(), side.height());
}

} // namespace engine
