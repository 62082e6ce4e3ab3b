/*
 * Passes default-built settings to the variant's hook, then clears isTestMode so that no hook can
 * leave it on.
 */
#include "game/config/settings.hpp"

#include "game/config/Variant.hpp"

namespace vorpido {

Settings buildSettings(const Variant& variant) {
    Settings settings;
    variant.applySettings(settings);
    settings.isTestMode = false;
    return settings;
}

} // namespace vorpido
