#pragma once
// How the bot chooses what to buy: from what one more level of each item
// costs and adds, the food in hand and the income, the item to buy now, or
// none to wait.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorpido::simulate {

enum class Strategy {
    Greedy,   // the most production per food spent, counting the wait to afford it
    Cheapest, // always the cheapest level
    None,     // only taps
};

std::optional<Strategy> strategyNamed(std::string_view name);
std::string strategyName(Strategy strategy);
// "greedy, cheapest or none", for messages.
std::string strategyNames();

struct Offer {
    int id = 0;
    double price = 0;
    double gainPerSecond = 0; // the food per second one more level adds
};

// `incomePerSecond` is what the bot earns meanwhile (production and taps).
std::optional<int> nextPurchase(Strategy strategy, const std::vector<Offer>& offers, double total,
                                double incomePerSecond);

} // namespace vorpido::simulate
