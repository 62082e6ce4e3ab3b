/*
 * Percent-encodes text byte by byte for URL queries.
 */
#include "engine/services/HttpService.hpp"

namespace engine {

std::string HttpService::escape(const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size() * 3);
    // Unsigned, so bytes from 0x80 up index `hex` correctly: UTF-8 "é" becomes "%c3%a9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 0xF];
        }
    }
    return escaped;
}

} // namespace engine
