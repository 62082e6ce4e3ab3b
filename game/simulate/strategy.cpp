/*
 * Picks the item the bot buys next and translates strategies to and from their names. nextPurchase
 * lets the chosen strategy pick a favourite among the offers, then checks whether it can be paid
 * for now. The result is an id or nothing, and no state is kept between calls.
 */
#include "game/simulate/strategy.hpp"

#include <array>
#include <limits>
#include <utility>

namespace vorpido::simulate {
namespace {

// Parsing, printing and the help text read this table, so a new strategy needs an entry here, the
// array size raised, and a case in nextPurchase.
constexpr std::array<std::pair<std::string_view, Strategy>, 3> kNames{
    {{"greedy", Strategy::Greedy}, {"cheapest", Strategy::Cheapest}, {"none", Strategy::None}}};

constexpr double kNever = std::numeric_limits<double>::infinity();

// Seconds until the level is paid for and has earned its price back: the
// wait for the missing food, then the price over what it adds.
double paybackSeconds(const Offer& offer, double total, double incomePerSecond) {
    if (offer.gainPerSecond <= 0) return kNever;
    const double missing = offer.price - total;
    // With a price of 100, 40 in hand, an income of 3 and a gain of 5, the wait is 60 / 3 = 20
    // seconds and the payback 100 / 5 = 20, together 40. Without income a missing amount can't be
    // earned, so the wait is infinite.
    const double wait = missing <= 0 ? 0 : incomePerSecond > 0 ? missing / incomePerSecond : kNever;
    return wait + offer.price / offer.gainPerSecond;
}

const Offer* greediest(const std::vector<Offer>& offers, double total, double incomePerSecond) {
    const Offer* best = nullptr;
    double bestSeconds = kNever;
    for (const Offer& offer : offers) {
        const double seconds = paybackSeconds(offer, total, incomePerSecond);
        // Infinity is not less than infinity, so an offer that adds nothing or can't be reached is
        // not chosen. On a tie the earlier offer stays.
        if (seconds < bestSeconds) {
            best = &offer;
            bestSeconds = seconds;
        }
    }
    return best;
}

const Offer* cheapest(const std::vector<Offer>& offers) {
    const Offer* best = nullptr;
    for (const Offer& offer : offers)
        if (!best || offer.price < best->price) best = &offer;
    return best;
}

} // namespace

std::optional<Strategy> strategyNamed(std::string_view name) {
    for (const auto& [known, strategy] : kNames)
        if (known == name) return strategy;
    return std::nullopt;
}

std::string strategyName(Strategy strategy) {
    for (const auto& [known, value] : kNames)
        if (value == strategy) return std::string(known);
    return {};
}

std::string strategyNames() {
    std::string names;
    // The last name is joined with "or", the ones between with a comma.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        names += std::string(i == 0 ? "" : i + 1 == kNames.size() ? " or " : ", ") + std::string(kNames[i].first);
    return names;
}

std::optional<int> nextPurchase(Strategy strategy, const std::vector<Offer>& offers, double total,
                                double incomePerSecond) {
    const Offer* chosen = nullptr;
    switch (strategy) {
    case Strategy::Greedy: chosen = greediest(offers, total, incomePerSecond); break;
    case Strategy::Cheapest: chosen = cheapest(offers); break;
    case Strategy::None: break;
    }
    // When the favourite is too dear the answer is to wait; a cheaper offer is not bought in its
    // place, as that would delay the favourite.
    if (!chosen || chosen->price > total) return std::nullopt;
    return chosen->id;
}

} // namespace vorpido::simulate
