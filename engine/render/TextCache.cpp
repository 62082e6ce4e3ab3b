/*
 * Renders texts into white textures and keeps them across frames. get renders a key the first time
 * it is asked for and stamps its entry with the current frame; endFrame advances that frame count
 * and hands the entries to dropUnused, with a callback that destroys their textures. The textures
 * belong to the cache, so it has to be destroyed before the renderer.
 */
#include "engine/render/TextCache.hpp"

#include "engine/render/DropUnused.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SurfaceTexture.hpp"
#include "engine/render/TextLayout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

namespace {

int alignedX(TextAlign align, int boxWidth, int lineWidth) {
    switch (align) {
    // In a box of 100 a line of 40 starts at 30 centred and at 60 on the right; a line of 120 gets
    // -10 or -20, and the canvas edge cuts what sticks out.
    case TextAlign::Center: return (boxWidth - lineWidth) / 2;
    case TextAlign::Right: return boxWidth - lineWidth;
    case TextAlign::Left: break;
    }
    return 0;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_)
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
}

const RenderedText& TextCache::get(const TextKey& key) {
    auto found = entries_.find(key);
    // A failed render is stored too, with a null texture, so it is not tried again while its entry
    // lives. The map keeps the returned reference valid until that entry is dropped.
    if (found == entries_.end()) found = entries_.emplace(key, Entry{render(key), frame_}).first;
    found->second.lastUsed = frame_;
    return found->second.rendered;
}

void TextCache::endFrame() {
    ++frame_;
    dropUnused(entries_, frame_, keepFrames, [](Entry& entry) {
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
    });
}

RenderedText TextCache::render(const TextKey& key) {
    TTF_Font* font = fonts_.face(key.font, key.pixelSize);
    // Lines break as the plain glyphs do; a stroke is drawn around them.
    TTF_Font* ink = key.outline > 0 ? fonts_.face(key.font, key.pixelSize, key.outline) : font;
    if (!font || !ink) return {};
    const TextLines layout = layoutText(font, key.text, key.boxWidth);
    const int innerWidth = key.boxWidth > 0 ? key.boxWidth : layout.width;
    const int innerHeight = key.boxHeight > 0 ? key.boxHeight : layout.height();
    if (innerWidth <= 0 || innerHeight <= 0) return {};
    // Room for the stroke on both sides: a 100x20 text with outline 2 gets a 104x24 canvas.
    const int width = innerWidth + 2 * key.outline, height = innerHeight + 2 * key.outline;
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat));
    if (!canvas) return {};
    // Transparent white, not transparent black, so linear sampling does not darken the glyph
    // edges.
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // An empty line draws nothing but keeps its height, as lines are placed by index.
        if (layout.lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(ink, layout.lines[i].c_str(), white);
        if (!line) continue;
        // Plain lines do not overlap, so they are copied onto the transparent
        // canvas; stroked ones reach into their neighbours and are blended. A
        // stroked line starts `outline` pixels up and left of its glyphs.
        SDL_SetSurfaceBlendMode(line, key.outline > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_Rect place{alignedX(key.align, innerWidth, layout.widths[i]), static_cast<int>(i) * layout.lineSkip,
                       line->w, line->h};
        SDL_BlitSurface(line, nullptr, canvas.get(), &place);
        SDL_FreeSurface(line);
    }
    RenderedText rendered{textureOf(renderer_, *canvas, SDL_ScaleModeLinear), width, height};
    if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    return rendered;
}

} // namespace engine
