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

    // For a new process of the sandbox in this one's place: writes the
    // authority, key too, to a file of the CA folder (owner-only), which the
    // next process's shared() takes up, and removes, when the environment
    // variable of kHandOver names it; clients then go on trusting it.
    static constexpr const char* kHandOver = "PELIX_SANDBOX_CA_HANDOVER";
    std::filesystem::path handOver() const;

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
