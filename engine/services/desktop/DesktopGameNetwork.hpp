#pragma once
// The game network's desktop stand-in: the player's best score per board in
// "leaderboards.json" in the documents directory, and show("leaderboards")
// opens our own leaderboard screen. Every answer is a success, delivered on
// the next frame. A growing total is a new best at every save, so a new best
// is written after the turn that made it, but a minute after the last write
// at the soonest, and at the latest when the network goes away.
#include "engine/core/MainQueue.hpp"
#include "engine/core/Scheduler.hpp"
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
    static constexpr double kWriteEveryMs = 60'000;

    // Best scores are kept in `documents`, written by the time of `scheduler`;
    // the leaderboard screen draws on `display` and hears the back key among
    // `platformKeys`.
    DesktopGameNetwork(MainQueue& queue, Scheduler& scheduler, Trace& trace, const std::filesystem::path& documents,
                       Display& display, KeyListeners& platformKeys);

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
    void writeWhenDue();
    std::vector<LeaderboardRow> rows() const;

    MainQueue& queue_;
    Scheduler& scheduler_;
    Trace& trace_;
    // Shared with the write posted after a new best, which may outlive this service.
    std::shared_ptr<BestScores> scores_;
    double nextWriteMs_ = 0; // the soonest the next write may be
    Subscription writeTimer_;
    LeaderboardScreen screen_;
    std::vector<std::pair<std::string, std::string>> titles_; // category, title
};

} // namespace engine
