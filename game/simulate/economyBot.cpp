#include "game/simulate/economyBot.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/script/ScriptCommands.hpp"
#include "game/app/Game.hpp"
#include "game/app/controllers/overlays/shopController.hpp"
#include "game/app/helpers/rewardHelper.hpp"
#include "game/app/models/objectModel.hpp"
#include "game/app/views/gameView.hpp"
#include "game/app/views/overlays/shopView.hpp"
#include "game/support/format.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorpido::simulate {
namespace {

constexpr double kHourMs = 3600 * 1000;
constexpr double kRowEveryMs = 60 * 1000;
constexpr double kSecondMs = 1000;
constexpr double kSampledMs = 10 * 60 * 1000; // the first minutes, sampled every second
constexpr double kDaySeconds = 24 * 3600;
constexpr double kNever = std::numeric_limits<double>::infinity();
// More than any dialog the game stacks, so a stuck one cannot hang the bot.
constexpr int kMostAlertsAtOnce = 16;

std::vector<ItemRecord> itemsForSale(Game& game) {
    std::vector<ItemRecord> items = game.itemModel().getAllItems();
    std::erase_if(items, [](const ItemRecord& item) { return item.id == ShopView::kPlaceholderItemId; });
    return items;
}

EconomyBot::Gain gainOf(const ItemRecord& item) {
    if (item.unit == "addition") return EconomyBot::Gain::Production;
    if (item.unit == "multiplier") return EconomyBot::Gain::Taps;
    if (item.unit == "percentage") return EconomyBot::Gain::Offline;
    return EconomyBot::Gain::None;
}

} // namespace

EconomyBot::EconomyBot(Game& game, engine::ScriptContext& session, const SimulationOptions& options)
    : game_(game),
      session_(session),
      tapEveryMs_(options.tapsPerSecond > 0 ? kSecondMs / options.tapsPerSecond : kNever),
      startMs_(session.runtime.scheduler().nowMs()),
      items_(itemsForSale(game)),
      tap_(engine::bindCommand({"key", "space"})),
      suspend_(engine::bindCommand({"suspend"})),
      resume_(engine::bindCommand({"resume"})),
      dismiss_(engine::bindCommand({"alert", "dismiss"})) {
    record_.options = options;
    for (const ItemRecord& item : items_) {
        record_.items.push_back({item.id, item.name});
        gains_.push_back(gainOf(item));
    }
}

EconomyRecord EconomyBot::play(const std::function<void(double seconds)>& progress) {
    const SimulationOptions& options = record_.options;
    const double playHoursADay = 24 - options.awayHours;
    for (int day = 0; !record_.stopped; ++day) {
        const double playEndHours = std::min(24.0 * day + playHoursADay, options.hours);
        // Whole milliseconds, so that a day ends on the grid of rows it should.
        playUntil(std::round((playEndHours - day * options.awayHours) * kHourMs), progress);
        if (record_.stopped || playEndHours >= options.hours) break;
        const double awayHours = std::min(options.awayHours, options.hours - playEndHours);
        if (awayHours > 0) earn(IncomeSource::Offline, [&] { closeFor(std::llround(awayHours * 3600)); });
    }
    if (record_.rows.empty() || record_.rows.back().seconds < seconds()) recordRow();
    return std::move(record_);
}

// Rows, taps and a look at the shop at their due times, each on its own grid
// of play time, so that no error adds up over days.
void EconomyBot::playUntil(double endMs, const std::function<void(double seconds)>& progress) {
    for (;;) {
        const double rowAt = static_cast<double>(rowsDue_) * kRowEveryMs;
        const double tapAt = tapEveryMs_ < kNever ? static_cast<double>(taps_) * tapEveryMs_ : kNever;
        const double secondAt = static_cast<double>(secondsDue_) * kSecondMs;
        const double due = std::min({rowAt, tapAt, secondAt});
        earn(IncomeSource::Production, [&] { advanceTo(std::min(due, endMs)); });
        if (session_.stopRequested()) record_.stopped = true;
        if (due >= endMs || record_.stopped) return;
        if (rowAt <= due) {
            recordRow();
            ++rowsDue_;
            if (progress) progress(seconds());
        }
        if (secondAt <= due && secondAt < kSampledMs) {
            record_.firstMinutes.push_back(
                {seconds(), game_.objectModel().getTotalObjectCount(), game_.itemModel().getOpsEffect()});
        }
        const bool taps = tapAt <= due;
        if (taps || secondAt <= due) {
            earn(IncomeSource::Rewards, [this] { dismissAlerts(); });
            if (record_.options.catchesPremium) earn(IncomeSource::Premium, [this] { catchPremiumObjects(); });
        }
        if (taps) {
            earn(IncomeSource::Taps, [this] { run(tap_); });
            ++taps_;
        }
        if (secondAt <= due) ++secondsDue_;
        buy();
    }
}

// What `action` brings in goes to `source`; what it spends counts nowhere.
template <typename Action>
void EconomyBot::earn(IncomeSource source, Action&& action) {
    const double before = game_.objectModel().getTotalObjectCount();
    action();
    const double gained = game_.objectModel().getTotalObjectCount() - before;
    if (gained > 0) income_[static_cast<std::size_t>(source)] += gained;
}

void EconomyBot::advanceTo(double ms) {
    const double now = playMs();
    if (ms > now) session_.runtime.advance(ms - now);
}

void EconomyBot::closeFor(int64_t seconds) {
    run(suspend_);
    run(engine::bindCommand({"away", std::to_string(seconds)}));
    awaySeconds_ += static_cast<double>(seconds);
    run(resume_);
}

void EconomyBot::run(const engine::ScriptAction& action) { action(session_); }

double EconomyBot::playMs() const { return session_.runtime.scheduler().nowMs() - startMs_; }

double EconomyBot::seconds() const { return playMs() / kSecondMs + awaySeconds_; }

void EconomyBot::recordRow() {
    TimelineRow row;
    row.seconds = seconds();
    row.total = game_.objectModel().getTotalObjectCount();
    row.ops = game_.itemModel().getOpsEffect();
    row.taps = taps_;
    row.income = income_;
    row.levels.reserve(items_.size());
    for (const ItemRecord& item : items_) row.levels.push_back(item.level.value_or(0));
    record_.rows.push_back(std::move(row));
}

// The bot answers no dialog: it sends each away as a player closing it would.
void EconomyBot::dismissAlerts() {
    for (int i = 0; i < kMostAlertsAtOnce && session_.runtime.alerts().isShowing(); ++i) run(dismiss_);
}

// Where a player would put a finger: on each premium object on the screen.
void EconomyBot::catchPremiumObjects() {
    // Points are gathered first, so that no tap runs while the list is walked.
    std::vector<std::pair<double, double>> points;
    for (const FallingObjectPtr& object : game_.gameView().droppingObjects()) {
        if (!object->isPremium || object->isRemoved() || !object->isVisible) continue;
        const engine::Bounds bounds = object->contentBounds();
        if (bounds.centerY() >= 0) points.emplace_back(bounds.centerX(), bounds.centerY());
    }
    for (const auto& [x, y] : points) run(engine::bindCommand({"tap", format::numberText(x), format::numberText(y)}));
}

void EconomyBot::buy() {
    for (;;) {
        const double tapYield = tapYieldPerSecond();
        const auto id =
            nextPurchase(record_.options.strategy, offers(tapYield), game_.objectModel().getTotalObjectCount(),
                         game_.itemModel().getOpsEffect() + tapYield);
        if (!id) return;
        ItemRecord& item =
            *std::find_if(items_.begin(), items_.end(), [&](const ItemRecord& i) { return i.id == *id; });
        const double price = item.price;
        if (!buyLevel(game_, item)) return;
        record_.purchases.push_back({seconds(), item.id, item.name, item.level.value_or(0), price});
    }
}

// What one more level of each item would add to the food per second. The
// bot looks after every tap, so the list is kept, not built anew.
const std::vector<Offer>& EconomyBot::offers(double tapYieldPerSecond) {
    const double awayADay = std::min(record_.options.awayHours * 3600, double(RewardHelper::kOfflineCapSeconds));
    offers_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ItemRecord& item = items_[i];
        double gain = 0;
        switch (gains_[i]) {
        case Gain::Production: gain = item.baseEffect; break;
        case Gain::Taps: gain = tapYieldPerSecond; break;
        case Gain::Offline:
            gain =
                game_.itemModel().getOpsEffect() * RewardHelper::kOfflinePercentPerLevel / 100 * awayADay / kDaySeconds;
            break;
        case Gain::None: continue;
        }
        offers_.push_back({item.id, item.price, gain});
    }
    return offers_;
}

// Taps at the bot's rate with the combo as it stands; a level of the tap
// multiplier doubles this.
double EconomyBot::tapYieldPerSecond() const {
    return record_.options.tapsPerSecond * game_.objectModel().getMultiplierPerTap(false) *
           game_.itemModel().getMultiplierEffect();
}

} // namespace vorpido::simulate
