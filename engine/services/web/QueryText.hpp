#pragma once
// Query strings and form bodies: key=value pairs joined by '&', percent-encoded.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// Keys and values escaped as HttpService::escape does.
std::string encodeQuery(const QueryPairs& pairs);

// Decodes `query` (without the '?'); '+' is a space. nullopt when a '%' is
// not followed by two hex digits. Empty pieces between '&'s are skipped.
std::optional<QueryPairs> decodeQuery(std::string_view query);

// The value of the first pair named `key`, if any.
std::optional<std::string> queryValue(const QueryPairs& pairs, std::string_view key);

} // namespace engine
