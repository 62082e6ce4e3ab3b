#include "engine/services/oauth/CryptoLibrary.hpp"

#include "engine/services/desktop/SharedLibrary.hpp"

#include <iostream>

namespace engine::oauth {
namespace {

struct Loaded {
    SharedLibrary library{"libcrypto.so.3"}; // the soname of the headers' OpenSSL
    CryptoLibrary functions;
    bool ok = false;

    Loaded() {
        CryptoLibrary& f = functions;
        ok = library.bind("RAND_bytes", f.rand_bytes) && library.bind("SHA256", f.sha256) &&
             library.bind("HMAC", f.hmac) && library.bind("EVP_sha1", f.evp_sha1);
        if (!ok) std::cerr << library.error() << '\n';
    }
};

} // namespace

const CryptoLibrary* loadCrypto() {
    static const Loaded crypto;
    return crypto.ok ? &crypto.functions : nullptr;
}

} // namespace engine::oauth
