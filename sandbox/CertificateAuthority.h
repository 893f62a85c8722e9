#pragma once
// Test certificates made at run time with OpenSSL: a certificate authority and
// the server certificates it signs. Private keys stay in memory; only
// certificates are written out.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace sandbox {

// A certificate with its private key.
class Certificate {
public:
    Certificate(X509* certificate, EVP_PKEY* key);  // takes both
    Certificate(const Certificate& other);
    Certificate& operator=(const Certificate& other);
    ~Certificate();

    X509* x509() const { return cert_; }
    EVP_PKEY* key() const { return key_; }
    std::string certificatePem() const;
    std::string privateKeyPem() const;
    // Writes the certificate (not the key) as PEM.
    void writeCertificate(const std::filesystem::path& file) const;
    // A certificate and its key from the PEM text of both, as certificatePem()
    // and privateKeyPem() give them; nothing when either cannot be read.
    static std::optional<Certificate> fromPem(const std::string& pem);

private:
    X509* cert_;
    EVP_PKEY* key_;
};

// Adds to `cert` the extension that OpenSSL's configuration text `value` makes
// ("critical,CA:FALSE", "DNS:a,IP:127.0.0.1"), with `issuer` for the key
// identifiers; throws std::runtime_error with OpenSSL's reason when it makes none.
void addCertificateExtension(X509* cert, X509* issuer, int nid, const std::string& value);

class CertificateAuthority {
public:
    // A new P-256 key and a self-signed CA certificate valid for 30 days.
    explicit CertificateAuthority(const std::string& commonName);
    // An authority made before (Certificate::fromPem of its certificate and key).
    explicit CertificateAuthority(Certificate kept) : ca_(std::move(kept)) {}

    const Certificate& certificate() const { return ca_; }

    enum class KeyKind { P256, Rsa2048 };
    // A server certificate for these names (subjectAltName DNS and IP entries).
    Certificate issueServerCertificate(const std::vector<std::string>& dnsNames,
                                       const std::vector<std::string>& ipAddresses,
                                       KeyKind kind = KeyKind::P256) const;
    // The same for a key the caller keeps (the certificate takes a reference).
    Certificate issueServerCertificate(const std::vector<std::string>& dnsNames,
                                       const std::vector<std::string>& ipAddresses, EVP_PKEY* key) const;

private:
    Certificate ca_;
};

}  // namespace sandbox
