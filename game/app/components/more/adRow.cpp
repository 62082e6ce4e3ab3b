/*
 * Turns loose records and a fetched json value into typed rows, or leaves them out. The small
 * checks look up one column each and fail on a missing or wrongly typed value, so they have to run
 * before the conversions that rely on them. Nothing here draws or keeps state.
 */
#include "game/app/components/more/adRow.hpp"

#include "engine/services/web/WebAddress.hpp"
#include "game/app/models/rowValue.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace vorpido {
namespace {

constexpr double kLargestReward = 1e9; // far above any real offer; keeps the products finite

bool isWholePositive(const Record& record, const std::string& column) {
    const auto found = record.find(column);
    if (found == record.end() || !found->is_number()) return false;
    const double value = found->get<double>();
    return std::isfinite(value) && value >= 1 && value <= 2147483647 && std::floor(value) == value;
}

bool isRewardNumber(const Record& record, const std::string& column) {
    const auto found = record.find(column);
    if (found == record.end() || !found->is_number()) return false;
    const double value = found->get<double>();
    return std::isfinite(value) && value >= 0 && value <= kLargestReward;
}

bool isText(const Record& record, const std::string& column) {
    const auto found = record.find(column);
    return found != record.end() && found->is_string() && !found->get<std::string>().empty();
}

std::string withoutControlCharacters(std::string text) {
    // The unsigned parameter matters: as a signed char, a UTF-8 byte such as 0xC3 would be
    // negative, count as below 0x20 and turn an accented letter into spaces.
    std::replace_if(
        text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }, ' ');
    return text;
}

} // namespace

std::vector<OfferRow> validOffers(const std::vector<Record>& records) {
    std::vector<OfferRow> offers;
    std::set<int> ids;
    std::set<std::string> urls;
    for (const Record& record : records) {
        if (!record.is_object() || !isWholePositive(record, "id") || !isText(record, "name") ||
            !isText(record, "url") || !isRewardNumber(record, "baseReward") || !isRewardNumber(record, "multiplier"))
            continue;
        OfferRow offer{static_cast<int>(numberIn(record, "id")),
                       withoutControlCharacters(textIn(record, "name")),
                       textIn(record, "url"),
                       textIn(record, "imagePath"),
                       numberIn(record, "baseReward"),
                       numberIn(record, "multiplier")};
        // The id is claimed before the link is tested. Of (1, a), (2, a), (2, b) only the first
        // stays: the second repeats the link but has taken id 2, so the third is dropped as well.
        if (!ids.insert(offer.id).second || !urls.insert(offer.url).second) continue;
        offers.push_back(std::move(offer));
    }
    return offers;
}

std::optional<PromotionRow> promotionFrom(const nlohmann::json& ad) {
    if (!ad.is_object()) return std::nullopt;
    for (const char* member : {"iconUrl", "headline", "clickUrl"}) {
        const auto found = ad.find(member);
        if (found == ad.end() || !found->is_string()) return std::nullopt;
    }
    // Reading a missing member of a const json value is undefined, so the loop above must come
    // first. iconFile stays empty until the list names it.
    return PromotionRow{ad["iconUrl"].get<std::string>(),
                        withoutControlCharacters(ad["headline"].get<std::string>()),
                        ad["clickUrl"].get<std::string>(),
                        {}};
}

bool isWebLink(const std::string& url) { return engine::parseWebAddress(url).has_value(); }

} // namespace vorpido
