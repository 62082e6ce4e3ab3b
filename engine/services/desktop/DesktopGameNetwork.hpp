#pragma once
// The game network's desktop stand-in: the player's best score per board in
// "leaderboards.json" in the documents directory, and show("leaderboards")
// opens our own leaderboard screen. Every answer is a success, delivered on
// the next frame.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/GameNetworkService.hpp"
#include "engine/services/desktop/BestScores.hpp"
#include "engine/services/desktop/LeaderboardScreen.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class DesktopGameNetwork : public GameNetworkService {
public:
    // Best scores are kept in `documents`; the leaderboard screen draws on
    // `display` and hears the back key among `platformKeys`.
    DesktopGameNetwork(MainQueue& queue, Trace& trace, const std::filesystem::path& documents, Display& display,
                       KeyListeners& platformKeys);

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

    MainQueue& queue_;
    Trace& trace_;
    // Shared with the write posted after a new best, which may outlive this service.
    std::shared_ptr<BestScores> scores_;
    LeaderboardScreen screen_;
    std::vector<std::pair<std::string, std::string>> titles_; // category, title
};

} // namespace engine
