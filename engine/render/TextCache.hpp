#pragma once
// Rendered texts as textures, rendered in white and tinted when drawn, so a
// colour change costs nothing. Entries unused for a while are dropped, so a
// text that changes every frame does not pile up textures.
#include "engine/display/Text.hpp"

#include <compare>
#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

struct TextKey {
    std::string font;
    int pixelSize = 0;
    int boxWidth = 0;  // pixels, 0 = no box
    int boxHeight = 0; // pixels, 0 = as high as the lines
    TextAlign align = TextAlign::Left;
    std::string text;
    int outline = 0; // pixels; above 0 the glyphs' stroke is drawn, not the glyphs
    auto operator<=>(const TextKey&) const = default;
};

struct RenderedText {
    SDL_Texture* texture = nullptr; // null when there is nothing to draw
    int width = 0, height = 0;
};

class TextCache {
public:
    // Frames an entry survives without being drawn.
    static constexpr std::uint64_t keepFrames = 60;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const RenderedText& get(const TextKey& key);
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        RenderedText rendered;
        std::uint64_t lastUsed = 0;
    };
    RenderedText render(const TextKey& key);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<TextKey, Entry> entries_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
