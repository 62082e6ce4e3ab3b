#pragma once
// A key and a certificate for 127.0.0.1 signed by themselves, written as PEM
// files, for a local TLS server that no client should trust.
#include <filesystem>

namespace engine::testing {

struct SelfSignedCertificate {
    std::filesystem::path certificateFile, keyFile;
};

SelfSignedCertificate writeSelfSignedCertificate(const std::filesystem::path& directory);

} // namespace engine::testing
