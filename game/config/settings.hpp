/*
 * The base values are the member initialisers, so a variant's hook needs to assign only what
 * differs. The object names, ops texts and two bar colours have no initialiser here and depend on
 * the hook.
 */
#pragma once
// Economy, pacing and look of the game: base values, then the variant's hook.
#include "engine/core/Geometry.hpp"

#include <string>

namespace vorpido {

// A forward declaration is enough for the reference below; Variant.hpp includes this header, so
// including it back would form a cycle.
struct Variant;

struct Settings {
    struct LevelDesign {
        double targetPremiumFallCount = 10;
        double objectFallingSpeed = 2;
        double premiumFallingSpeed = 10;
        double baseTargetValue = 1000;
        double timerMultiplierInterval = 300;
        double timerMultiplier = 10;
        double premiumOdd = 1;
        double specialPremiumOdd = 3;
        double popAdInterval = 1200;
        double itemPriceIncrement = 1.3;
        double powerClickIncrement = 2.5;
        double inviteInterval = 86400;
        double validSuspendTime = 30;
        double basePremiumValue = 200;
        double premiumValueMultiplier = 230;
        double adRewardMultiplier = 3800;
        double baseFacebookReward = 2000;
    };
    struct Marketing {
        double ratingInterval = 3;
    };
    struct TextColors {
        // rgb255 takes channels from 0 to 255, while the brace form takes fractions from 0 to 1.
        engine::Color yellowColor = engine::Color::rgb255(253, 179, 43);
        // Alpha 0 makes this fully transparent; the shop passes it on as the outline colour of its
        // texts.
        engine::Color lineColor{0, 0, 0, 0};
        engine::Color whiteColor{1, 1, 1, 1};
        engine::Color grayColor{0.2f, 0.2f, 0.2f, 1};
        engine::Color darkColor{0, 0, 0, 1};
        engine::Color lightGrayColor{0.6f, 0.6f, 0.6f, 1};
        engine::Color highlightColor = engine::Color::rgb255(69, 216, 218);
    };
    struct Ui {
        std::string primaryFont = "Boulder";
        TextColors text;
        double leaderboardWidth = 257;
        double moreWidth = 257;
        double moreHeight = 217;
        // This and the next three strings stay empty unless the hook sets them.
        std::string singularObjectName;
        std::string pluralObjectName;
        std::string opsText;
        std::string shortOpsText;
    };

    LevelDesign levelDesign;
    Marketing marketing;
    Ui ui;
    engine::Color feverBarColor;
    engine::Color targetBarColor;
    // buildSettings() resets this after the hook, so a value set there has no effect.
    bool isTestMode = false;
};

// Base values, the variant's hook, and test mode forced off last.
Settings buildSettings(const Variant& variant);

} // namespace vorpido
