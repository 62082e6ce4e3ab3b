#pragma once
#include "game/config/settings.hpp"

namespace vorpido {

// Vorpido's object names, per-second texts and bar colours.
void applyVorpSettings(Settings& settings);

} // namespace vorpido
