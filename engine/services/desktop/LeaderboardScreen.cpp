#include "engine/services/desktop/LeaderboardScreen.hpp"

#include <cmath>
#include <cstdio>

namespace engine {

std::string leaderboardScoreText(std::optional<double> best) {
    if (!best) return "-";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", std::trunc(*best));
    std::string text = digits;
    const std::size_t signLength = text.front() == '-' ? 1 : 0;
    // Commas go in from the right, and a sign is not counted as a digit: "-123456" gets one at
    // position 4, then stops because 4 is not above 1 + 3, giving "-123,456".
    for (auto at = text.size(); at > signLength + 3; at -= 3) text.insert(at - 3, ",");
    return text;
}

LeaderboardScreen::LeaderboardScreen(Display& display, KeyListeners& platformKeys)
    : platformKeys_(platformKeys), card_(display, "leaderboards") {}

LeaderboardScreen::~LeaderboardScreen() { close(); }

void LeaderboardScreen::open(const std::vector<LeaderboardRow>& rows) {
    std::vector<ListCardRow> lines;
    lines.reserve(rows.size());
    for (const auto& row : rows) lines.push_back({row.title, leaderboardScoreText(row.best)});
    card_.open("Leaderboards", lines, [this] { keyListener_.cancel(); });
    keyListener_ = platformKeys_.add([this](const KeyEvent& event) {
        if (event.keyName != "back" && event.keyName != "escape") return false;
        if (event.down && !event.repeat) close();
        return true;
    });
}

void LeaderboardScreen::close() {
    card_.close();
    keyListener_.cancel();
}

} // namespace engine
