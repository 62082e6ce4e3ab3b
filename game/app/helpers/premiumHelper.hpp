#pragma once
// Random premium objects: every 2 seconds a draw against the premium odds,
// which rise while an overlay covers the game scene.
#include "engine/core/Random.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Subscription.hpp"

#include <functional>

namespace vorpido {

struct LevelDesign;

class PremiumHelper {
public:
    PremiumHelper(engine::Scheduler& scheduler, engine::Random& random, const LevelDesign& design);
    PremiumHelper(const PremiumHelper&) = delete;
    PremiumHelper& operator=(const PremiumHelper&) = delete;

    // Starts the drop timer; dropPremium drops one premium object.
    void init(std::function<void()> dropPremium);
    void raiseOdd();
    void dropOdd();
    int premiumOdd() const { return premiumOdd_; } // percent per draw

private:
    void draw();

    engine::Scheduler& scheduler_;
    engine::Random& random_;
    const LevelDesign& design_;
    std::function<void()> dropPremium_;
    int premiumOdd_;
    engine::Subscription dropTimer_;
};

} // namespace vorpido
