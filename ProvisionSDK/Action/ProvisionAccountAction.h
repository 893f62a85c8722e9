#pragma once
// The one shape of the login server's account actions: send one request
// through the service accessor, turn the reply into the operation's callback
// dictionary, call back, then report success or failure. Each member names
// its type, accessor operation, reply handler, response entry and error
// domain, and how it differs from the shape.
#include <cstdint>
#include <memory>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class AuthRequestBase;
class ProvisionSDKOperationSession;

class ProvisionAccountAction : public FXGeneralActionBase {
public:
    enum class Response { Key, EmptyText, Absent, Certificate };
    enum class CodeFrom { ResultCode, Return, ErrorCode, OAuthError };
    struct Shape {
        const char* className;
        std::int32_t type;
        const char* handler;
        const char* domain;
        Response response;
        const char* responseKey;
        std::shared_ptr<AuthRequestBase> (*input)(ProvisionSDKOperationSession& session);
        std::uint32_t (*send)(ProvisionSDKOperationSession& session, const std::shared_ptr<FXObject>& target,
                              const FXSelector& selector, FXId operation);
        CodeFrom codeFrom = CodeFrom::ResultCode;
        bool transportCode = false;      // the engine's code in place of "-1"
        bool quietStart = false;         // no currentOperation and no trace at start
        bool operationOnReply = false;   // currentOperation set when the reply arrives
        bool silentWhenGone = false;     // no trace when the session is gone
        bool canceledAtInfo = false;     // "session canceled!" at level 3
        bool callbackTrace = true;
        bool descInTrace = false;
    };

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void handleReply(const FXId& reply);

protected:
    explicit ProvisionAccountAction(const Shape& shape);

private:
    const Shape& shape_;
};

#define PROVISION_ACCOUNT_ACTION(Name)                              \
    class Name : public ProvisionAccountAction {                    \
    public:                                                         \
        FX_IMPLEMENT_ACTION_SINGLETON_METHOD(Name)                  \
                                                                    \
    private:                                                        \
        Name();                                                     \
    };

PROVISION_ACCOUNT_ACTION(AuthTokenRefreshAction)
PROVISION_ACCOUNT_ACTION(GetDyncPasswdAction)
PROVISION_ACCOUNT_ACTION(LoginAction)
PROVISION_ACCOUNT_ACTION(LogoutAction)
PROVISION_ACCOUNT_ACTION(PcModifyPWDAction)
PROVISION_ACCOUNT_ACTION(VerifyCodeAction)
PROVISION_ACCOUNT_ACTION(VerifyCodeAuthAction)
PROVISION_ACCOUNT_ACTION(VerifyDyncPasswdAction)
PROVISION_ACCOUNT_ACTION(SetNotificationParamAction)
PROVISION_ACCOUNT_ACTION(ThirdLoginAction)
PROVISION_ACCOUNT_ACTION(CredentialTokenAction)
PROVISION_ACCOUNT_ACTION(RegisterLoginAction)
PROVISION_ACCOUNT_ACTION(GetPictureCodeAction)
PROVISION_ACCOUNT_ACTION(GetCommConfigAction)
PROVISION_ACCOUNT_ACTION(CreateUserAction)
PROVISION_ACCOUNT_ACTION(ModifyNimbraPwdAction)
PROVISION_ACCOUNT_ACTION(GetNumAttributionAction)
PROVISION_ACCOUNT_ACTION(GetCertAction)
PROVISION_ACCOUNT_ACTION(GetTokenAction)
PROVISION_ACCOUNT_ACTION(RefreshTokenAction)
#undef PROVISION_ACCOUNT_ACTION
