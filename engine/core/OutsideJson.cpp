#include "engine/core/OutsideJson.hpp"

namespace engine {

namespace {

// True when no bracket outside a string opens more than the limit deep. One
// pass with no memory of its own: the parser would keep a stack entry for
// every level, a megabyte of brackets costing many megabytes.
bool nestsWithinLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonNestingLimit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

std::optional<nlohmann::json> parseOutsideJson(std::string_view text) {
    // Everything that later copies, prints or compares the value recurses.
    if (!nestsWithinLimit(text)) return std::nullopt;
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
