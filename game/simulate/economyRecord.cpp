/*
 * Looks up when an item was first bought, by a linear search that relies on purchases being in
 * time order.
 */
#include "game/simulate/economyRecord.hpp"

#include <algorithm>

namespace vorpido::simulate {

std::optional<double> EconomyRecord::firstPurchase(int id) const {
    const auto found =
        std::find_if(purchases.begin(), purchases.end(), [id](const Purchase& purchase) { return purchase.id == id; });
    if (found == purchases.end()) return std::nullopt;
    return found->seconds;
}

} // namespace vorpido::simulate
