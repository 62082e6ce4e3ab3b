#pragma once
// What a simulation saw: a row every minute of play, every purchase, and the
// catalogue they refer to. Times are virtual seconds since the start, away
// time included.
#include "game/simulate/simulationOptions.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorpido::simulate {

// Where food comes from: the bot's taps, the items' production while the game
// is open, the claim for the hours away, caught premium objects, and what
// dialogs pay.
enum class IncomeSource { Taps, Production, Offline, Premium, Rewards };
constexpr std::size_t kIncomeSources = 5;
using Income = std::array<double, kIncomeSources>;
// "taps", "production", "offline", "premium", "rewards".
const char* incomeSourceName(IncomeSource source);

struct ItemColumn {
    int id = 0;
    std::string name;
};

struct TimelineRow {
    double seconds = 0;
    double total = 0;
    double ops = 0;          // production per second of the items
    int64_t taps = 0;        // so far
    std::vector<int> levels; // in the order of EconomyRecord::items
    Income income{};         // food earned so far, by source
};

// The total and production at one moment.
struct Sample {
    double seconds = 0, total = 0, ops = 0;
};

struct Purchase {
    double seconds = 0;
    int id = 0;
    std::string name;
    int level = 0; // the level bought
    double price = 0;
};

struct EconomyRecord {
    SimulationOptions options;
    std::string run; // what sets it apart in a comparison ("taps-per-second=5"); empty alone
    std::vector<ItemColumn> items;
    std::vector<TimelineRow> rows;
    // A sample every second of the first minutes, where a row a minute is too
    // coarse for a logarithmic time axis.
    std::vector<Sample> firstMinutes;
    std::vector<Purchase> purchases;
    bool stopped = false; // a stop signal ended it early

    // When the item was first bought, if it was.
    std::optional<double> firstPurchase(int id) const;
    // Seconds from the first row to the last.
    double playedSeconds() const;
};

} // namespace vorpido::simulate
