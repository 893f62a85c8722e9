#include "platform/crypto/Certificate.h"

#include <ctime>

#include "platform/crypto/Hex.h"
#include "platform/crypto/OpenSsl.h"
#include "platform/crypto/Pem.h"

namespace platform {
namespace {

std::string nameText(const X509_NAME* name) {
    ossl::Bio bio(BIO_new(BIO_s_mem()));
    if (!bio) return {};
    // RFC 2253, but with UTF-8 kept as it is rather than escaped byte by byte.
    X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio.get(), &data);
    return length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

Certificate::TimePoint timeOf(const ASN1_TIME* time) {
    std::tm tm{};
    if (!time || ASN1_TIME_to_tm(time, &tm) != 1) return {};
    return std::chrono::system_clock::from_time_t(::timegm(&tm));
}

}  // namespace

CryptoResult<Certificate> Certificate::fromDer(ByteView der) {
    const unsigned char* p = der.data();
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!cert) return ossl::failure(CryptoErrorCode::BadEncoding, "not a DER X.509 certificate");
    std::shared_ptr<X509> owned(cert, X509_free);
    if (p != der.data() + der.size())
        return cryptoError(CryptoErrorCode::BadEncoding, "bytes after the end of the DER certificate");
    return Certificate(std::move(owned), Bytes(der.begin(), der.end()));
}

CryptoResult<Certificate> Certificate::fromPem(std::string_view pem) {
    auto block = Pem::find(pem, {"CERTIFICATE"});
    if (!block) return block.error();
    return fromDer(block->der);
}

std::string Certificate::subject() const { return nameText(X509_get_subject_name(cert_.get())); }

std::string Certificate::issuer() const { return nameText(X509_get_issuer_name(cert_.get())); }

std::optional<std::string> Certificate::subjectCommonName() const {
    const X509_NAME* name = X509_get_subject_name(cert_.get());
    int index = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (index < 0) return std::nullopt;
    const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
    unsigned char* utf8 = nullptr;
    int length = ASN1_STRING_to_UTF8(&utf8, value);
    if (length < 0) return std::nullopt;
    std::string text(reinterpret_cast<char*>(utf8), static_cast<std::size_t>(length));
    OPENSSL_free(utf8);
    return text;
}

Bytes Certificate::serialNumber() const {
    ossl::Bignum bn(ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert_.get()), nullptr));
    Bytes out = ossl::bignumBytes(bn.get());
    if (bn && out.empty()) out.push_back(0);  // serial 0 still has one digit pair
    return out;
}

std::string Certificate::serialNumberHex() const { return Hex::encode(serialNumber(), Hex::Case::Upper); }

Certificate::TimePoint Certificate::notBefore() const { return timeOf(X509_get0_notBefore(cert_.get())); }

Certificate::TimePoint Certificate::notAfter() const { return timeOf(X509_get0_notAfter(cert_.get())); }

Bytes Certificate::publicKeyDer() const {
    X509_PUBKEY* key = X509_get_X509_PUBKEY(cert_.get());
    return ossl::encodeDer([&](unsigned char** p) { return i2d_X509_PUBKEY(key, p); });
}

CryptoResult<RsaKey> Certificate::publicKey() const {
    EVP_PKEY* key = X509_get0_pubkey(cert_.get());
    if (!key) return ossl::failure(CryptoErrorCode::BadKey, "the certificate's public key cannot be read");
    return RsaKey::fromNative(key);
}

std::string Certificate::pem() const { return Pem::encode("CERTIFICATE", der_); }

}  // namespace platform
