#pragma once
// The certificate server protocol: one XML envelope POSTed over pinned HTTPS
// with an HMAC header ("hashCode"), the outcome read from the reply's result
// code header and its body's business code (SekvoSDK/Reply/SekvoReplySchema.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "SekvoSDK/HTTPSTransport.h"
#include "SekvoSDK/SekvoTypes.h"
#include "platform/foundation/Value.h"

class HTTPSTool {
public:
    using SucceedBlock = std::function<void(const platform::Value&)>;
    using FailedBlock = std::function<void(sekvo::ResultCode)>;
    using TransportSucceedBlock = std::function<void(const sekvo::HTTPResponse&, const platform::Bytes&)>;
    using TransportFailedBlock = std::function<void(const platform::Error&)>;

    static constexpr const char* kPinnedCertificateResource = "pemcer.der";

    // "CertOpr". Exactly one block runs later, on the main thread: success with
    // the record of sekvoreply::result (the business code, the certificate's ID,
    // the certificate when present, the code's words), or failure
    // with the code (1 no usable reply, else the server's number kept to 16 bits).
    static void applyForCertificateWithURLAppIDTokenVersionOprCodePhoneNumberDynamicCodePublicKeySucceedBlockFailedBlock(
        const std::string& url, const std::string& appID, const std::string& token, const std::string& version,
        std::int64_t oprCode, const std::string& phoneNumber, const std::string& dynamicCode,
        const std::string& publicKey, SucceedBlock succeed, FailedBlock failed);

    // "ApplyPassCode"; the outcome is only logged, the blocks are never called.
    static void applyForTestNumberWithURLTokenVersionPhoneNumberAppIDSucceedBlockFailedBlock(
        const std::string& url, const std::string& token, const std::string& version, const std::string& phoneNumber,
        const std::string& appID, SucceedBlock succeed, FailedBlock failed);

    static void requestSCSWithURLTokenMessageNameVersionRequestMessageBodySucceedBlockFailedBlock(
        const std::string& url, const std::string& token, const std::string& messageName, const std::string& version,
        const std::string& requestMessageBody, TransportSucceedBlock succeed, TransportFailedBlock failed);

    static sekvo::HTTPRequest customRequestWithURLTokenMessageNameVersionRequestMessageBody(
        const std::string& url, const std::string& token, const std::string& messageName, const std::string& version,
        const std::string& requestMessageBody);

    // Pinned to the bundle's certificate resource; no pin.
    static sekvo::SecurityPolicy customSecurityPolicy2();
    static sekvo::SecurityPolicy customSecurityPolicy();

    static std::string hexStringFromString(const std::string& text);
    static std::string hexStringFromString2(const std::string& text);

    // Reading a "CertOpr" reply: the result dictionary, or the failure code.
    struct CertReply {
        std::optional<platform::Value> result;
        sekvo::ResultCode failure = 0;
    };
    static CertReply readCertReply(const sekvo::HTTPResponse& response, const platform::Bytes& body);
    // "yyyyMMddHHmmss" in local time, then six digits 0..8.
    static std::string transactionID();
    // "100001#" and the keyed-hash text of `envelope`.
    static std::string hashCodeFor(const std::string& envelope);
    // The number a refusal text carries (leading digits, low 16 bits); never 0.
    static sekvo::ResultCode refusalCode(const std::string& text);
};
