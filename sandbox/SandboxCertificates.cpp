#include "sandbox/SandboxCertificates.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"

namespace sandbox {

SandboxCertificates& SandboxCertificates::shared() {
    static SandboxCertificates certificates;
    return certificates;
}

SandboxCertificates::SandboxCertificates()
    : authority_("Pelix sandbox test CA"),
      server_(authority_.issueServerCertificate({"localhost"}, {"127.0.0.1"})) {
    std::string dir = platform::Settings::shared().string("sandbox.ca_dir");
    std::filesystem::path folder = dir.empty() ? platform::Files::sandboxRoot() / "sandbox-ca" : std::filesystem::path(dir);
    caFile_ = folder / "ca.pem";
    authority_.certificate().writeCertificate(caFile_);
    server_.writeCertificate(folder / "server.pem");
}

}  // namespace sandbox
