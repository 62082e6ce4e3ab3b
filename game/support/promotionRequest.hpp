#pragma once
// The promotions web service's one request: a GET of one text promotion with
// ten query parameters, and the promotion read back from its answer.
#include "engine/services/HttpService.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vorpido {

struct PromotionQuery {
    std::string appId; // the access token: a secret, never traced
    std::string bundleId;
    std::string country;
    bool ios = false;
    std::string advertisingId; // sent on iOS only
    double screenWidth = 0, screenHeight = 0;
};

// GET `serviceBase` + "/api/partner/v1/promotions/text?" + the parameters,
// each value escaped.
engine::HttpRequest promotionRequest(const std::string& serviceBase, const PromotionQuery& query);

// The answer's `ad`, when the status is 200 and the body a JSON object whose
// `ad` is an object with the texts iconUrl, headline and clickUrl; else none.
std::optional<nlohmann::json> promotionFromAnswer(const engine::HttpResponse& answer);

} // namespace vorpido
