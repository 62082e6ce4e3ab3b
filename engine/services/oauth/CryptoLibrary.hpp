#pragma once
// libcrypto, loaded the first time a sign-in or a signed request needs its
// randomness or digests. Most sessions need neither, and linking it in would
// make every start bind its thousands of symbols.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace engine::oauth {

struct CryptoLibrary {
    decltype(&RAND_bytes) rand_bytes = nullptr;
    decltype(&SHA256) sha256 = nullptr;
    decltype(&HMAC) hmac = nullptr;
    decltype(&EVP_sha1) evp_sha1 = nullptr;
};

// The library, loaded on the first call and kept to the end of the process;
// null when it cannot be loaded (the reason goes to stderr once).
const CryptoLibrary* loadCrypto();

} // namespace engine::oauth
