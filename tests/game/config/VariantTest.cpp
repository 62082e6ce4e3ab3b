#include "game/app/models/itemModel.hpp"
#include "game/config/keys.hpp"
#include "game/config/settings.hpp"
#include "game/support/I18n.hpp"
#include "jpVariant.hpp"
#include "tests/game/TestGame.hpp"

#include <gtest/gtest.h>

namespace vorpido {
namespace {

using testing::TestGame;

TEST(Variant, EveryShippedVariantIsFoundByItsKeyAndItsKeyModuleAgrees) {
    for (const Variant& variant : builtInVariants()) {
        // Addresses are compared, so a lookup that gave back an equal copy would fail.
        EXPECT_EQ(&findVariant(variant.GAME), &variant);
        EXPECT_EQ(variant.keys().GAME, variant.GAME);
        EXPECT_NO_THROW(variant.translations());
    }
}

TEST(Variant, AnUnknownKeyIsRefused) { EXPECT_THROW(findVariant("nosuchgame"), std::invalid_argument); }

TEST(Variant, TheBuildsOwnVariantIsSelected) {
    TestGame test;
    EXPECT_EQ(test.game().variant, VORPIDO_GAME);
    EXPECT_EQ(test.game().keys().GAME, VORPIDO_GAME);
}

TEST(Variant, AnotherVariantBringsItsKeysSettingsAndTexts) {
    TestGame test({.variant = &testing::jpVariant()});
    Game& game = test.game();
    EXPECT_EQ(game.variant, "snackjp");
    EXPECT_NE(game.variant.find("jp"), std::string::npos);
    EXPECT_EQ(game.keys().TWITTER.KEY, "jpConsumerKey000000");
    EXPECT_EQ(game.settings().ui.pluralObjectName, "Snacks");
    EXPECT_EQ(game.settings().levelDesign.popAdInterval, 1200) << "base values stay under the hook";
    ASSERT_FALSE(game.itemModel().catalogue().empty());
    EXPECT_EQ(game.itemModel().catalogue().front().name, "Snack Box");

    game.i18n().setTranslationFile("app/assets/snackjp/i18n/translations");
    game.i18n().setLanguage("ja");
    EXPECT_EQ(game.i18n().t("baseops", game.settings().ui.opsText), "基本 Snacks/s");
}

TEST(Variant, NoHookCanSwitchTestModeOn) {
    // The second variant's hook sets isTestMode to true, so that case fails unless buildSettings
    // resets the flag after the hook has run.
    for (const Variant* variant : {&findVariant(VORPIDO_GAME), &testing::jpVariant()})
        EXPECT_FALSE(buildSettings(*variant).isTestMode) << variant->GAME;
}

} // namespace
} // namespace vorpido
