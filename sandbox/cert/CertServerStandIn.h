#pragma once
// The certificate server of the security component, on loopback: HTTPS with a
// certificate of its own fixed authority (the one the client pins), one XML
// envelope per request, checked as the real server checks it (headers, the
// keyed hash "hashCode", the envelope and the message body), answered with a
// result code header and an XML body (SekvoSDK/Reply/SekvoReplySchema.h). "CertOpr" issues a user certificate for
// the public key it carries, signed by the authority.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include "platform/foundation/Bytes.h"
#include "sandbox/StandInServer.h"

namespace sandbox::cert {

struct Behaviour {
    std::string resultCode = "0";   // the response header; anything but "0" is a refusal
    std::string bizCode = "0";      // the body's business code
    int httpStatus = 200;           // 500 with "0"/"0" is still a failure for the client
    bool certContentWithoutDollar = false;  // certContent holds the identifier only
    std::chrono::system_clock::duration validity = std::chrono::hours(24 * 365);
    std::chrono::system_clock::duration backdate = std::chrono::hours(1);
    std::string expectedToken;      // empty: any non-empty token
};

struct CertRequest {
    std::string messageName, token, transactionID, version, processTime;
    std::string oprCode, imei, imsi, appid, misdn, dynamicCode, publicKey;
    std::string issuedCertID;
    platform::Bytes issuedCertificate;  // DER, for an enrolment
};

class CertServerStandIn : public StandInServer {
public:
    ~CertServerStandIn() override { stop(); }
    static constexpr const char* kPath = "/sekvo/certificate";
    // The same service under the address the wallet is configured with.
    static constexpr const char* kServicePath = "/scsweb/services/scs.action";

    // Serves the fixed authority's loopback certificate unless `options` names another.
    CertServerStandIn();
    explicit CertServerStandIn(Options options);

    std::string endpoint() const { return url(kPath); }
    void setBehaviour(Behaviour behaviour);
    Behaviour behaviour() const;
    // The requests that passed the checks, oldest first.
    std::vector<CertRequest> certRequests() const;
    // How many were refused for a bad hash, header or envelope.
    std::size_t rejectedCount() const;
    // The latest enrolment of a user (misdn) by any certificate stand-in of
    // this process: servers that check what a user signs look it up here.
    static std::optional<CertRequest> enrolmentOf(const std::string& misdn);

    // The fixed authority's certificate (DER), as the client pins it.
    static platform::Bytes authorityCertificateDer();
    // A TLS certificate from the fixed authority for these names.
    static Certificate loopbackCertificate(const std::vector<std::string>& dnsNames = {"localhost"},
                                           const std::vector<std::string>& ipAddresses = {"127.0.0.1"});
    // A user certificate from the fixed authority (DER) for a PKCS#1 RSA public key.
    static std::optional<platform::Bytes> issueUserCertificate(const platform::Bytes& pkcs1PublicKey,
                                                               const std::string& commonName,
                                                               std::chrono::system_clock::time_point notBefore,
                                                               std::chrono::system_clock::time_point notAfter);
    // The server's RSA key (owned by the caller); its public half is the client's server key.
    static EVP_PKEY* serverKey();
    // The text form of the keyed hash the client sends: "100001#" and hex pairs.
    static std::string expectedHashCode(const std::string& envelope, const std::string& key);

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    void refuse(httplib::Response& response, const std::string& code);

    mutable std::mutex mutex_;
    Behaviour behaviour_;
    std::vector<CertRequest> accepted_;
    std::size_t rejected_ = 0;
    unsigned serial_ = 0;
};

}  // namespace sandbox::cert
