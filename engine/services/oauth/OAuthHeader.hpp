#pragma once
// The Authorization header of an OAuth 1.0a request signed with HMAC-SHA1.
// Secrets go into the signature only; the header carries the consumer key,
// the token and the signature, never a secret.
#include "engine/services/oauth/OAuthSignature.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace engine::oauth {

struct Credentials {
    std::string consumerKey, consumerSecret;
    std::string token, tokenSecret; // empty while no token has been issued
};

// What makes each signed request unique.
struct Stamp {
    std::string nonce;
    std::int64_t timestamp = 0; // seconds since the epoch
};

// A nonce of 32 hex digits from the system's secure random source, and the
// given calendar time; nullopt when there is no secure source to draw from.
std::optional<Stamp> freshStamp(std::int64_t calendarSeconds);

struct RequestToSign {
    std::string method;
    std::string url; // without a query: query pairs go into `params`
    Params params;   // decoded query and form-body pairs
};

// oauth_consumer_key, oauth_token (when there is one), oauth_signature_method,
// oauth_timestamp, oauth_nonce, the `extra` protocol pairs (oauth_callback,
// oauth_verifier) and oauth_signature over all of them and the request's own.
Params signedProtocolParameters(const RequestToSign& request, const Credentials& credentials, const Stamp& stamp,
                                const Params& extra = {});

// `OAuth name="value", …` with names and values percent-encoded.
std::string authorizationHeader(const Params& protocolParameters);

} // namespace engine::oauth
