#pragma once
// The one accessor of the login client: twenty request types to the login
// server ("tarnis/"), the service interface ("/solvaneApp/devapp/"), the
// OAuth token endpoint and three GET services the caller names, and one
// response handler for all of them that opens and parses the replies into
// the callback dictionary.
#include <cstdint>
#include <memory>
#include <string>

#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKForward.h"

class ProvisionSDKServiceIFAccessor : public FXHttpBaseAccessor {
public:
    using Target = std::shared_ptr<FXObject>;
    static std::shared_ptr<ProvisionSDKServiceIFAccessor> defaultAccessor();

    std::uint32_t authTokenRefreshWithTargetWithActionWithObject(const std::shared_ptr<AuthTokenRefreshInput>& input,
                                                                 const Target& target, const FXSelector& action,
                                                                 FXId object);
    std::uint32_t getDyncPasswdWithTargetWithActionWithObject(const std::shared_ptr<GetDyncPasswdInput>& input,
                                                              const Target& target, const FXSelector& action,
                                                              FXId object);
    std::uint32_t loginWithTargetWithActionWithObject(const std::shared_ptr<LoginInput>& input, const Target& target,
                                                      const FXSelector& action, FXId object);
    std::uint32_t logoutWithTargetWithActionWithObject(const std::shared_ptr<LogoutInput>& input, const Target& target,
                                                       const FXSelector& action, FXId object);
    std::uint32_t pcModifyPWDWithTargetWithActionWithObject(const std::shared_ptr<PcModifyPWDInput>& input,
                                                            const Target& target, const FXSelector& action,
                                                            FXId object);
    std::uint32_t verifyCodeAuthWithTargetWithActionWithObject(const std::shared_ptr<VerifyCodeAuthInput>& input,
                                                               const Target& target, const FXSelector& action,
                                                               FXId object);
    std::uint32_t verifyDyncPasswdWithTargetWithActionWithObject(const std::shared_ptr<VerifyDyncPasswdInput>& input,
                                                                 const Target& target, const FXSelector& action,
                                                                 FXId object);
    std::uint32_t verifyCodeWithTargetWithActionWithObject(const std::shared_ptr<VerifyCodeInput>& input,
                                                           const Target& target, const FXSelector& action,
                                                           FXId object);
    std::uint32_t setNotificationParamActionWithTargetWithActionWithObject(
        const std::shared_ptr<SetNotificationParamInput>& input, const Target& target, const FXSelector& action,
        FXId object);
    std::uint32_t getCommConfigWithTargetWithActionWithObject(const std::shared_ptr<GetCommConfigInput>& input,
                                                              const Target& target, const FXSelector& action,
                                                              FXId object);
    std::uint32_t thirdLoginWithTargetWithActionWithObject(const std::shared_ptr<ThirdLoginInput>& input,
                                                           const Target& target, const FXSelector& action,
                                                           FXId object);
    std::uint32_t credentialTokenWithTargetWithActionWithObject(const std::shared_ptr<CredentialTokenInput>& input,
                                                                const Target& target, const FXSelector& action,
                                                                FXId object);
    std::uint32_t registerLoginWithTargetWithActionWithObject(const std::shared_ptr<RegisterLoginInput>& input,
                                                              const Target& target, const FXSelector& action,
                                                              FXId object);
    std::uint32_t getGetPictureCodeWithTargetWithActionWithObject(const std::shared_ptr<GetPictureCodeInput>& input,
                                                                  const Target& target, const FXSelector& action,
                                                                  FXId object);
    std::uint32_t createUserWithTargetWithActionWithObject(const std::shared_ptr<CreateUserInput>& input,
                                                           const Target& target, const FXSelector& action,
                                                           FXId object);
    std::uint32_t modifyNimbraPwdWithTargetWithActionWithObject(const std::shared_ptr<ModifyNimbraPwdInput>& input,
                                                                const Target& target, const FXSelector& action,
                                                                FXId object);
    std::uint32_t getCertWithTargetWithActionWithObject(const Target& target, const FXSelector& action, FXId object);
    std::uint32_t getNumAttributionWithTargetWithActionWithObject(const std::shared_ptr<GetNumAttributionInput>& input,
                                                                  const Target& target, const FXSelector& action,
                                                                  FXId object);
    std::uint32_t getTokenWithTargetWithActionWithObject(const std::shared_ptr<GetTokenInput>& input,
                                                         const Target& target, const FXSelector& action, FXId object);
    std::uint32_t refreshTokenWithTargetWithActionWithObject(const std::shared_ptr<RefreshTokenInput>& input,
                                                             const Target& target, const FXSelector& action,
                                                             FXId object);

    // The key that opens a thirdLogin reply.
    static std::string createThirdLoginDecodeInfo(const ThirdLoginInput& input);

    // The handler of every type; its two own reply readers.
    void handleServiceIFAccessorResponseWithOutCallbackInfo(const FXId& response, const FXId& callbackInfo);
    static void handleLoginInpuAccessorResponseWithOutCallbackInfo(const FXHttpAccessorResponse& response,
                                                                   const std::shared_ptr<FXDictionary>& info);
    static void handleVerifyCodeResponseWithOutCallbackInfo(const FXHttpAccessorResponse& response,
                                                            const std::shared_ptr<FXDictionary>& info);

protected:
    ProvisionSDKServiceIFAccessor();
};
