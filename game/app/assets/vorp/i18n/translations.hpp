#pragma once
#include "game/support/TranslationTable.hpp"

namespace vorpido::assets::vorp {

// Vorpido's texts; the Japanese column is empty in this variant.
const TranslationTable& translations();

} // namespace vorpido::assets::vorp
