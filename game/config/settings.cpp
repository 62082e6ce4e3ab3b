#include "game/config/settings.hpp"

#include "game/config/Variant.hpp"

namespace vorpido {

namespace {

LevelDesign baseLevelDesign() {
    LevelDesign design{};
    design.targetPremiumFallCount = 10;
    design.objectFallingSpeed = 2;
    design.premiumFallingSpeed = 10;
    design.baseTargetValue = 1000;
    design.timerMultiplierInterval = 300;
    design.timerMultiplier = 10;
    design.premiumOdd = 1;
    design.specialPremiumOdd = 3;
    design.popAdInterval = 1200;
    design.itemPriceIncrement = 1.3;
    design.powerClickIncrement = 2.5;
    design.inviteInterval = 86400;
    design.validSuspendTime = 30;
    design.basePremiumValue = 200;
    design.premiumValueMultiplier = 230;
    design.adRewardMultiplier = 3800;
    design.baseFacebookReward = 2000;
    return design;
}

TextColors baseTextColors() {
    TextColors text{};
    text.yellowColor = engine::Color::rgb255(253, 179, 43);
    text.lineColor = {0, 0, 0, 0};
    text.whiteColor = {1, 1, 1, 1};
    text.grayColor = {0.2f, 0.2f, 0.2f, 1};
    text.darkColor = {0, 0, 0, 1};
    text.lightGrayColor = {0.6f, 0.6f, 0.6f, 1};
    text.highlightColor = engine::Color::rgb255(69, 216, 218);
    return text;
}

Ui baseUi() {
    Ui ui{};
    ui.primaryFont = "Boulder";
    ui.text = baseTextColors();
    ui.leaderboardWidth = 257;
    ui.moreWidth = 257;
    ui.moreHeight = 217;
    return ui;
}

} // namespace

Settings buildSettings(const Variant& variant) {
    Settings settings{};
    settings.levelDesign = baseLevelDesign();
    settings.marketing.ratingInterval = 3;
    settings.ui = baseUi();
    variant.applySettings(settings);
    settings.isTestMode = false;
    return settings;
}

} // namespace vorpido
