#pragma once
// OAuth 1.0a request signing (RFC 5849) with HMAC-SHA1: the percent-encoding,
// the signature base string and the signature itself. Pure functions, so the
// published worked examples can be checked byte for byte.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::oauth {

// Decoded name-value pairs: query, form body or protocol parameters.
using Params = std::vector<std::pair<std::string, std::string>>;

// Every byte but ALPHA, DIGIT, '-', '.', '_' and '~' becomes '%' and two
// upper-case hex digits.
std::string percentEncode(std::string_view text);

// Scheme and host in lower case, the port only when it is not the scheme's
// default, the path ("/" when empty); query and fragment dropped.
std::string baseStringUri(std::string_view url);

// Names and values encoded, sorted by name then value, joined as
// name=value&name=value.
std::string normalisedParameters(const Params& params);

// METHOD&encoded base URI&encoded normalised parameters. `params` holds the
// query, the form body and the protocol parameters, without the realm and
// the signature.
std::string signatureBaseString(std::string_view method, std::string_view url, const Params& params);

// Standard base64 with padding.
std::string base64(const unsigned char* data, std::size_t length);

// Base64 of HMAC-SHA1 over the base string, keyed by the encoded consumer
// secret, '&' and the encoded token secret (empty before a token exists).
std::string hmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret);

} // namespace engine::oauth
