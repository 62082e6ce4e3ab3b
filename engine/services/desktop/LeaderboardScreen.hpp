#pragma once
// Our own leaderboard screen for desktops, where no platform screen exists:
// one row per board with the player's best, over a dimmed game, in the
// display's system layer. Closed by its button ("leaderboards.close") or the
// back key.
#include "engine/core/Subscription.hpp"
#include "engine/display/Display.hpp"
#include "engine/input/KeyEvent.hpp"
#include "engine/ui/ListCard.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LeaderboardRow {
    std::string title;
    std::optional<double> best; // none before the first score
};

class LeaderboardScreen {
public:
    // Drawn in the display's system layer; hears the back key first.
    LeaderboardScreen(Display& display, KeyListeners& platformKeys);
    ~LeaderboardScreen();
    LeaderboardScreen(const LeaderboardScreen&) = delete;
    LeaderboardScreen& operator=(const LeaderboardScreen&) = delete;

    void open(const std::vector<LeaderboardRow>& rows); // replaces a screen already open
    void close();
    bool isOpen() const { return card_.isOpen(); }

private:
    KeyListeners& platformKeys_;
    ListCard card_;
    Subscription keyListener_;
};

// A best score as the screen shows it: the whole part, digits grouped by
// thousands ("1,234,567"), or "-" when there is none.
std::string leaderboardScoreText(std::optional<double> best);

} // namespace engine
