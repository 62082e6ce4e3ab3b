#include "engine/core/OutsideJson.hpp"

namespace engine {

std::optional<nlohmann::json> parseOutsideJson(std::string_view text) {
    bool tooDeep = false;
    // The parser itself keeps no recursion, but everything that later walks
    // the value does; deeper elements are dropped as they come.
    const nlohmann::json::parser_callback_t limit = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                               nlohmann::json&) {
        if (depth <= kJsonNestingLimit) return true;
        tooDeep = true;
        return false;
    };
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), limit, false);
    if (tooDeep || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
