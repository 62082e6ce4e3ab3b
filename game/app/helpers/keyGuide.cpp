#include "game/app/helpers/keyGuide.hpp"

#include <algorithm>

namespace vorpido::keyGuide {

const std::vector<Line>& lines() {
    static const std::vector<Line> guide{
        {"Space, Enter", "tap the burger"}, {"M", "sound off and on"},        {"Mouse wheel", "scroll a list"},
        {"Escape", "close what is open"},   {"F11, Alt+Enter", "fullscreen"}, {"F1, ?", "these keys"},
        {"Ctrl+Q", "save and quit"},
    };
    return guide;
}

std::string helpText(const engine::Directories& places) {
    // The widest key sets the column. "Space, Enter" has 12 characters, so "M" is followed by 13
    // spaces and the actions line up.
    std::size_t width = 0;
    for (const Line& line : lines()) width = std::max(width, line.keys.size());
    std::string text = "Keys:\n";
    for (const Line& line : lines())
        text += "  " + line.keys + std::string(width + 2 - line.keys.size(), ' ') + line.action + "\n";
    text += "\nFiles:\n"
            "  " +
            (places.documents / "data.db").string() +
            "  the saved game (--data-dir moves it)\n"
            "  " +
            places.caches.string() +
            "  downloaded pictures and analytics\n"
            "  ~/.config/vorpido/secrets.json  service secrets and settings\n";
    return text;
}

} // namespace vorpido::keyGuide
