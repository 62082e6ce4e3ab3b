#pragma once
// What one row of the offer list stands for, and the checks that keep a
// hand-edited offer table or a hostile promotion from reaching the screen as
// anything but plain, valid rows.
#include "game/app/models/SqliteStatement.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vorpido {

// An offer as adTable holds it, once checked.
struct OfferRow {
    int id = 0;
    std::string name, url, imagePath;
    double baseReward = 0, multiplier = 0;
};

// The promotion's three members the list uses.
struct PromotionRow {
    std::string iconUrl, headline, clickUrl;
    std::string iconFile; // the caches file its icon goes to, named when it arrived
};

enum class AdRowKind { SocialHeader, OffersHeader, PromotionHeader, Share, Like, Offer, Promotion, Empty };

struct AdRow {
    AdRowKind kind = AdRowKind::Empty;
    int key = 0; // stays with the row while the rows around it come and go
    OfferRow offer;
    PromotionRow promotion;

    bool isHeader() const {
        return kind == AdRowKind::SocialHeader || kind == AdRowKind::OffersHeader || kind == AdRowKind::PromotionHeader;
    }
};

// The offers among `records` that can be shown and taken up, in their order:
// a positive whole id, a name and a link as texts, rewards as numbers from 0
// to a billion. A second record with an id or a link already seen is left out.
std::vector<OfferRow> validOffers(const std::vector<Record>& records);

// The promotion in `ad` when iconUrl, headline and clickUrl are texts. Line
// breaks and other control characters of the headline become spaces.
std::optional<PromotionRow> promotionFrom(const nlohmann::json& ad);

// An http or https address with a plain host: the only kind a promotion may
// open or load its icon from.
bool isWebLink(const std::string& url);

} // namespace vorpido
