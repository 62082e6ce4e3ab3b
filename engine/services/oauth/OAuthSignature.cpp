#include "engine/services/oauth/OAuthSignature.hpp"

#include "engine/services/oauth/CryptoLibrary.hpp"

#include <algorithm>
#include <cctype>

namespace engine::oauth {
namespace {

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

std::string base64(const unsigned char* data, std::size_t length) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve(4 * ((length + 2) / 3));
    for (std::size_t at = 0; at < length; at += 3) {
        const std::size_t left = length - at;
        const unsigned long group = static_cast<unsigned long>(data[at]) << 16 |
                                    (left > 1 ? static_cast<unsigned long>(data[at + 1]) << 8 : 0) |
                                    (left > 2 ? data[at + 2] : 0);
        encoded += alphabet[(group >> 18) & 63];
        encoded += alphabet[(group >> 12) & 63];
        encoded += left > 1 ? alphabet[(group >> 6) & 63] : '=';
        encoded += left > 2 ? alphabet[group & 63] : '=';
    }
    return encoded;
}

std::string percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

std::string baseStringUri(std::string_view url) {
    const auto schemeEnd = url.find("://");
    const std::string scheme = lowered(url.substr(0, schemeEnd == std::string_view::npos ? 0 : schemeEnd));
    std::string_view rest = schemeEnd == std::string_view::npos ? url : url.substr(schemeEnd + 3);
    rest = rest.substr(0, std::min(rest.find_first_of("?#"), rest.size()));
    const auto pathStart = std::min(rest.find('/'), rest.size());
    std::string authority = lowered(rest.substr(0, pathStart));
    const std::string_view path = rest.substr(pathStart);

    const auto colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || (scheme == "http" && port == "80") || (scheme == "https" && port == "443"))
            authority.erase(colon);
    }
    return scheme + "://" + authority + (path.empty() ? std::string("/") : std::string(path));
}

std::string normalisedParameters(const Params& params) {
    Params encoded;
    encoded.reserve(params.size());
    for (const auto& [name, value] : params) encoded.emplace_back(percentEncode(name), percentEncode(value));
    // Sorting must follow encoding, because escapes change the order: the raw byte 0xC3 sorts
    // after 'a', but "%C3" sorts before it.
    std::sort(encoded.begin(), encoded.end());
    std::string joined;
    for (const auto& [name, value] : encoded) {
        if (!joined.empty()) joined += '&';
        joined += name + '=' + value;
    }
    return joined;
}

std::string signatureBaseString(std::string_view method, std::string_view url, const Params& params) {
    std::string upperMethod(method);
    std::transform(upperMethod.begin(), upperMethod.end(), upperMethod.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The parameters are encoded a second time here: a space is already "%20" and becomes "%2520",
    // and the '&' between pairs becomes "%26".
    return upperMethod + '&' + percentEncode(baseStringUri(url)) + '&' + percentEncode(normalisedParameters(params));
}

std::string hmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret) {
    const CryptoLibrary* crypto = loadCrypto();
    if (!crypto) return {};
    const std::string key = percentEncode(consumerSecret) + '&' + percentEncode(tokenSecret);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    crypto->hmac(crypto->evp_sha1(), key.data(), static_cast<int>(key.size()),
                 reinterpret_cast<const unsigned char*>(baseString.data()), baseString.size(), digest, &length);
    return base64(digest, length);
}

} // namespace engine::oauth
