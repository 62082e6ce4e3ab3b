#include "jpVariant.hpp"

#include "game/app/assets/vorp/images/more/sheet/sheetImg.hpp"
#include "game/config/keys.hpp"
#include "game/config/settings.hpp"

namespace vorpido::testing {
namespace {

Keys jpKeys() {
    Keys keys;
    keys.GAME = "snackjp";
    keys.TWITTER.KEY = "jpConsumerKey000000";
    keys.GAMEANALYTICS["Android"].GAMEKEY = "0123456789abcdef0123456789abcdef";
    return keys;
}

// A hook that tries to switch test mode on: building the settings must undo it.
void applyJpSettings(Settings& settings) {
    settings.ui.singularObjectName = "Snack";
    settings.ui.pluralObjectName = "Snacks";
    settings.ui.opsText = "Snacks/s";
    settings.ui.shortOpsText = "S/s";
    settings.isTestMode = true;
}

const TranslationTable& jpTranslations() {
    static const TranslationTable table{
        {"yes", {{"en", "Ok"}, {"ja", "はい"}}},
        {"baseops", {{"en", "Base %s"}, {"ja", "基本 %s"}}},
    };
    return table;
}

// A snack stand of two items is enough to tell the variants apart.
const std::vector<CatalogueItem>& jpItems() {
    static const std::vector<CatalogueItem> items{
        {1, "Snack Box", 10, 1, "box.png", "addition", ""},
        {1000, "nil", 0, 0, "", "", ""},
    };
    return items;
}

} // namespace

const Variant& jpVariant() {
    static const Variant variant{"snackjp",      jpKeys,  applyJpSettings,       "app/assets/snackjp/i18n/translations",
                                 jpTranslations, jpItems, assets::vorp::sheetImg};
    return variant;
}

} // namespace vorpido::testing
