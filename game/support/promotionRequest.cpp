#include "game/support/promotionRequest.hpp"

#include "engine/core/OutsideJson.hpp"
#include "game/support/format.hpp"

#include <utility>
#include <vector>

namespace vorpido {
namespace {

constexpr const char* kPath = "/api/partner/v1/promotions/text";
constexpr std::size_t kLargestAnswer = 1 << 20;

bool hasText(const nlohmann::json& ad, const char* member) { return ad.contains(member) && ad[member].is_string(); }

} // namespace

engine::HttpRequest promotionRequest(const std::string& serviceBase, const PromotionQuery& query) {
    const std::vector<std::pair<std::string, std::string>> parameters{
        {"appId", query.appId},
        {"bundleId", query.bundleId},
        {"size", "100x100"},
        {"country", query.country},
        {"os", query.ios ? "ios" : "android"},
        {"device", ""},
        {"appleIdFa", query.ios ? query.advertisingId : ""},
        {"androidId", ""},
        {"screenWidth", format::numberText(query.screenWidth)},
        {"screenHeight", format::numberText(query.screenHeight)},
        {"partner", "partner5"},
    };
    std::string text;
    for (const auto& [key, value] : parameters) {
        if (!text.empty()) text += '&';
        text += key + '=' + engine::HttpService::escape(value);
    }
    engine::HttpRequest request;
    request.url = serviceBase + kPath + '?' + text;
    request.secretParams = {"appId"};
    return request;
}

std::optional<nlohmann::json> promotionFromAnswer(const engine::HttpResponse& answer) {
    if (answer.isError || answer.status != 200 || answer.body.size() > kLargestAnswer) return std::nullopt;
    const auto body = engine::parseOutsideJson(answer.body);
    if (!body || !body->is_object() || !body->contains("ad")) return std::nullopt;
    const nlohmann::json& ad = (*body)["ad"];
    if (!ad.is_object() || !hasText(ad, "iconUrl") || !hasText(ad, "headline") || !hasText(ad, "clickUrl"))
        return std::nullopt;
    return ad;
}

} // namespace vorpido
