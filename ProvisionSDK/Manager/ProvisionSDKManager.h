#pragma once
// The one entry of the cloud login client: a manager of the cloud framework
// whose operations check their input on the caller's thread, run as a session
// of one shared action on the framework's workers and answer with one
// callback dictionary holding a ProvisionSDKOperation. Sequence 0: refused
// (or nothing needed); all bits set: accepted without an operation.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKForward.h"

class FXDictionary;

class ProvisionSDKManager : public FXManagerBase {
public:
    using Text = ProvisionText;
    using Adapter = FXActionExecutingItem::CallbackAdapter;

    static std::shared_ptr<ProvisionSDKManager> shareInstance();
    ProvisionSDKManager();

    static Text encryptWithCertChain(const std::string& plain, const std::vector<std::string>& certificates);

    void initializeWithServerUrlAndSelfEncryptUrlAndClientTypeAndVersionIdAndOrderState(
        const std::string& serverUrl, const std::string& selfEncryptUrl, const std::string& clientType,
        const std::string& versionId, bool orderState);
    bool config(const std::shared_ptr<ProvisionSDKConfigInfo>& config);
    std::shared_ptr<ProvisionSDKConfigInfo> configInfo() const { return configInfo_; }

    // ----- properties (written by the actions on the workers)
#define PROVISION_MANAGER_TEXT(name, setter)   \
    Text name() const {                        \
        std::lock_guard lock(fieldsLock_);     \
        return name##_;                        \
    }                                          \
    void setter(Text value) {                  \
        std::lock_guard lock(fieldsLock_);     \
        name##_ = std::move(value);            \
    }
    PROVISION_MANAGER_TEXT(checkPwdRandomStr, setCheckPwdRandomStr)
    PROVISION_MANAGER_TEXT(resetPwType, setResetPwType)
    PROVISION_MANAGER_TEXT(nextAuthFreshTime, setNextAuthFreshTime)
    PROVISION_MANAGER_TEXT(userType, setUserType)
    PROVISION_MANAGER_TEXT(pinType, setPinType)
    PROVISION_MANAGER_TEXT(aasServerUrl, setAasServerUrl)
    PROVISION_MANAGER_TEXT(aasServerSelfEncryptUrl, setAasServerSelfEncryptUrl)
    PROVISION_MANAGER_TEXT(clientType, setClientType)
    PROVISION_MANAGER_TEXT(versionId, setVersionId)
#undef PROVISION_MANAGER_TEXT
    double expiretime() const { return expiretime_.load(); }
    void setExpiretime(double seconds) { expiretime_.store(seconds); }
    double lastRefreshTokenTime() const { return lastRefreshTokenTime_.load(); }
    void setLastRefreshTokenTime(double seconds) { lastRefreshTokenTime_.store(seconds); }

    // ----- hooks
    void applicationDidLogin(const FXId& extendInfo) override { (void)extendInfo; }
    void defaultDoneLogicWithSessionWithError(const std::shared_ptr<FXSessionBase>&, const FXOptionalError&) {}
    void addDefaultDoneLogicforActionWithSession(const std::shared_ptr<FXGeneralActionBase>&,
                                                 const std::shared_ptr<FXSessionBase>&) {}
    void handleActionDoneLogicSesssionWithError(const FXId&, const FXId&) {}

    // ----- operations that follow the pattern
    std::uint32_t authTokenRefreshError(const std::shared_ptr<AuthTokenRefreshInput>& input, platform::Error* error);
    std::uint32_t getDyncPasswdError(const std::shared_ptr<GetDyncPasswdInput>& input, platform::Error* error);
    std::uint32_t loginError(const std::shared_ptr<LoginInput>& input, platform::Error* error);
    std::uint32_t logoutServerError(const std::shared_ptr<LogoutInput>& input, platform::Error* error);
    std::uint32_t pcModifyPWDInputError(const std::shared_ptr<PcModifyPWDInput>& input, platform::Error* error);
    std::uint32_t verifyCodeInputError(const std::shared_ptr<VerifyCodeInput>& input, platform::Error* error);
    std::uint32_t verifyCodeAuthWithInputAndError(const std::shared_ptr<VerifyCodeAuthInput>& input,
                                                  platform::Error* error);
    std::uint32_t verifyDyncPasswdWithInputAndError(const std::shared_ptr<VerifyDyncPasswdInput>& input,
                                                    platform::Error* error);
    std::uint32_t thirdLoginAndError(const std::shared_ptr<ThirdLoginInput>& input, platform::Error* error);
    std::uint32_t credentialTokenAndError(const std::shared_ptr<CredentialTokenInput>& input, platform::Error* error);
    std::uint32_t registerLoginAndError(const std::shared_ptr<RegisterLoginInput>& input, platform::Error* error);
    std::uint32_t getPictureCodeAndError(const std::shared_ptr<GetPictureCodeInput>& input, platform::Error* error);
    std::uint32_t getCommConfigAndError(const std::shared_ptr<GetCommConfigInput>& input, platform::Error* error);
    std::uint32_t createUserAndError(const std::shared_ptr<CreateUserInput>& input, platform::Error* error);
    std::uint32_t modifyNimbraPwdAndError(const std::shared_ptr<ModifyNimbraPwdInput>& input, platform::Error* error);
    std::uint32_t getCertAndError(const std::shared_ptr<GetCertInput>& input, platform::Error* error);
    // The second argument is ignored.
    std::uint32_t getNumAttributionAndError(const std::shared_ptr<GetNumAttributionInput>& input, const FXId& ignored);
    std::uint32_t getTokenError(const std::shared_ptr<GetTokenInput>& input, platform::Error* error);
    std::uint32_t refreshTokenError(const std::shared_ptr<RefreshTokenInput>& input, platform::Error* error);
    std::uint32_t oAuthRefreshError(const std::shared_ptr<OAuthRefreshInput>& input, platform::Error* error);
    std::uint32_t nimbraLogoutError(const std::shared_ptr<NimbraLogoutInput>& input, platform::Error* error);
    std::uint32_t nimbraRefreshError(const std::shared_ptr<NimbraRefreshInput>& input, platform::Error* error);

    // ----- operations with logic of their own
    std::uint32_t prepareLoginWithInputError(const std::shared_ptr<PrepareLoginInput>& input, platform::Error* error);
    std::uint32_t prepareRegisterWithInputAndError(const std::shared_ptr<PrepareRegisterInput>& input,
                                                   platform::Error* error);
    std::uint32_t prepareResetPwdWithInputAndError(const std::shared_ptr<PrepareResetPwdInput>& input,
                                                   platform::Error* error);
    std::uint32_t registerWithInputAndError(const std::shared_ptr<RegisterInput>& input, platform::Error* error);
    std::uint32_t resetPwdWithInputAndError(const std::shared_ptr<ResetPwdInput>& input, platform::Error* error);
    std::uint32_t modifyPwdWithInputAndError(const std::shared_ptr<ModifyPwdInput>& input, platform::Error* error);
    std::uint32_t setNotificationParamWithInputAndError(const std::shared_ptr<SetNotificationParamInput>& input,
                                                        platform::Error* error);
    std::uint32_t confIosAPNSWithInputAndError(const std::shared_ptr<ConfIosAPNSInput>& input, platform::Error* error);
    std::uint32_t getServerConfigAndError(const std::shared_ptr<GetServerConfigInput>& input, platform::Error* error);
    std::uint32_t authLoginWithInputAndError(const std::shared_ptr<AuthLoginInput>& input, platform::Error* error);
    std::uint32_t authLogoutWithInputAndError(const std::shared_ptr<AuthLogoutInput>& input, platform::Error* error);
    std::uint32_t authRefreshWithInputAndError(const std::shared_ptr<AuthRefreshInput>& input, platform::Error* error);
    std::uint32_t nimbraLoginError(const std::shared_ptr<NimbraLoginInput>& input, platform::Error* error);
    std::uint32_t nimbraSsoLoginError(const std::shared_ptr<NimbraSsoLoginInput>& input, platform::Error* error);
    std::uint32_t passportSsoLoginError(const std::shared_ptr<PassportSsoLoginInput>& input, platform::Error* error);
    std::uint32_t oAuthLoginError(const std::shared_ptr<OAuthLoginInput>& input, platform::Error* error);

    // ----- token lifetime and sign-out
    std::uint32_t refreshAuthToken();
    void setLoginOutputToNimbraConfig(const LoginOutput& output);
    void setLoginOutputServerInfoAToNimbraConfig(const ProvisionTextMap& serverInfo);
    void setLoginOutputServerInfoBToNimbraConfig(const ProvisionTextMap& serverInfo);
    void handleAuthLogoutSesssionWithError(const std::shared_ptr<FXSessionBase>& session, const FXOptionalError& error);
    void handleAuthLoginToGetVerifyCode(const std::shared_ptr<AuthLoginInput>& input);
    // The local sign-out: only "addr_aas_https" stays among the items.
    void wipeLogin();

    // ----- OAuth without requests of their own
    std::string oAuthGenUrlWithAppIDRedirectURLState(const std::string& appID, const std::string& redirectURL,
                                                     const std::string& state);
    static Text oAuthGetCodeFormRedirectURL(const std::string& url);
    // 0 no OAuth sign-in, 1 valid, 2 expired.
    std::int64_t oAuthState();
    void oAuthClean();
    // Only letters, digits, "-" and "_" stay as they are.
    static std::string encodeURL(const std::string& text);
    static ProvisionTextMap parseURLParms(const std::string& url);

    // ----- the operation pattern
    // Refuses (trace, NIMBRAErrorDomain code 6, 0) unless `valid`; otherwise
    // one session of `action`: `fill` puts the input in its slot, the
    // callback is the input's, `hook` registers the empty done logic and
    // `adapter` rewrites the caller's dictionary. Returns the sequence.
    std::uint32_t startOperation(const std::shared_ptr<FXGeneralActionBase>& action,
                                 const std::shared_ptr<AuthRequestBase>& input, bool valid, platform::Error* error,
                                 const FXSelector& source,
                                 const std::function<void(ProvisionSDKOperationSession&)>& fill, bool hook,
                                 Adapter adapter = nullptr, const char* refusal = "IllegalInputParam!",
                                 FXActionExecutingItem::DoneLogicBlock doneLogic = nullptr);
    static std::uint32_t refuse(platform::Error* error, const char* trace);
    // The caller's dictionary of a translated operation: the action's record,
    // the caller's own input and, when asked, the action's output.
    static std::shared_ptr<FXDictionary> answerWithCallerInput(const FXId& callback,
                                                               const std::shared_ptr<AuthRequestBase>& input,
                                                               bool keepResponse);

private:
    std::shared_ptr<ProvisionSDKConfigInfo> configInfo_;
    mutable std::mutex fieldsLock_;
    Text checkPwdRandomStr_, resetPwType_, nextAuthFreshTime_, userType_, pinType_, aasServerUrl_,
        aasServerSelfEncryptUrl_, clientType_, versionId_;
    std::atomic<double> expiretime_{0};
    std::atomic<double> lastRefreshTokenTime_{0};
};
