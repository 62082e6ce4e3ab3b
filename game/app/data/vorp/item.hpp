#pragma once
// The power-up items of this variant, as compiled into the game; itemModel
// copies them into itemTable on every start.
#include <string>
#include <vector>

namespace vorpido {

struct CatalogueItem {
    int id;
    std::string name;
    double basePrice;
    double baseEffect;
    std::string imgPath; // under app/assets/vorp/images/shop/icon/
    std::string unit;    // "addition", "multiplier", "percentage", or "" for the closing placeholder
    std::string desc;
};

namespace data::vorp {
const std::vector<CatalogueItem>& item();
}

} // namespace vorpido
