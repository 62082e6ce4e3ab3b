#pragma once
// Economy, pacing and look of the game. The values are set in settings.cpp
// and by the variant's hook, so changing one rebuilds that file alone; the
// modules that read a section forward-declare it.
#include "engine/core/Geometry.hpp"

#include <string>

namespace vorpido {

// A forward declaration is enough for the reference below; Variant.hpp includes this header, so
// including it back would form a cycle.
struct Variant;

struct LevelDesign {
    double targetPremiumFallCount;
    double objectFallingSpeed;
    double premiumFallingSpeed;
    double baseTargetValue;
    double timerMultiplierInterval;
    double timerMultiplier;
    double premiumOdd;
    double specialPremiumOdd;
    double popAdInterval;
    double itemPriceIncrement;
    double powerClickIncrement;
    double inviteInterval;
    double validSuspendTime;
    double basePremiumValue;
    double premiumValueMultiplier;
    double adRewardMultiplier;
    double baseFacebookReward;
};

struct Marketing {
    double ratingInterval;
};

struct TextColors {
    engine::Color yellowColor;
    engine::Color lineColor;
    engine::Color whiteColor;
    engine::Color grayColor;
    engine::Color darkColor;
    engine::Color lightGrayColor;
    engine::Color highlightColor;
};

struct Ui {
    std::string primaryFont;
    TextColors text;
    double leaderboardWidth;
    double moreWidth;
    double moreHeight;
    std::string singularObjectName;
    std::string pluralObjectName;
    std::string opsText;
    std::string shortOpsText;
};

struct Settings {
    LevelDesign levelDesign;
    Marketing marketing;
    Ui ui;
    engine::Color feverBarColor;
    engine::Color targetBarColor;
    bool isTestMode;
};

// Base values, the variant's hook, and test mode forced off last.
Settings buildSettings(const Variant& variant);

} // namespace vorpido
