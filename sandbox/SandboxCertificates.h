#pragma once
// The kit's own authority and the certificate every loopback stand-in serves
// (localhost and 127.0.0.1), made once per process. The authority's
// certificate is written to "ca.pem" in the folder of the setting
// "sandbox.ca_dir" (empty: <sandbox root>/sandbox-ca) for clients to trust.
#include <filesystem>

#include "sandbox/CertificateAuthority.h"

namespace sandbox {

class SandboxCertificates {
public:
    static SandboxCertificates& shared();

    const CertificateAuthority& authority() const { return authority_; }
    const Certificate& loopbackServer() const { return server_; }
    const std::filesystem::path& caFile() const { return caFile_; }

private:
    SandboxCertificates();

    CertificateAuthority authority_;
    Certificate server_;
    std::filesystem::path caFile_;
};

}  // namespace sandbox
