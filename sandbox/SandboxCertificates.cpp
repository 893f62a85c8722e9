#include "sandbox/SandboxCertificates.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"

namespace sandbox {

SandboxCertificates& SandboxCertificates::shared() {
    static SandboxCertificates certificates;
    return certificates;
}

namespace {

std::filesystem::path sandboxCaFolder() {
    std::string dir = platform::Settings::shared().string("sandbox.ca_dir");
    return dir.empty() ? platform::Files::sandboxRoot() / "sandbox-ca" : std::filesystem::path(dir);
}

// The authority an earlier process of the sandbox handed over, or a new one.
CertificateAuthority authorityOfThisSandbox() {
    if (const char* file = std::getenv(SandboxCertificates::kHandOver); file && *file) {
        const auto pem = platform::Files::readText(file);
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        ::unsetenv(SandboxCertificates::kHandOver);
        if (auto kept = pem ? Certificate::fromPem(*pem) : std::nullopt) return CertificateAuthority(std::move(*kept));
    }
    return CertificateAuthority("Pelix sandbox test CA");
}

}  // namespace

std::filesystem::path SandboxCertificates::handOver() const {
    const auto file = caFile_.parent_path() / "ca-handover.pem";
    const auto& ca = authority_.certificate();
    if (!platform::Files::writeAtomically(file, std::string_view(ca.certificatePem() + ca.privateKeyPem())))
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

SandboxCertificates::SandboxCertificates()
    : authority_(authorityOfThisSandbox()),
      server_(authority_.issueServerCertificate({"localhost"}, {"127.0.0.1"})) {
    caFile_ = sandboxCaFolder() / "ca.pem";
    authority_.certificate().writeCertificate(caFile_);
    server_.writeCertificate(caFile_.parent_path() / "server.pem");
}

}  // namespace sandbox
