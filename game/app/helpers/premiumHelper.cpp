#include "game/app/helpers/premiumHelper.hpp"
#include "game/config/settings.hpp"

namespace vorpido {
namespace {
constexpr double kDrawEveryMs = 2000;
}

PremiumHelper::PremiumHelper(engine::Scheduler& scheduler, engine::Random& random, const LevelDesign& design)
    : scheduler_(scheduler), random_(random), design_(design), premiumOdd_(static_cast<int>(design.premiumOdd)) {}

// The runtime's generator is seeded once at launch (from the clock, or from
// --seed for a repeatable session), so it is not seeded again here.
void PremiumHelper::init(std::function<void()> dropPremium) {
    dropPremium_ = std::move(dropPremium);
    dropTimer_ = scheduler_.every(kDrawEveryMs, [this] { draw(); });
}

void PremiumHelper::raiseOdd() { premiumOdd_ = static_cast<int>(design_.specialPremiumOdd); }

void PremiumHelper::dropOdd() { premiumOdd_ = static_cast<int>(design_.premiumOdd); }

void PremiumHelper::draw() {
    if (random_.range(1, 100) <= premiumOdd_ && dropPremium_) dropPremium_();
}

} // namespace vorpido
