#pragma once
// The secrets of a native app's OAuth 2.0 sign-in (RFC 8252): a `state` that
// ties the browser's return to the sign-in that sent it, and the PKCE code
// verifier with its S256 challenge (RFC 7636), so a code that anyone else
// hands the game is worth nothing without the verifier that never leaves it.
#include <optional>
#include <string>
#include <string_view>

namespace engine::oauth {

// 32 fresh random bytes as 43 characters of base64url: a state or a code
// verifier. Nothing when the system has no randomness to give.
std::optional<std::string> freshSecret();

// BASE64URL(SHA-256(verifier)), without padding.
std::string s256Challenge(std::string_view verifier);

} // namespace engine::oauth
