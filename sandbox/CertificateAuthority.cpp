#include "sandbox/CertificateAuthority.h"

#include <memory>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include "platform/foundation/Files.h"

namespace sandbox {
namespace {

[[noreturn]] void fail(const std::string& what) {
    char buffer[256] = {};
    ERR_error_string_n(ERR_get_error(), buffer, sizeof buffer);
    throw std::runtime_error(what + ": " + buffer);
}

EVP_PKEY* newKey(CertificateAuthority::KeyKind kind = CertificateAuthority::KeyKind::P256) {
    EVP_PKEY* key = kind == CertificateAuthority::KeyKind::Rsa2048 ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
    if (!key) fail("key generation");
    return key;
}

std::string readBio(BIO* bio) {
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return out;
}

// A certificate for `key` named `commonName`, not yet signed or extended.
X509* newCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer) {
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Pelix sandbox"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

}  // namespace

Certificate::Certificate(X509* certificate, EVP_PKEY* key) : cert_(certificate), key_(key) {}

Certificate::Certificate(const Certificate& other) : cert_(other.cert_), key_(other.key_) {
    X509_up_ref(cert_);
    EVP_PKEY_up_ref(key_);
}

Certificate& Certificate::operator=(const Certificate& other) {
    if (this == &other) return *this;
    X509_up_ref(other.cert_);
    EVP_PKEY_up_ref(other.key_);
    X509_free(cert_);
    EVP_PKEY_free(key_);
    cert_ = other.cert_;
    key_ = other.key_;
    return *this;
}

Certificate::~Certificate() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
}

std::string Certificate::certificatePem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert_);
    return readBio(bio);
}

std::string Certificate::privateKeyPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key_, nullptr, nullptr, 0, nullptr, nullptr);
    return readBio(bio);
}

std::optional<Certificate> Certificate::fromPem(const std::string& pem) {
    auto read = [&](auto reader) {
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        auto* got = bio ? reader(bio, nullptr, nullptr, nullptr) : nullptr;
        BIO_free(bio);
        return got;
    };
    X509* cert = read(PEM_read_bio_X509);
    EVP_PKEY* key = read(PEM_read_bio_PrivateKey);
    ERR_clear_error();
    if (!cert || !key || X509_check_private_key(cert, key) != 1) {
        X509_free(cert);
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    return Certificate(cert, key);
}

void Certificate::writeCertificate(const std::filesystem::path& file) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!platform::Files::writeAtomically(file, std::string_view(certificatePem())))
        throw std::runtime_error("cannot write " + file.string());
}

void addCertificateExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) fail("certificate extension " + value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertificateAuthority::CertificateAuthority(const std::string& commonName)
    : ca_([&] {
          EVP_PKEY* key = newKey();
          X509* cert = newCertificate(key, commonName, nullptr);
          addCertificateExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
          addCertificateExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
          addCertificateExtension(cert, cert, NID_subject_key_identifier, "hash");
          if (!X509_sign(cert, key, EVP_sha256())) fail("signing the CA certificate");
          return Certificate(cert, key);
      }()) {}

Certificate CertificateAuthority::issueServerCertificate(const std::vector<std::string>& dnsNames,
                                                         const std::vector<std::string>& ipAddresses,
                                                         KeyKind kind) const {
    // The certificate takes a reference of its own; this one goes when
    // issuing is refused too.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(newKey(kind), &EVP_PKEY_free);
    return issueServerCertificate(dnsNames, ipAddresses, key.get());
}

Certificate CertificateAuthority::issueServerCertificate(const std::vector<std::string>& dnsNames,
                                                         const std::vector<std::string>& ipAddresses,
                                                         EVP_PKEY* key) const {
    EVP_PKEY_up_ref(key);
    std::string commonName = !dnsNames.empty() ? dnsNames.front() : (!ipAddresses.empty() ? ipAddresses.front() : "server");
    X509* cert = newCertificate(key, commonName, ca_.x509());
    std::string altNames;
    for (const auto& dns : dnsNames) altNames += (altNames.empty() ? "" : ",") + ("DNS:" + dns);
    for (const auto& ip : ipAddresses) altNames += (altNames.empty() ? "" : ",") + ("IP:" + ip);
    try {
        addCertificateExtension(cert, ca_.x509(), NID_basic_constraints, "critical,CA:FALSE");
        addCertificateExtension(cert, ca_.x509(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addCertificateExtension(cert, ca_.x509(), NID_ext_key_usage, "serverAuth");
        addCertificateExtension(cert, ca_.x509(), NID_subject_key_identifier, "hash");
        addCertificateExtension(cert, ca_.x509(), NID_authority_key_identifier, "keyid");
        if (!altNames.empty()) addCertificateExtension(cert, ca_.x509(), NID_subject_alt_name, altNames);
        if (!X509_sign(cert, ca_.key(), EVP_sha256())) fail("signing a server certificate");
    } catch (...) {
        X509_free(cert);
        EVP_PKEY_free(key);
        throw;
    }
    return Certificate(cert, key);
}

}  // namespace sandbox
