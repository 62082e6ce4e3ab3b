#include "engine/services/oauth/OAuthHeader.hpp"

#include "engine/services/oauth/CryptoLibrary.hpp"

#include <array>

namespace engine::oauth {

std::optional<Stamp> freshStamp(std::int64_t calendarSeconds) {
    const CryptoLibrary* crypto = loadCrypto();
    std::array<unsigned char, 16> bytes{};
    if (!crypto || crypto->rand_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
    static constexpr char hex[] = "0123456789abcdef";
    std::string nonce;
    for (unsigned char byte : bytes) {
        nonce += hex[byte >> 4];
        nonce += hex[byte & 0xF];
    }
    return Stamp{std::move(nonce), calendarSeconds};
}

Params signedProtocolParameters(const RequestToSign& request, const Credentials& credentials, const Stamp& stamp,
                                const Params& extra) {
    Params protocol{{"oauth_consumer_key", credentials.consumerKey}};
    // An empty token is left out of both signature and header, not sent as an empty pair.
    if (!credentials.token.empty()) protocol.emplace_back("oauth_token", credentials.token);
    protocol.emplace_back("oauth_signature_method", "HMAC-SHA1");
    protocol.emplace_back("oauth_timestamp", std::to_string(stamp.timestamp));
    protocol.emplace_back("oauth_nonce", stamp.nonce);
    protocol.insert(protocol.end(), extra.begin(), extra.end());

    // The request's own pairs are signed but not returned, so the caller still has to send them in
    // the query or body.
    Params signedOver = request.params;
    signedOver.insert(signedOver.end(), protocol.begin(), protocol.end());
    const std::string baseString = signatureBaseString(request.method, request.url, signedOver);
    // Added after the base string is built, since the signature cannot cover itself.
    protocol.emplace_back("oauth_signature",
                          hmacSha1Signature(baseString, credentials.consumerSecret, credentials.tokenSecret));
    return protocol;
}

std::string authorizationHeader(const Params& protocolParameters) {
    std::string header = "OAuth ";
    for (const auto& [name, value] : protocolParameters) {
        // "OAuth " is 6 characters long, so only the first pair goes without a comma before it.
        if (header.size() > 6) header += ", ";
        header += percentEncode(name) + "=\"" + percentEncode(value) + '"';
    }
    return header;
}

} // namespace engine::oauth
