#pragma once
// Makes sure the device holds a key pair and a current certificate for the
// signed-in user: generates the pair when none is stored and asks the
// certificate server when no certificate is stored, it has expired or the user
// has changed.
#include <functional>
#include <memory>
#include <string>

#include "SekvoSDK/SekvoOperation.h"
#include "platform/foundation/ValueForward.h"

class InitOperation : public SekvoOperation {
public:
    using CompletionBlock = std::function<void(const std::shared_ptr<SekvoOperation>&, sekvo::ResultCode)>;
    using RequestBlock = std::function<void(long)>;

    static constexpr int kKeyBits = 1024;
    static constexpr const char* kVersion = "0001";
    static constexpr long kOprCode = 1;

    void setCompletionWithBlock(CompletionBlock block);
    // Installs requestBlock: the same request, retried after 3 seconds (on the
    // loop clock) while a success reply carries no certificate id.
    void setRequestBlock();
    void requestForCertificate(long oprCode);
    void operationDidStart() override;

    const std::string& appID() const { return appID_; }
    void setAppID(std::string v) { appID_ = std::move(v); }
    const std::string& userName() const { return userName_; }
    void setUserName(std::string v) { userName_ = std::move(v); }
    const std::string& sekvoEndPoint() const { return sekvoEndPoint_; }
    void setSekvoEndPoint(std::string v) { sekvoEndPoint_ = std::move(v); }
    const std::string& accessToken() const { return accessToken_; }
    void setAccessToken(std::string v) { accessToken_ = std::move(v); }
    RequestBlock requestBlock() const;
    // Sets resultCode and runs the completion (once).
    void finishWith(sekvo::ResultCode code);

private:
    void send(long oprCode, std::function<void(const platform::Value&)> succeed,
              std::function<void(sekvo::ResultCode)> failed);
    // Stores the certificate of a success reply; the code the caller then hears.
    static sekvo::ResultCode storeCertificate(const platform::Value& result);

    std::string appID_;
    std::string userName_;
    std::string sekvoEndPoint_;
    std::string accessToken_;
    mutable std::mutex requestMutex_;
    RequestBlock requestBlock_;
};
