#include "game/app/helpers/premiumHelper.hpp"

#include "game/app/Game.hpp"

namespace vorpido {
namespace {
constexpr double kDrawEveryMs = 2000;
}

PremiumHelper::PremiumHelper(Game& game)
    : game_(game), premiumOdd_(static_cast<int>(game.settings.levelDesign.premiumOdd)) {}

// The runtime's generator is seeded once at launch (from the clock, or from
// --seed for a repeatable session), so it is not seeded again here.
void PremiumHelper::init(std::function<void()> dropPremium) {
    dropPremium_ = std::move(dropPremium);
    dropTimer_ = game_.runtime.scheduler().every(kDrawEveryMs, [this] { draw(); });
}

void PremiumHelper::raiseOdd() { premiumOdd_ = static_cast<int>(game_.settings.levelDesign.specialPremiumOdd); }

void PremiumHelper::dropOdd() { premiumOdd_ = static_cast<int>(game_.settings.levelDesign.premiumOdd); }

void PremiumHelper::draw() {
    if (game_.runtime.random().range(1, 100) <= premiumOdd_ && dropPremium_) dropPremium_();
}

} // namespace vorpido
