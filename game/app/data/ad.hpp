#pragma once
// Other games of the same maker whose installation the game rewards; adModel
// copies them into adTable once.
#include <string>
#include <vector>

namespace vorpido {

struct OfferEntry {
    std::string name;
    std::string url;       // short store link
    double baseReward;     // objects
    std::string imagePath; // icon under the variant's images/ownAd/
    double multiplier;     // objects per unit of production per second
};

namespace data {
const std::vector<OfferEntry>& ad();
}

} // namespace vorpido
