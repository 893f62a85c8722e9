#pragma once
// X.509 certificates, read from DER or PEM.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <openssl/types.h>

#include "platform/crypto/CryptoResult.h"
#include "platform/crypto/RsaKey.h"

namespace platform {

class Certificate {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The whole input one certificate.
    static CryptoResult<Certificate> fromDer(ByteView der);
    // The first "CERTIFICATE" block.
    static CryptoResult<Certificate> fromPem(std::string_view pem);

    // Names in the one-line form "CN=...,O=...,C=..." (RFC 2253 order, UTF-8).
    std::string subject() const;
    std::string issuer() const;
    std::optional<std::string> subjectCommonName() const;
    // Big-endian bytes of the serial number, and their upper-case hex.
    Bytes serialNumber() const;
    std::string serialNumberHex() const;
    TimePoint notBefore() const;
    TimePoint notAfter() const;
    bool isValidAt(TimePoint when) const { return notBefore() <= when && when <= notAfter(); }

    // SubjectPublicKeyInfo DER of any key type.
    Bytes publicKeyDer() const;
    // An error for keys that are not RSA.
    CryptoResult<RsaKey> publicKey() const;

    // The bytes the certificate was read from.
    const Bytes& der() const { return der_; }
    std::string pem() const;
    X509* native() const { return cert_.get(); }

private:
    Certificate(std::shared_ptr<X509> cert, Bytes der) : cert_(std::move(cert)), der_(std::move(der)) {}

    std::shared_ptr<X509> cert_;
    Bytes der_;
};

}  // namespace platform
