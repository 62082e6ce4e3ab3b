#pragma once
// JSON that comes from outside the program (files beside the save, answers,
// hand-edited rows): parsed with a nesting limit, so a hostile document can
// neither exhaust the stack nor be kept, and written with invalid UTF-8
// replaced instead of throwing.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr int kJsonNestingLimit = 64;

// Nothing when `text` is not JSON or nests deeper than the limit.
std::optional<nlohmann::json> parseOutsideJson(std::string_view text);

// The compact text of `value`; bytes that are not UTF-8 become U+FFFD.
std::string jsonText(const nlohmann::json& value);

} // namespace engine
