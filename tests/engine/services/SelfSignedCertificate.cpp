/*
 * Builds an RSA key and an X.509 certificate in memory with OpenSSL, signs the certificate with
 * that same key and saves both as PEM. The OpenSSL objects and the file handles sit in
 * unique_ptrs, so they are freed on the throwing paths too. The signature covers the other fields,
 * which is why signing comes after they are filled in.
 */
#include "SelfSignedCertificate.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace engine::testing {

namespace {

// The callback gets the open file and must return 1 for success, as OpenSSL's PEM writers do. The
// directory has to exist already, because fopen creates just the file.
void writePem(const std::filesystem::path& file, auto write) {
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "w"), std::fclose);
    if (!out || write(out.get()) != 1) throw std::runtime_error("cannot write " + file.string());
}

} // namespace

SelfSignedCertificate writeSelfSignedCertificate(const std::filesystem::path& directory) {
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
    std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
    if (!key || !certificate) throw std::runtime_error("cannot make a key");
    // X.509 counts versions from zero, so 2 means version 3.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Validity starts a minute in the past, so a clock slightly behind still accepts it, and ends
    // an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) throw std::runtime_error("cannot sign");

    SelfSignedCertificate files{directory / "server.crt", directory / "server.key"};
    writePem(files.certificateFile, [&](FILE* out) { return PEM_write_X509(out, certificate.get()); });
    // With no cipher and no passphrase the key is written unencrypted, so a server can load it
    // without a prompt.
    writePem(files.keyFile,
             [&](FILE* out) { return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return files;
}

} // namespace engine::testing
