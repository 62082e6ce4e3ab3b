#include "engine/render/TextCache.hpp"

#include "engine/render/DropUnused.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SurfaceTexture.hpp"
#include "engine/render/TextLayout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

namespace {

int alignedX(TextAlign align, int boxWidth, int lineWidth)
{
    switch (align) {
    case TextAlign::Center: return (boxWidth - lineWidth) / 2;
    case TextAlign::Right: return boxWidth - lineWidth;
    case TextAlign::Left: break;
    }
    return 0;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache()
{
    for (auto& [key, entry] : entries_)
        if (entry.rendered.texture)
            SDL_DestroyTexture(entry.rendered.texture);
}

const RenderedText& TextCache::get(const TextKey& key)
{
    auto found = entries_.find(key);
    if (found == entries_.end())
        found = entries_.emplace(key, Entry{render(key), frame_}).first;
    found->second.lastUsed = frame_;
    return found->second.rendered;
}

void TextCache::endFrame()
{
    ++frame_;
    dropUnused(entries_, frame_, keepFrames, [](Entry& entry) {
        if (entry.rendered.texture)
            SDL_DestroyTexture(entry.rendered.texture);
    });
}

RenderedText TextCache::render(const TextKey& key)
{
    TTF_Font* font = fonts_.face(key.font, key.pixelSize);
    if (!font)
        return {};
    const TextLines layout = layoutText(font, key.text, key.boxWidth);
    const int width = key.boxWidth > 0 ? key.boxWidth : layout.width;
    const int height = key.boxHeight > 0 ? key.boxHeight : layout.height();
    if (width <= 0 || height <= 0)
        return {};
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat));
    if (!canvas)
        return {};
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty())
            continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), white);
        if (!line)
            continue;
        // Copy rather than blend: the canvas is transparent and lines do not overlap.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_Rect place{alignedX(key.align, width, layout.widths[i]), static_cast<int>(i) * layout.lineSkip, line->w, line->h};
        SDL_BlitSurface(line, nullptr, canvas.get(), &place);
        SDL_FreeSurface(line);
    }
    RenderedText rendered{textureOf(renderer_, *canvas, SDL_ScaleModeLinear), width, height};
    if (rendered.texture)
        SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    return rendered;
}

} // namespace engine
