#pragma once
// Everything that makes one themed variant of the game. A new variant is a
// key module, a settings hook, an item table and an asset folder (with its
// sheet descriptors), listed in builtInVariants().
#include "game/app/data/vorp/item.hpp"
#include "game/support/SpriteSheet.hpp"
#include "game/support/TranslationTable.hpp"

#include <functional>
#include <string>
#include <vector>

namespace vorpido {

struct Keys;
struct Settings;

struct Variant {
    std::string GAME;
    std::function<Keys()> keys;
    std::function<void(Settings&)> applySettings;
    // The translation table and the module path start-up names it by.
    std::string translationModule;
    std::function<const TranslationTable&()> translations;
    std::function<const std::vector<CatalogueItem>&()> items;
    // The base descriptor of the volume switch's sheet (images/more/sheet/sheet_img.png).
    SpriteSheetModule volumeSheet;
};

// The variants this program ships; a constant table.
const std::vector<Variant>& builtInVariants();
// Throws std::invalid_argument for a name no shipped variant has.
const Variant& findVariant(const std::string& name);

} // namespace vorpido
