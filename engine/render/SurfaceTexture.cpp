#include "engine/render/SurfaceTexture.hpp"

namespace engine {

SurfacePtr toTextureFormat(SDL_Surface& surface) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(&surface, kTextureFormat, 0));
}

SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface& surface, SDL_ScaleMode scaling) {
    SDL_Texture* texture = nullptr;
    if (surface.format->format == kTextureFormat) texture = SDL_CreateTextureFromSurface(renderer, &surface);
    else if (SurfacePtr converted = toTextureFormat(surface))
        texture = SDL_CreateTextureFromSurface(renderer, converted.get());
    if (texture) SDL_SetTextureScaleMode(texture, scaling);
    return texture;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace engine
