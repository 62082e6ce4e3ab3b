#pragma once
// The game network's desktop stand-in: the player's best score per board in
// "leaderboards.json" in the documents directory, and show("leaderboards")
// opens our own leaderboard screen. Every answer is a success, delivered on
// the next frame.
#include "engine/services/GameNetworkService.hpp"
#include "engine/services/desktop/BestScores.hpp"
#include "engine/services/desktop/LeaderboardScreen.hpp"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class Runtime;

class DesktopGameNetwork : public GameNetworkService {
public:
    explicit DesktopGameNetwork(Runtime& runtime);

    // The screen lists the boards in the order their titles were first given.
    void setBoardTitle(const std::string& category, const std::string& title);

    void init(const std::string& provider, Callback callback) override;
    void login(bool userInitiated, Callback callback) override;
    void requestLocalPlayer(Callback callback) override;
    void setHighScore(const std::string& category, double value, Callback callback) override;
    void loadScores(const std::string& category, const std::string& playerScope, const std::string& timeScope,
                    bool playerCentered, Callback callback) override;
    void show(const std::string& name) override;

    const LeaderboardScreen& screen() const { return screen_; }

private:
    void answer(Callback callback, std::string data);
    std::vector<LeaderboardRow> rows() const;

    Runtime& runtime_;
    BestScores scores_;
    LeaderboardScreen screen_;
    std::vector<std::pair<std::string, std::string>> titles_; // category, title
};

} // namespace engine
