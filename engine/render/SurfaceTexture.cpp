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

namespace {

// What SDL_CreateTextureFromSurface gives a texture of `surface`.
void copySurfaceLook(SDL_Surface& surface, SDL_Texture* texture) {
    Uint8 r, g, b, a;
    SDL_GetSurfaceColorMod(&surface, &r, &g, &b);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_GetSurfaceAlphaMod(&surface, &a);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // A colour-keyed surface stays on BLEND, since its key turns into transparent alpha on
    // conversion.
    if (!SDL_HasColorKey(&surface)) SDL_GetSurfaceBlendMode(&surface, &mode);
    SDL_SetTextureBlendMode(texture, mode);
}

} // namespace

TexturePixels softwareTextureOf(SDL_Renderer* renderer, SDL_Surface& surface, SDL_ScaleMode scaling) {
    // Palettes and colour keys take SDL's whole conversion first; any other
    // pixels are converted straight into the texture's.
    SurfacePtr converted;
    SDL_Surface* source = &surface;
    // A surface that must be locked has no pixels to read directly, so it goes through the full
    // conversion as well.
    if (SDL_ISPIXELFORMAT_INDEXED(surface.format->format) || SDL_HasColorKey(&surface) || SDL_MUSTLOCK(&surface)) {
        converted = toTextureFormat(surface);
        if (!converted) return {};
        source = converted.get();
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, source->w, source->h);
    void* pixels = nullptr;
    int pitch = 0;
    // The order matters: `pixels` and `pitch` are set by the lock, and the conversion writes
    // through them.
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0 ||
        SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels, source->pitch, kTextureFormat,
                          pixels, pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    SDL_UnlockTexture(texture);
    // The software renderer's texture keeps its pixels where the lock found them.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(pixels, source->w, source->h, 32, pitch, kTextureFormat));
    if (!view) {
        SDL_DestroyTexture(texture);
        return {};
    }
    copySurfaceLook(*source, texture);
    SDL_SetTextureScaleMode(texture, scaling);
    // The view borrows the texture's memory: freeing it leaves the pixels alone, but it must not
    // be read once the texture is destroyed.
    return {texture, std::move(view)};
}

void copyTextureLook(SDL_Texture* from, SDL_Texture* to) {
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    SDL_GetTextureColorMod(from, &r, &g, &b);
    SDL_GetTextureAlphaMod(from, &a);
    SDL_GetTextureBlendMode(from, &blend);
    SDL_SetTextureColorMod(to, r, g, b);
    SDL_SetTextureAlphaMod(to, a);
    SDL_SetTextureBlendMode(to, blend);
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace engine
