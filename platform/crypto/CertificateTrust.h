#pragma once
// Evaluation of a certificate chain against the anchors the HTTP client
// trusts: the system store and the file of the setting "net.extra_ca_file".
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/Certificate.h"

namespace platform {

class CertificateTrust {
public:
    // The chain in order, leaf first. Signatures, validity at the clock's now
    // and a path to a trusted anchor are checked; with a host, the leaf must
    // also name it (a DNS name, or an IP address written as text). The leaf on
    // success, else an error saying why the chain is not trusted.
    static CryptoResult<Certificate> evaluate(const std::vector<Certificate>& chain,
                                              const std::optional<std::string>& host = std::nullopt);
};

}  // namespace platform
