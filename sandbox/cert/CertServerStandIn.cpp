#include "sandbox/cert/CertServerStandIn.h"

#include <atomic>
#include <functional>
#include <map>
#include <regex>

#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "SekvoSDK/Reply/SekvoReplySchema.h"
#include "platform/foundation/Settings.h"
#include "sandbox/CertificateAuthority.h"
#include "sandbox/Markup.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/cert/CertServerFixtures.h"
#include "sandbox/cert/PeerCodec.h"

namespace sandbox::cert {
namespace {

using peer::base64;
using peer::unbase64;

// A reply field of the certificate server's schema, as XML.
std::string element(platform::reply::Element field, const std::string& inner) {
    return std::string("<") + field.name + ">" + inner + "</" + field.name + ">";
}
std::string element(platform::reply::TextChild field, const std::string& text) {
    return element(platform::reply::Element{field.name}, escapedMarkup(text));
}

platform::Bytes derOf(X509* cert) {
    unsigned char* der = nullptr;
    int len = i2d_X509(cert, &der);
    platform::Bytes out(der, der + std::max(len, 0));
    OPENSSL_free(der);
    return out;
}

EVP_PKEY* authorityKey() {
    BIO* bio = BIO_new_mem_buf(kAuthorityKeyPem, -1);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

X509* authorityCertificate() {
    BIO* bio = BIO_new_mem_buf(kAuthorityCertificatePem, -1);
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return cert;
}

// A certificate signed by the fixed authority; nullptr on failure.
X509* sign(EVP_PKEY* subjectKey, const std::string& commonName, std::chrono::system_clock::time_point notBefore,
           std::chrono::system_clock::time_point notAfter, long serial,
           const std::function<void(X509*, X509*)>& extensions) {
    X509* issuer = authorityCertificate();
    EVP_PKEY* issuerKey = authorityKey();
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509_set_issuer_name(cert, X509_get_subject_name(issuer));
    ASN1_TIME_set(X509_getm_notBefore(cert), std::chrono::system_clock::to_time_t(notBefore));
    ASN1_TIME_set(X509_getm_notAfter(cert), std::chrono::system_clock::to_time_t(notAfter));
    X509_set_pubkey(cert, subjectKey);
    try {
        extensions(cert, issuer);
    } catch (...) {
        X509_free(cert);
        X509_free(issuer);
        EVP_PKEY_free(issuerKey);
        throw;
    }
    bool ok = X509_sign(cert, issuerKey, EVP_sha256()) > 0;
    X509_free(issuer);
    EVP_PKEY_free(issuerKey);
    if (!ok) {
        X509_free(cert);
        ERR_clear_error();
        return nullptr;
    }
    return cert;
}

}  // namespace

CertServerStandIn::CertServerStandIn() : CertServerStandIn([] {
    Options o;
    o.certificate = loopbackCertificate();
    return o;
}()) {}

CertServerStandIn::CertServerStandIn(Options options) : StandInServer(std::move(options)) {
    for (const char* path : {kPath, kServicePath})
        route("POST", path, [this](const httplib::Request& request, httplib::Response& response) {
            handle(request, response);
        });
}

void CertServerStandIn::setBehaviour(Behaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = std::move(behaviour);
}

Behaviour CertServerStandIn::behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

std::vector<CertRequest> CertServerStandIn::certRequests() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

std::size_t CertServerStandIn::rejectedCount() const {
    std::lock_guard lock(mutex_);
    return rejected_;
}

namespace {
std::mutex& enrolmentsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, CertRequest>& enrolments() {
    static std::map<std::string, CertRequest> byUser;
    return byUser;
}
}  // namespace

std::optional<CertRequest> CertServerStandIn::enrolmentOf(const std::string& misdn) {
    std::lock_guard lock(enrolmentsMutex());
    auto it = enrolments().find(misdn);
    if (it == enrolments().end()) return std::nullopt;
    return it->second;
}

platform::Bytes CertServerStandIn::authorityCertificateDer() {
    X509* cert = authorityCertificate();
    platform::Bytes out = derOf(cert);
    X509_free(cert);
    return out;
}

Certificate CertServerStandIn::loopbackCertificate(const std::vector<std::string>& dnsNames,
                                                   const std::vector<std::string>& ipAddresses) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    std::string san;
    for (const auto& d : dnsNames) san += (san.empty() ? "DNS:" : ",DNS:") + d;
    for (const auto& ip : ipAddresses) san += (san.empty() ? "IP:" : ",IP:") + ip;
    auto now = std::chrono::system_clock::now();
    X509* cert = nullptr;
    try {
        cert = sign(key, dnsNames.empty() ? "loopback" : dnsNames.front(), now - std::chrono::hours(24),
                    now + std::chrono::hours(24 * 30), static_cast<long>(now.time_since_epoch().count() & 0x7FFFFFFF),
                    [&](X509* c, X509* issuer) {
                        if (!san.empty()) addCertificateExtension(c, issuer, NID_subject_alt_name, san);
                        addCertificateExtension(c, issuer, NID_basic_constraints, "critical,CA:FALSE");
                        addCertificateExtension(c, issuer, NID_ext_key_usage, "serverAuth");
                    });
    } catch (...) {
        EVP_PKEY_free(key);
        throw;
    }
    return Certificate(cert, key);
}

std::optional<platform::Bytes> CertServerStandIn::issueUserCertificate(const platform::Bytes& pkcs1PublicKey,
                                                                       const std::string& commonName,
                                                                       std::chrono::system_clock::time_point notBefore,
                                                                       std::chrono::system_clock::time_point notAfter) {
    EVP_PKEY* key = nullptr;
    OSSL_DECODER_CTX* dctx = OSSL_DECODER_CTX_new_for_pkey(&key, "DER", "type-specific", "RSA",
                                                           EVP_PKEY_PUBLIC_KEY, nullptr, nullptr);
    const unsigned char* p = pkcs1PublicKey.data();
    std::size_t len = pkcs1PublicKey.size();
    bool parsed = dctx && OSSL_DECODER_from_data(dctx, &p, &len) && len == 0;
    OSSL_DECODER_CTX_free(dctx);
    if (!parsed) {
        EVP_PKEY_free(key);
        ERR_clear_error();
        return std::nullopt;
    }
    static std::atomic<long> serial{1000};
    X509* cert = sign(key, commonName, notBefore, notAfter, ++serial, [](X509* c, X509* issuer) {
        addCertificateExtension(c, issuer, NID_basic_constraints, "critical,CA:FALSE");
        addCertificateExtension(c, issuer, NID_key_usage, "critical,digitalSignature");
    });
    EVP_PKEY_free(key);
    if (!cert) return std::nullopt;
    platform::Bytes out = derOf(cert);
    X509_free(cert);
    return out;
}

EVP_PKEY* CertServerStandIn::serverKey() {
    auto der = unbase64(kServerKeyPkcs1Base64);
    if (!der) return nullptr;
    const unsigned char* p = der->data();
    return d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &p, static_cast<long>(der->size()));
}

std::string CertServerStandIn::expectedHashCode(const std::string& envelope, const std::string& key) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned macLength = 0;
    HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(envelope.data()),
         envelope.size(), mac, &macLength);
    std::string text = base64(mac, macLength);
    std::string out = "100001#";
    char pair[4];
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(text[i]));
        if (i) out += ' ';
        out += pair;
    }
    return out;
}

void CertServerStandIn::refuse(httplib::Response& response, const std::string& code) {
    {
        std::lock_guard lock(mutex_);
        ++rejected_;
    }
    response.status = 200;
    response.set_header(sekvoreply::resultCode.name, code);
    response.set_content("", "text/xml");
}

void CertServerStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    Behaviour b = behaviour();
    auto headers = clientHeaders(request);
    auto header = [&](const std::string& name) {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    };
    // Header and envelope checks, as the server makes them.
    static const std::regex envelope(
        "<\\?xml version=\"1\\.0\" encoding=\"UTF-8\"\\?><request><head><actionCode>0</actionCode>"
        "<transactionID>([0-9]{20})</transactionID><version>([^<]*)</version><processTime>([0-9]{14})</processTime>"
        "</head><body>(.*)</body></request>");
    std::smatch m;
    std::string token = header("token");
    std::string name = header("messageName");
    if (header("Content-Type").rfind("text/xml", 0) != 0 || token.empty() ||
        (!b.expectedToken.empty() && token != b.expectedToken) || (name != "CertOpr" && name != "ApplyPassCode") ||
        header("Content-Length") != std::to_string(request.body.size()) ||
        !std::regex_match(request.body, m, envelope))
        return refuse(response, "10001");
    std::string key = platform::Settings::shared().string("sekvo.hmac_key");
    if (header("hashCode") != expectedHashCode(request.body, key)) return refuse(response, "10002");

    CertRequest r;
    r.messageName = name;
    r.token = token;
    r.transactionID = m[1];
    r.version = m[2];
    r.processTime = m[3];
    std::string body = m[4];
    if (name == "ApplyPassCode") {
        static const std::regex pass("<appID>([^<]*)</appID><misdn>([^<]*)</misdn>");
        std::smatch pm;
        if (!std::regex_match(body, pm, pass)) return refuse(response, "10003");
        r.appid = pm[1];
        r.misdn = pm[2];
    } else {
        static const std::regex opr(
            "<oprCode>(-?[0-9]+)</oprCode><imei>([^<]*)</imei><imsi>([^<]*)</imsi><appid>([^<]*)</appid>"
            "<misdn>([^<]*)</misdn><dynamicCode>([^<]*)</dynamicCode><publicKey>([A-Za-z0-9+/=]*)</publicKey>");
        std::smatch om;
        if (!std::regex_match(body, om, opr)) return refuse(response, "10003");
        r.oprCode = om[1];
        r.imei = om[2];
        r.imsi = om[3];
        r.appid = om[4];
        r.misdn = om[5];
        r.dynamicCode = om[6];
        r.publicKey = om[7];
    }

    std::string certContent;
    if (name == "CertOpr" && b.resultCode == "0" && b.bizCode == "0") {
        auto publicKey = unbase64(r.publicKey);
        auto now = std::chrono::system_clock::now();
        auto der = publicKey ? issueUserCertificate(*publicKey, r.misdn, now - b.backdate, now - b.backdate + b.validity)
                             : std::nullopt;
        if (!der) return refuse(response, "10004");
        {
            std::lock_guard lock(mutex_);
            r.issuedCertID = "SC" + std::to_string(100000 + ++serial_);
        }
        certContent = b.certContentWithoutDollar ? r.issuedCertID : r.issuedCertID + "$" + base64(der->data(), der->size());
        if (!b.certContentWithoutDollar) {
            r.issuedCertificate = *der;
            std::lock_guard lock(enrolmentsMutex());
            enrolments()[r.misdn] = r;
        }
    }
    {
        std::lock_guard lock(mutex_);
        accepted_.push_back(r);
    }
    response.status = b.httpStatus;
    response.set_header(sekvoreply::resultCode.name, b.resultCode);
    if (b.resultCode != "0") return response.set_content("", "text/xml");
    namespace f = sekvoreply;
    response.set_content("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
                             element(f::response, element(f::head, element(f::transactionID, r.transactionID)) +
                                                      element(f::body, element(f::bizCode, b.bizCode) +
                                                                           element(f::bizCodeDesc, b.bizCode == "0"
                                                                                                       ? "success"
                                                                                                       : "refused") +
                                                                           element(f::certContent, certContent))),
                         "text/xml");
}

namespace {
const StandInRegistration registeredCertServerStandIn{"cert", "sandbox.cert_server_port", {
    {"wallet.sekvo_endpoint", "{origin}/scsweb/services/scs.action"}
}, [](int port) {
                                           StandInServer::Options o;
                                           o.port = port;
                                           o.certificate = CertServerStandIn::loopbackCertificate();
                                           return std::make_unique<CertServerStandIn>(std::move(o));
                                       }};
}  // namespace

}  // namespace sandbox::cert
