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
        const FXSelector* handler;  // the reply's selector, from the class's entry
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

// Each class answers its reply under a member of its own, so that its
// selector has an entry that leads here.
#define PROVISION_ACCOUNT_ACTION(Name, handler)                 \
    class Name : public ProvisionAccountAction {                \
    public:                                                     \
        FX_IMPLEMENT_ACTION_SINGLETON_METHOD(Name)              \
        void handler(const FXId& reply) { handleReply(reply); } \
                                                                \
    private:                                                    \
        Name();                                                 \
    };

PROVISION_ACCOUNT_ACTION(AuthTokenRefreshAction, handleAuthTokenRefresh)
PROVISION_ACCOUNT_ACTION(GetDyncPasswdAction, handleGetDyncPasswd)
PROVISION_ACCOUNT_ACTION(LoginAction, handleLogin)
PROVISION_ACCOUNT_ACTION(LogoutAction, handleLogout)
PROVISION_ACCOUNT_ACTION(PcModifyPWDAction, handlepcModifyPWD)
PROVISION_ACCOUNT_ACTION(VerifyCodeAction, handleVerifyCode)
PROVISION_ACCOUNT_ACTION(VerifyCodeAuthAction, handleVerifyCodeAuth)
PROVISION_ACCOUNT_ACTION(VerifyDyncPasswdAction, handleVerifyDyncPasswd)
PROVISION_ACCOUNT_ACTION(SetNotificationParamAction, handleSetNotificationParam)
PROVISION_ACCOUNT_ACTION(ThirdLoginAction, handleThirdLogin)
PROVISION_ACCOUNT_ACTION(CredentialTokenAction, handleCredentialToken)
PROVISION_ACCOUNT_ACTION(RegisterLoginAction, handleRegisterLogin)
PROVISION_ACCOUNT_ACTION(GetPictureCodeAction, handleGetGetPictureCode)
PROVISION_ACCOUNT_ACTION(GetCommConfigAction, handleGetCommConfig)
PROVISION_ACCOUNT_ACTION(CreateUserAction, handleCreateUser)
PROVISION_ACCOUNT_ACTION(ModifyNimbraPwdAction, handleModifyNimbraPwd)
PROVISION_ACCOUNT_ACTION(GetNumAttributionAction, handleGetNumAttribution)
PROVISION_ACCOUNT_ACTION(GetCertAction, handleGetCertAction)
PROVISION_ACCOUNT_ACTION(GetTokenAction, handleGetToken)
PROVISION_ACCOUNT_ACTION(RefreshTokenAction, handleRefreshToken)
#undef PROVISION_ACCOUNT_ACTION
