/*
 * Holds the table of shipped variants and finds one by its exact, case-sensitive name.
 */
#include "game/config/Variant.hpp"

#include "game/app/assets/vorp/i18n/translations.hpp"
#include "game/app/assets/vorp/images/more/sheet/sheetImg.hpp"
#include "game/config/keys/vorp.hpp"
#include "game/config/settings/vorp.hpp"

#include <stdexcept>

namespace vorpido {

const std::vector<Variant>& builtInVariants() {
    // Built on the first call and kept until the program ends, so references returned by either
    // function stay valid.
    static const std::vector<Variant> variants{
        {"vorp", vorpKeys, applyVorpSettings, "app/assets/vorp/i18n/translations", assets::vorp::translations,
         data::vorp::item, assets::vorp::sheetImg},
    };
    return variants;
}

const Variant& findVariant(const std::string& name) {
    for (const Variant& variant : builtInVariants())
        if (variant.GAME == name) return variant;
    // There is no fallback variant: an unknown name ends in this exception.
    throw std::invalid_argument("unknown game variant: " + name);
}

} // namespace vorpido
