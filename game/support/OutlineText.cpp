#include "game/support/OutlineText.hpp"

#include "engine/runtime/Runtime.hpp"
#include "game/config/settings.hpp"

namespace vorpido {
namespace {

engine::Color opaque(engine::Color color) {
    color.a = 1;
    return color;
}

} // namespace

OutlineText::OutlineText(engine::Runtime& runtime, const Ui& ui) : runtime_(runtime), ui_(ui) {}

engine::GroupPtr OutlineText::newOutlineTextP(const OutlineTextOptions& options) {
    auto& display = runtime_.display();
    auto group = display.newGroup(options.parent);
    const std::string& font = options.font.empty() ? ui_.primaryFont : options.font;
    auto addCopy = [&](double dy, engine::Color color) {
        auto copy = display.newText(group.get(), options.text, 0, dy, font, options.fontSize);
        if (options.width > 0 || options.height > 0) copy->setBox(options.width, options.height);
        copy->align = options.align;
        copy->color = opaque(color);
        return copy;
    };
    const double t = options.thickness;
    // One stroked copy rather than offset copies: those speckle small texts.
    addCopy(0, options.lineColor)->setOutline(t);
    if (options.hasShadow) {
        addCopy(t + 1, options.lineColor);
        addCopy(2 * t, options.lineColor);
    }
    addCopy(0, options.innerColor);

    const engine::Bounds bounds = group->childBounds();
    for (const auto& child : group->children()) child->translate(-bounds.centerX(), -bounds.centerY());
    return group;
}

engine::GroupPtr OutlineText::newOutlineText(engine::Group* parent, const std::string& text, engine::Color innerColor,
                                             engine::Color lineColor, const std::string& font, double fontSize,
                                             double thickness) {
    OutlineTextOptions options;
    options.parent = parent;
    options.text = text;
    options.innerColor = innerColor;
    options.lineColor = lineColor;
    options.font = font;
    options.fontSize = fontSize;
    options.thickness = thickness;
    return newOutlineTextP(options);
}

} // namespace vorpido
