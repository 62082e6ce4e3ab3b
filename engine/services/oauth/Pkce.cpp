#include "engine/services/oauth/Pkce.hpp"

#include "engine/services/oauth/CryptoLibrary.hpp"
#include "engine/services/oauth/OAuthSignature.hpp"

#include <algorithm>
#include <array>

namespace engine::oauth {
namespace {

constexpr std::size_t kRandomBytes = 32;

// Base64 with the URL-safe alphabet and no padding.
std::string base64Url(const unsigned char* data, std::size_t length) {
    std::string text = base64(data, length);
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    text.erase(text.find_last_not_of('=') + 1);
    return text;
}

} // namespace

std::optional<std::string> freshSecret() {
    const CryptoLibrary* crypto = loadCrypto();
    std::array<unsigned char, kRandomBytes> bytes{};
    if (!crypto || crypto->rand_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
    return base64Url(bytes.data(), bytes.size());
}

std::string s256Challenge(std::string_view verifier) {
    const CryptoLibrary* crypto = loadCrypto();
    if (!crypto) return {};
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    crypto->sha256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest.data());
    return base64Url(digest.data(), digest.size());
}

} // namespace engine::oauth
