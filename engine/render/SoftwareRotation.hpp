#pragma once
// Turned copies on the software renderer. SDL rotozooms the whole turned box
// into a fresh surface on every call; this samples only the pixels inside the
// clip, into one reused texture with the colour and alpha modulation baked
// in, and blits that unscaled, which SDL does on its fast paths.
#include "engine/core/Geometry.hpp"

#include <SDL.h>

namespace engine {

class SoftwareRotation {
public:
    explicit SoftwareRotation(SDL_Renderer* renderer);
    ~SoftwareRotation();
    SoftwareRotation(const SoftwareRotation&) = delete;
    SoftwareRotation& operator=(const SoftwareRotation&) = delete;

    // Draws `part` of `pixels` (in kTextureFormat) over the width x height
    // rectangle at the origin of the object's space, with the modulation and
    // blend mode set on `look`. False when it cannot, and nothing was drawn.
    bool draw(const SDL_Surface& pixels, const SDL_Rect& part, SDL_Texture* look, const Transform& toPixels,
              double width, double height);

private:
    SDL_Texture* scratchOf(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
};

} // namespace engine
