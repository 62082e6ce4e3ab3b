/*
 * Converts between query text and key-value pairs, keeping their order and any duplicate keys.
 * decodeQuery splits at '&', then at the first '=', and hands both halves to percentDecoded; one
 * malformed escape fails the whole query. queryValue searches the pairs from the front.
 */
#include "engine/services/web/QueryText.hpp"

#include "engine/services/HttpService.hpp"

#include <algorithm>

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] != '%') {
            decoded += text[i];
        } else {
            // Both digits must lie within the text, so a closing "%4" fails. "%41" gives 4 * 16 +
            // 1 = 65, the letter 'A'.
            const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
            const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
            if (low < 0) return std::nullopt;
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return decoded;
}

} // namespace

std::string encodeQuery(const QueryPairs& pairs) {
    std::string query;
    for (const auto& [key, value] : pairs) {
        if (!query.empty()) query += '&';
        query += HttpService::escape(key) + '=' + HttpService::escape(value);
    }
    return query;
}

std::optional<QueryPairs> decodeQuery(std::string_view query) {
    QueryPairs pairs;
    while (!query.empty()) {
        // The split comes before decoding, so "%26" in a value becomes '&' without ending the
        // pair.
        const auto end = std::min(query.find('&'), query.size());
        const std::string_view piece = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        if (piece.empty()) continue;
        // Without a '=' the whole piece is the key and the value is empty. "a=b=c" gives the key
        // "a" and the value "b=c".
        const auto equals = std::min(piece.find('='), piece.size());
        auto key = percentDecoded(piece.substr(0, equals));
        auto value = percentDecoded(piece.substr(std::min(equals + 1, piece.size())));
        if (!key || !value) return std::nullopt;
        pairs.emplace_back(std::move(*key), std::move(*value));
    }
    return pairs;
}

std::optional<std::string> queryValue(const QueryPairs& pairs, std::string_view key) {
    const auto found = std::find_if(pairs.begin(), pairs.end(), [key](const auto& pair) { return pair.first == key; });
    if (found == pairs.end()) return std::nullopt;
    return found->second;
}

} // namespace engine
