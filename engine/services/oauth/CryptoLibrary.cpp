#include "engine/services/oauth/CryptoLibrary.hpp"

#include "engine/services/desktop/SharedLibrary.hpp"

namespace engine::oauth {

const CryptoLibrary* loadCrypto() {
    // The soname of the headers' OpenSSL.
    return bindOnce<CryptoLibrary>("libcrypto.so.3", [](SharedLibrary& library, CryptoLibrary& f) {
        return library.bind("RAND_bytes", f.rand_bytes) && library.bind("SHA256", f.sha256) &&
               library.bind("HMAC", f.hmac) && library.bind("EVP_sha1", f.evp_sha1);
    });
}

} // namespace engine::oauth
