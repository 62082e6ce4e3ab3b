#include "engine/services/desktop/DesktopGameNetwork.hpp"

#include "engine/core/OutsideJson.hpp"
#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/PostAnswer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* localPlayerId = "local";
constexpr const char* localPlayerAlias = "Player";

} // namespace

DesktopGameNetwork::DesktopGameNetwork(MainQueue& queue, Scheduler& scheduler, Trace& trace,
                                       const std::filesystem::path& documents, Display& display,
                                       KeyListeners& platformKeys)
    : queue_(queue),
      scheduler_(scheduler),
      trace_(trace),
      scores_(std::make_shared<BestScores>(documents / "leaderboards.json")),
      screen_(display, platformKeys) {}

void DesktopGameNetwork::setBoardTitle(const std::string& category, const std::string& title) {
    // A linear search over a vector keeps the boards in order; a new title for a known category
    // replaces the text and leaves its place.
    const auto found =
        std::find_if(titles_.begin(), titles_.end(), [&](const auto& entry) { return entry.first == category; });
    if (found != titles_.end()) found->second = title;
    else titles_.emplace_back(category, title);
}

void DesktopGameNetwork::answer(Callback callback, std::string data) {
    postAnswer(queue_, std::move(callback), GameNetworkAnswer{false, {}, std::move(data)});
}

void DesktopGameNetwork::init(const std::string& provider, Callback callback) {
    traceline::gameNetworkInit(provider).printTo(trace_);
    answer(std::move(callback), "true");
}

void DesktopGameNetwork::login(bool, Callback callback) {
    traceline::gameNetworkLogin().printTo(trace_);
    answer(std::move(callback), "true");
}

void DesktopGameNetwork::requestLocalPlayer(Callback callback) {
    traceline::gameNetworkPlayer().printTo(trace_);
    answer(std::move(callback), jsonText({{"playerID", localPlayerId}, {"alias", localPlayerAlias}}));
}

void DesktopGameNetwork::setHighScore(const std::string& category, double value, Callback callback) {
    traceline::score(category, value).printTo(trace_);
    const bool writePending = scores_->hasUnwrittenBest();
    const double best = scores_->submit(category, value);
    if (!writePending && scores_->hasUnwrittenBest()) writeWhenDue();
    answer(std::move(callback), jsonText({{"category", category}, {"value", best}}));
}

// The scores of one save are written together, once, after it: on the next
// frame, or when a minute has passed since the last write.
void DesktopGameNetwork::writeWhenDue() {
    const double now = scheduler_.nowMs();
    auto write = [scores = std::weak_ptr(scores_)] {
        if (const auto kept = scores.lock()) kept->flush();
    };
    if (now >= nextWriteMs_) {
        queue_.post(std::move(write));
        nextWriteMs_ = now + kWriteEveryMs;
        return;
    }
    writeTimer_ = scheduler_.after(nextWriteMs_ - now, std::move(write));
    nextWriteMs_ += kWriteEveryMs;
}

// Only the local player plays on a desktop: the board holds one entry at most.
void DesktopGameNetwork::loadScores(const std::string& category, const std::string&, const std::string&, bool,
                                    Callback callback) {
    traceline::gameNetworkScores(category).printTo(trace_);
    // A board without a score answers an empty array, not an error.
    nlohmann::json entries = nlohmann::json::array();
    if (const auto best = scores_->best(category))
        entries.push_back({{"playerID", localPlayerId},
                           {"playerName", localPlayerAlias},
                           {"category", category},
                           {"value", *best},
                           {"formattedValue", leaderboardScoreText(best)},
                           {"rank", 1}});
    answer(std::move(callback), jsonText(entries));
}

std::vector<LeaderboardRow> DesktopGameNetwork::rows() const {
    std::vector<LeaderboardRow> rows;
    // Once titles are set they decide the list: a titled board without a score still gets a row,
    // and a scored category without a title gets none.
    for (const auto& [category, title] : titles_) rows.push_back({title, scores_->best(category)});
    // With no titles at all, the stored scores are listed under their category names.
    if (titles_.empty())
        for (const auto& [category, best] : scores_->all()) rows.push_back({category, best});
    return rows;
}

void DesktopGameNetwork::show(const std::string& name) {
    traceline::gameNetworkShow(name).printTo(trace_);
    // The rows are gathered at this moment; other names are only traced.
    if (name == "leaderboards") screen_.open(rows());
}

} // namespace engine
