#pragma once
// One drawing path for the display list through SDL_Renderer, used by the
// window and by offscreen PNG snapshots alike.
#include "engine/display/Display.hpp"

#include <filesystem>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Renderer {
public:
    // `resources` is the root image paths are relative to; texts are drawn
    // with the faces of `fonts`, the library the display measures them with.
    // A software renderer made for a surface (not a window) names it as
    // `softwareTarget`, so turned images can be blended into it directly.
    Renderer(SDL_Renderer* renderer, const DisplayGeometry& geometry, std::filesystem::path resources,
             FontLibrary& fonts, SDL_Surface* softwareTarget = nullptr);
    ~Renderer();
    // Clears and draws the stage, then the system layer, into the whole
    // device-pixel target (canvas plus the letterbox gaps).
    void draw(const Display& display);
    // From now on draws the canvas onto `target`'s pixels (its canvas size
    // unchanged), e.g. a window's letterbox; images and texts follow its scale.
    void resize(const DisplayGeometry& target);
    // A software target keeps each frame's pixels, and the next frame draws
    // only where something changed. After this, the next frame draws it all,
    // for when something else has drawn into the target.
    void forgetTarget();
    std::size_t missingImageCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// SDL_ttf fonts found through fontconfig, with a fallback to a known Debian
// font. A font name the machine lacks uses the fallback.
class TtfFontLibrary : public FontLibrary {
public:
    TtfFontLibrary();
    ~TtfFontLibrary() override;
    // Starts reading the machine's font configuration on a thread of its own,
    // for the next library made: a window's start does it while SDL opens.
    static void readConfigurationAhead();
    TextSize measure(const std::string& font, double size, const std::string& text, double boxWidth) override;
    TTF_Font* face(const std::string& font, int pixelSize, int outlinePixels = 0) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
