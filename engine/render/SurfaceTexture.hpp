#pragma once
// Surfaces owned in a unique_ptr, and textures made from them in the one
// pixel format every drawing path here is fast with.
#include <SDL.h>

#include <memory>

namespace engine {

// The software renderer blits ARGB8888 through its fast paths; PNGs load as
// RGB24 or ABGR8888, which take its slow per-pixel blitter.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// `surface` in kTextureFormat (itself when it already is); null on failure.
SurfacePtr toTextureFormat(SDL_Surface& surface);

// A texture of `surface`, converted to kTextureFormat, sampled with `scaling`.
SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface& surface, SDL_ScaleMode scaling);

// A texture and a surface over the very pixels it is drawn from.
struct TexturePixels {
    SDL_Texture* texture = nullptr;
    SurfacePtr pixels;
};

// On the software renderer a texture is a surface of its own: `surface`,
// converted to kTextureFormat, goes into a texture whose pixels serve the
// turned and scaled copies too, so that an image is held once. Looks as
// textureOf's does; empty on failure.
TexturePixels softwareTextureOf(SDL_Renderer* renderer, SDL_Surface& surface, SDL_ScaleMode scaling);

// Gives `to` the colour and alpha modulation and the blend mode of `from`.
void copyTextureLook(SDL_Texture* from, SDL_Texture* to);

bool isSoftwareRenderer(SDL_Renderer* renderer);

} // namespace engine
