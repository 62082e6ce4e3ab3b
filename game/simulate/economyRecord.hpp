#pragma once
// What a simulation saw: a row every minute of play, every purchase, and the
// catalogue they refer to. Times are virtual seconds since the start, away
// time included.
#include "game/simulate/simulationOptions.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorpido::simulate {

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
    std::vector<ItemColumn> items;
    std::vector<TimelineRow> rows;
    std::vector<Purchase> purchases;
    bool stopped = false; // a stop signal ended it early

    // When the item was first bought, if it was.
    std::optional<double> firstPurchase(int id) const;
};

} // namespace vorpido::simulate
