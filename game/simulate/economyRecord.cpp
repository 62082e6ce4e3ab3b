#include "game/simulate/economyRecord.hpp"

#include <algorithm>

namespace vorpido::simulate {

const char* incomeSourceName(IncomeSource source) {
    switch (source) {
    case IncomeSource::Taps: return "taps";
    case IncomeSource::Production: return "production";
    case IncomeSource::Offline: return "offline";
    case IncomeSource::Premium: return "premium";
    case IncomeSource::Rewards: return "rewards";
    }
    return "";
}

std::optional<double> EconomyRecord::firstPurchase(int id) const {
    const auto found =
        std::find_if(purchases.begin(), purchases.end(), [id](const Purchase& purchase) { return purchase.id == id; });
    if (found == purchases.end()) return std::nullopt;
    return found->seconds;
}

double EconomyRecord::playedSeconds() const { return rows.empty() ? 0 : rows.back().seconds - rows.front().seconds; }

} // namespace vorpido::simulate
