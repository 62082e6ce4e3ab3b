/*
 * Holds the fixed table of rewarded games, built at the first call and shared by reference
 * afterwards.
 */
#include "game/app/data/ad.hpp"

namespace vorpido::data {

const std::vector<OfferEntry>& ad() {
    // Fields are matched by position; swapping the two doubles, baseReward and multiplier, would
    // still compile.
    static const std::vector<OfferEntry> table = {
        {"Sheep Stacker", "https://apps.example/sheep", 4000, "sheep_stacker.png", 3800},
        {"Moon Miner", "https://apps.example/moon", 3000, "moon_miner.png", 2800},
        {"Bubble Barista", "https://apps.example/cafe", 2000, "bubble_barista.png", 1800},
        {"Pocket Plumber", "https://apps.example/pipe", 2000, "pocket_plumber.png", 1800},
    };
    return table;
}

} // namespace vorpido::data
