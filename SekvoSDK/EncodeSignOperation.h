#pragma once
// The protected text of a money-moving request, in three parts joined by "$":
// the sign key encrypted for the certificate server (Base64), the input
// encrypted under the sign key (Base64), and the sign text over the input.
#include <memory>
#include <optional>
#include <string>

#include "SekvoSDK/SekvoStreamOperation.h"

class EncodeSignOperation : public SekvoStreamOperation {
public:
    void operationDidStart() override;
    // One write of all of `bytes` taken whole (further writes for the rest);
    // false when a write takes nothing.
    bool writeToSteam(const platform::Bytes& bytes);
    // The sign part for the Base64 MD5 of the plain input.
    std::optional<std::string> sign(const std::string& contentDigest);

    // The certificate server's public key (Base64 of its SubjectPublicKeyInfo).
    static std::string serverPublicKey();

    const std::string& symmetricKey() const { return symmetricKey_; }
    void setSymmetricKey(std::string key) { symmetricKey_ = std::move(key); }

private:
    void fail(sekvo::ResultCode code, bool closeStreams);

    std::string symmetricKey_;
};
