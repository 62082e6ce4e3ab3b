/*
 * Overwrites the object names, per-second texts and bar colours in place; every other setting
 * keeps what the caller passed.
 */
#include "game/config/settings/vorp.hpp"

namespace vorpido {

void applyVorpSettings(Settings& settings) {
    settings.ui.singularObjectName = "Food";
    settings.ui.pluralObjectName = "Food";
    settings.ui.opsText = "Food/s";
    settings.ui.shortOpsText = "F/s";
    settings.feverBarColor = {0.8f, 0.3f, 0.3f, 1};
    settings.targetBarColor = {1, 0.6f, 0, 1};
}

} // namespace vorpido
