#pragma once
// A text measures itself through the runtime's FontLibrary (SDL_ttf in every
// backend), so fitting rules behave the same in tests and in the window.
#include "engine/display/DisplayObject.hpp"

#include <optional>
#include <string>

// SDL_ttf's font, named here without its header.
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextSize {
    double width = 0, height = 0;
};

class FontLibrary {
public:
    virtual ~FontLibrary() = default;
    // Size in canvas units of `text` in `font` at `size`; with boxWidth > 0 the
    // text wraps at that width and the result is boxWidth wide.
    virtual TextSize measure(const std::string& font, double size, const std::string& text, double boxWidth) = 0;
    // The SDL_ttf face of `font` at a pixel size, for drawing, with glyphs
    // stroked `outlinePixels` wide when that is above 0; a library that only
    // measures has none, and its texts are not drawn.
    virtual TTF_Font* face(const std::string& /*font*/, int /*pixelSize*/, int /*outlinePixels*/ = 0) {
        return nullptr;
    }
};

class Text : public DisplayObject {
public:
    Text(FontLibrary& fonts, std::string text, std::string font, double size);
    DisplayKind kind() const override { return DisplayKind::Text; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }
    void setFont(std::string font);
    double fontSize() const { return size_; }
    void setFontSize(double size);
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBox(double width, double height = 0); // 0 = no box
    // Draws the glyphs' stroke, `units` wide on every side, instead of the
    // glyphs: the text grows by twice that on each axis, so a plain copy
    // centred over it sits inside the stroke.
    double outline() const { return outline_; }
    void setOutline(double units);
    TextAlign align = TextAlign::Left; // inside the box
    Color color{1, 1, 1, 1};

    // Scales the text uniformly to `scale`, or less when it would be wider
    // than `room`. Like the size, this waits for the next size query or
    // transform (a draw), so a text set many times a frame is measured once;
    // a scale set in between is overridden.
    void shrinkToFit(double room, double scale = 1);

    // Measured when first asked for after a change.
    double width() const override;
    double height() const override;

protected:
    void settle() const override;

private:
    struct Fit {
        double room, scale;
    };
    const TextSize& measured() const;
    FontLibrary& fonts_;
    std::string text_, font_;
    double size_;
    double boxWidth_ = 0, boxHeight_ = 0;
    double outline_ = 0;
    mutable std::optional<TextSize> measured_; // none: changed since last measured
    mutable std::optional<Fit> pendingFit_;
};

} // namespace engine
