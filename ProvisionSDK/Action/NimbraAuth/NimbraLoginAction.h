#pragma once
// The cloud sign-in: certificate, the encrypted thirdLogin request, the
// stored result and the login fan-out, run through the manager's own
// operations and tied back to the login session by its sequence. The single
// sign-on subclass only builds the request from its own input.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"

class AuthNode;
class ProvisionSDKOperationSession;
class ThirdLoginInput;
class ThirdLoginOutput;
class FXDictionary;

class NimbraLoginAction : public FXGeneralActionBase {
public:
    using Session = std::shared_ptr<ProvisionSDKOperationSession>;
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(NimbraLoginAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void doLogin(const Session& session);
    void doCertificateIsLogin(const Session& session, bool isLogin);
    void getCertCallbackSelector(const FXId& callback);
    void thirdLoginCallbackSelector(const FXId& callback);
    void thirdLoginSucceed(const std::shared_ptr<FXDictionary>& callback);
    void thirdLoginFailed(const std::shared_ptr<FXDictionary>& callback);
    void getVerifyCode(const Session& session);
    void getVerifyCodeCallbackSelector(const FXId& callback);

    virtual std::shared_ptr<ThirdLoginInput> constructThirdLoginInput(ProvisionSDKOperationSession& session);
    virtual std::shared_ptr<AuthRequestBase> getLoginInput(ProvisionSDKOperationSession& session);
    virtual ProvisionText getLoginAccount(ProvisionSDKOperationSession& session);
    virtual std::int32_t operationType() const { return 22; }

    void saveThirdLoginOutputData(ThirdLoginOutput& output);
    void saveThirdLoginOutputToNimbraConfig(const ThirdLoginOutput& output);
    static void saveLoginOutputServerInfoToNimbraConfig(const ProvisionTextMap& serverInfo);
    static void fillPingurlOfNimbraConfigWithTestTermConnectURL(const std::string& url);
    static bool parseThirdLoginOutputToAuthNode(const ThirdLoginOutput& output, AuthNode& node);
    // Scheme, "://", host and ":port" when the URL names one; nothing for a text that is no URL.
    static ProvisionText trimHostIPFromURL(const std::string& url);
    // SHA-1 of "<digest realm>:<password>", 40 upper-case hexadecimal digits.
    static std::string computeDigest(const std::string& password);

protected:
    NimbraLoginAction();

};

class NimbraSsoLoginAction : public NimbraLoginAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(NimbraSsoLoginAction)

    std::shared_ptr<ThirdLoginInput> constructThirdLoginInput(ProvisionSDKOperationSession& session) override;
    std::shared_ptr<AuthRequestBase> getLoginInput(ProvisionSDKOperationSession& session) override;
    ProvisionText getLoginAccount(ProvisionSDKOperationSession& session) override;
    std::int32_t operationType() const override { return 23; }

private:
    NimbraSsoLoginAction() = default;
};
