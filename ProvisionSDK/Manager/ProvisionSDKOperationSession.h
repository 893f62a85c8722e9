#pragma once
// The session of one provisioning operation: per-operation values of the
// actions, the result record of the action now running, the service request
// in flight, the caller's own record of a translated operation and one input
// slot per action.
#include <atomic>
#include <cstdint>
#include <memory>

#include "FXSchedule/X/Manager/FXSessionBase.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKForward.h"

class FXDictionary;

class ProvisionSDKOperationSession : public FXSessionBase {
public:
    ProvisionSDKOperationSession();

    std::shared_ptr<FXDictionary> userInfo;
    std::shared_ptr<ProvisionSDKOperation> currentOperation;
    std::atomic<std::uint32_t> currentAccessorSequence{0};
    std::shared_ptr<AuthRequestBase> authRequestBase;

    // The input slots: set before the session starts, read by its action.
    std::shared_ptr<AuthTokenRefreshInput> authTokenRefreshInput;
    std::shared_ptr<GetDyncPasswdInput> getDyncPasswdInput;
    std::shared_ptr<LoginInput> loginInput;
    std::shared_ptr<LogoutInput> logoutInput;
    std::shared_ptr<PcModifyPWDInput> pcModifyPWDInput;
    std::shared_ptr<VerifyCodeInput> verifyCodeInput;
    std::shared_ptr<VerifyCodeOutput> verifyCodeOutput;
    std::shared_ptr<VerifyCodeAuthInput> verifyCodeAuthInput;
    std::shared_ptr<VerifyDyncPasswdInput> verifyDyncPasswdInput;
    std::shared_ptr<RegisterInput> registerInput;
    std::shared_ptr<SetNotificationParamInput> setNotificationParamInput;
    std::shared_ptr<GetCommConfigInput> getCommConfigIn;
    std::shared_ptr<ThirdLoginInput> thirdLoginInput;
    std::shared_ptr<CredentialTokenInput> credentialTokenInput;
    std::shared_ptr<RegisterLoginInput> registerLoginInput;
    std::shared_ptr<GetPictureCodeInput> getPictureCodeInput;
    std::shared_ptr<CreateUserInput> createUserIn;
    std::shared_ptr<ModifyNimbraPwdInput> modifyNimbraPwdIn;
    std::shared_ptr<GetCertInput> getCertInput;
    std::shared_ptr<GetNumAttributionInput> getNumAttributionInput;
    std::shared_ptr<GetTokenInput> getTokenInput;
    std::shared_ptr<RefreshTokenInput> refreshTokenInput;
    std::shared_ptr<NimbraLoginInput> nimbraLoginInput;
    std::shared_ptr<NimbraSsoLoginInput> nimbraSsoLoginInput;
    std::shared_ptr<NimbraLogoutInput> nimbraLogoutInput;
    std::shared_ptr<NimbraRefreshInput> nimbraRefreshInput;
    std::shared_ptr<OAuthLoginInput> oAuthLoginInput;
    std::shared_ptr<OAuthRefreshInput> oAuthRefreshInput;

    // The common error handler sees every callback first.
    void performCallback(const FXId& object) override;
    void cleanCustomSession() override {}
    void disableCustomSession() override {}
};
