// The manager, its operation pattern and its account and auth-family operations.
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/HttpEngine/FXHTTPConfig.h"
#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Action/ProvisionAccountAction.h"
#include "ProvisionSDK/Action/ProvisionActionRegistry.h"
#include "ProvisionSDK/Manager/ProvisionSDKManagerRegistry.h"
#include "ProvisionSDK/Manager/ProvisionSDKOperationSession.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/AuthRequestDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "ProvisionSDK/Utils/ProvisionSDKSupport.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"

namespace {
using U = ProvisionSDKUtils;

using provision::items;

bool noInternet() {
    return platform::Reachability::forInternetConnection()->currentStatus() == platform::ReachabilityStatus::None;
}

// The adapter of the translated operations: the caller hears of its own record.
ProvisionSDKManager::Adapter askedWith(const std::shared_ptr<AuthRequestBase>& callerInput, bool keepResponse) {
    return [callerInput, keepResponse](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
        return FXWrap(ProvisionSDKManager::answerWithCallerInput(callback, callerInput, keepResponse));
    };
}
}  // namespace

std::shared_ptr<ProvisionSDKManager> ProvisionSDKManager::shareInstance() {
    // The manager centre holds managers weakly; the shared instance keeps it.
    static const auto manager = std::make_shared<ProvisionSDKManager>();
    return manager;
}

ProvisionSDKManager::ProvisionSDKManager() : configInfo_(std::make_shared<ProvisionSDKConfigInfo>()) {
    registerSessionClass<ProvisionSDKOperationSession>();
    FXHTTPConfig::getInstance()->setIsValidatesSecureCertificate(true);
    expose<&ProvisionSDKManager::handleActionDoneLogicSesssionWithError>();
}

ProvisionSDKManager::Text ProvisionSDKManager::encryptWithCertChain(const std::string& plain,
                                                                    const std::vector<std::string>& certificates) {
    return U::encryptWithCertChain(plain, certificates);
}

void ProvisionSDKManager::initializeWithServerUrlAndSelfEncryptUrlAndClientTypeAndVersionIdAndOrderState(
    const std::string& serverUrl, const std::string& selfEncryptUrl, const std::string& clientType,
    const std::string& versionId, bool) {
    setAasServerUrl(serverUrl);
    setAasServerSelfEncryptUrl(selfEncryptUrl);
    setClientType(clientType);
    setVersionId(versionId);
    if (auto dict = items()) {
        dict->setStringForKey(selfEncryptUrl, "addr_aas");
        dict->setStringForKey(serverUrl, "addr_aas_https");
    }
}

bool ProvisionSDKManager::config(const std::shared_ptr<ProvisionSDKConfigInfo>& config) {
    return U::saveConfigInfo(config);
}

std::shared_ptr<FXDictionary> ProvisionSDKManager::answerWithCallerInput(
    const FXId& callback, const std::shared_ptr<AuthRequestBase>& input, bool keepResponse) {
    auto in = FXDictionaryOf(callback);
    auto out = FXDictionary::dictionary();
    if (in) {
        out->setObjectForKey(in->objectForKey(PROVISION_SDK_KEY_OPERATION_INFO), PROVISION_SDK_KEY_OPERATION_INFO);
        if (keepResponse)
            out->setObjectForKey(in->objectForKey(PROVISION_SDK_KEY_RESPONSE_INFO), PROVISION_SDK_KEY_RESPONSE_INFO);
    }
    out->setObjectForKey(FXWrap(input), PROVISION_SDK_KEY_REQUEST_INFO);
    return out;
}

std::uint32_t ProvisionSDKManager::refuse(platform::Error* error, const char* trace) {
    FXTRACE(FXTraceLevelError, kProvisionTraceCategory, trace);
    if (error) *error = platform::Error{kNIMBRAErrorDomain, 6, ""};
    return 0;
}

std::uint32_t ProvisionSDKManager::startOperation(const std::shared_ptr<FXGeneralActionBase>& action,
                                                  const std::shared_ptr<AuthRequestBase>& input, bool valid,
                                                  platform::Error* error, const FXSelector& source,
                                                  const std::function<void(ProvisionSDKOperationSession&)>& fill,
                                                  bool hook, Adapter adapter, const char* refusal,
                                                  FXActionExecutingItem::DoneLogicBlock doneLogic) {
    if (!valid || !input) return refuse(error, refusal);
    auto session = std::dynamic_pointer_cast<ProvisionSDKOperationSession>(
        requestOperationSessionWithActions({FXActionExecutingItem::itemWithAction(action)}, source));
    if (!session) return 0;
    fill(*session);
    session->setCallbackTarget(input->callbackTarget.lock());
    session->setCallbackSelector(input->callbackSelector);
    if (hook)
        session->addDoneLogicWithTargetForAction(
            fxSelector<&ProvisionSDKManager::handleActionDoneLogicSesssionWithError>(), shared_from_this(), action);
    if (doneLogic) session->addDoneLogicForAction(std::move(doneLogic), action);
    if (adapter) session->addCallbackAdapterForAction(std::move(adapter), action);
    return runActionsWithSession(session);
}

#define PROVISION_OPERATION(Method, Input, Action, slot, check, hook, refusal)                                \
    std::uint32_t ProvisionSDKManager::Method(const std::shared_ptr<Input>& input, platform::Error* error) {  \
        return startOperation(                                                                                \
            fxActionOf<Action>(), input, input && (check), error, fxSelector<&ProvisionSDKManager::Method>(), \
            [&](ProvisionSDKOperationSession& s) { s.slot = input; }, hook, nullptr, refusal);                \
    }
PROVISION_OPERATION(authTokenRefreshError, AuthTokenRefreshInput, AuthTokenRefreshAction, authTokenRefreshInput,
                    input->isInputValid(), true, "IllegalInputParam!")
PROVISION_OPERATION(getDyncPasswdError, GetDyncPasswdInput, GetDyncPasswdAction, getDyncPasswdInput,
                    input->isInputValid(), true, "PIllegalInputParam!")
PROVISION_OPERATION(loginError, LoginInput, LoginAction, loginInput, input->isInputValid(), true, "PIllegalInputParam!")
PROVISION_OPERATION(logoutServerError, LogoutInput, LogoutAction, logoutInput, input->isInputValid(), false,
                    "IllegalInputParam!")
PROVISION_OPERATION(pcModifyPWDInputError, PcModifyPWDInput, PcModifyPWDAction, pcModifyPWDInput, input->isInputValid(),
                    true, "IllegalInputParam!")
PROVISION_OPERATION(verifyCodeInputError, VerifyCodeInput, VerifyCodeAction, verifyCodeInput, input->isInputValid(),
                    true, "IllegalInputParam!")
PROVISION_OPERATION(verifyCodeAuthWithInputAndError, VerifyCodeAuthInput, VerifyCodeAuthAction, verifyCodeAuthInput,
                    input->isInputValid(), true, "IllegalInputParam!")
PROVISION_OPERATION(verifyDyncPasswdWithInputAndError, VerifyDyncPasswdInput, VerifyDyncPasswdAction,
                    verifyDyncPasswdInput, input->isInputValid(), true, "IllegalInputParam!")
PROVISION_OPERATION(thirdLoginAndError, ThirdLoginInput, ThirdLoginAction, thirdLoginInput, input->isInputValid(), true,
                    "IllegalInputParam!")
PROVISION_OPERATION(credentialTokenAndError, CredentialTokenInput, CredentialTokenAction, credentialTokenInput, true,
                    true, "IllegalInputParam!")
PROVISION_OPERATION(registerLoginAndError, RegisterLoginInput, RegisterLoginAction, registerLoginInput, true, true,
                    "IllegalInputParam!")
PROVISION_OPERATION(getPictureCodeAndError, GetPictureCodeInput, GetPictureCodeAction, getPictureCodeInput,
                    input->isInputValid(), true, "IllegalInputParam!")
PROVISION_OPERATION(getCommConfigAndError, GetCommConfigInput, GetCommConfigAction, getCommConfigIn, true, true,
                    "IllegalInputParam!")
PROVISION_OPERATION(createUserAndError, CreateUserInput, CreateUserAction, createUserIn, true, true,
                    "IllegalInputParam!")
PROVISION_OPERATION(modifyNimbraPwdAndError, ModifyNimbraPwdInput, ModifyNimbraPwdAction, modifyNimbraPwdIn, true, true,
                    "IllegalInputParam!")
PROVISION_OPERATION(getCertAndError, GetCertInput, GetCertAction, getCertInput, true, false, "IllegalInputParam!")
PROVISION_OPERATION(getTokenError, GetTokenInput, GetTokenAction, getTokenInput, ProvisionGiven(input->grantType),
                    false, "IllegalInputParam!")
PROVISION_OPERATION(refreshTokenError, RefreshTokenInput, RefreshTokenAction, refreshTokenInput,
                    ProvisionGiven(input->grantType), false, "IllegalInputParam!")
#undef PROVISION_OPERATION

std::uint32_t ProvisionSDKManager::getNumAttributionAndError(const std::shared_ptr<GetNumAttributionInput>& input,
                                                            const FXId&) {
    return startOperation(
        fxActionOf<GetNumAttributionAction>(), input, input != nullptr, nullptr,
        fxSelector<&ProvisionSDKManager::getNumAttributionAndError>(),
        [&](ProvisionSDKOperationSession& s) { s.getNumAttributionInput = input; }, false);
}

// ============================================================ composite account operations

namespace {
std::shared_ptr<GetDyncPasswdInput> codeRequest(ProvisionSDKManager& manager, const ProvisionText& userName,
                                                const AuthRequestBase& caller, std::optional<const char*> reqType) {
    auto request = std::make_shared<GetDyncPasswdInput>();
    request->account = userName;
    request->mode = std::string("0");
    // The request's check refuses an empty nonce: draw until there is one.
    request->random = U::nonEmptyRandomString(true);
    manager.setCheckPwdRandomStr(request->random);
    if (reqType) request->reqType = std::string(*reqType);
    request->callbackTarget = caller.callbackTarget;
    request->callbackSelector = caller.callbackSelector;
    return request;
}
}  // namespace

std::uint32_t ProvisionSDKManager::prepareLoginWithInputError(const std::shared_ptr<PrepareLoginInput>& input,
                                                              platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "PIllegalInputParam!");
    return getDyncPasswdError(codeRequest(*this, input->userName, *input, "3"), error);
}

std::uint32_t ProvisionSDKManager::prepareRegisterWithInputAndError(const std::shared_ptr<PrepareRegisterInput>& input,
                                                                    platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    auto type = input->regType == 0 ? std::optional<const char*>("1") : std::nullopt;
    return getDyncPasswdError(codeRequest(*this, input->userName, *input, type), error);
}

std::uint32_t ProvisionSDKManager::prepareResetPwdWithInputAndError(const std::shared_ptr<PrepareResetPwdInput>& input,
                                                                    platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    auto type = input->resetType == 0 ? std::optional<const char*>("2") : std::nullopt;
    return getDyncPasswdError(codeRequest(*this, input->userName, *input, type), error);
}

namespace {
template <class Input>
std::shared_ptr<VerifyDyncPasswdInput> verification(ProvisionSDKManager& manager, const Input& input, int type,
                                                    const char* reqType) {
    auto verify = std::make_shared<VerifyDyncPasswdInput>();
    verify->account = input.userName;
    verify->secinfo = U::md5(manager.checkPwdRandomStr().value_or("") + input.userName.value_or("") +
                             input.verifyCode.value_or(""));
    if (type == 0) verify->reqType = std::string(reqType);
    verify->pwd = U::encryptSHA256(input.userPass);
    verify->callbackTarget = input.callbackTarget;
    verify->callbackSelector = input.callbackSelector;
    return verify;
}
}  // namespace

std::uint32_t ProvisionSDKManager::registerWithInputAndError(const std::shared_ptr<RegisterInput>& input,
                                                             platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    auto verify = verification(*this, *input, input->regType, "1");
    return startOperation(
        fxActionOf<VerifyDyncPasswdAction>(), verify, verify->isInputValid(), error,
        fxSelector<&ProvisionSDKManager::registerWithInputAndError>(),
        [&](ProvisionSDKOperationSession& s) { s.verifyDyncPasswdInput = verify; }, true, askedWith(input, false));
}

std::uint32_t ProvisionSDKManager::resetPwdWithInputAndError(const std::shared_ptr<ResetPwdInput>& input,
                                                             platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    auto verify = verification(*this, *input, input->resetType, "2");
    setResetPwType(std::string("1"));
    return startOperation(
        fxActionOf<VerifyDyncPasswdAction>(), verify, verify->isInputValid(), error,
        fxSelector<&ProvisionSDKManager::resetPwdWithInputAndError>(),
        [&](ProvisionSDKOperationSession& s) { s.verifyDyncPasswdInput = verify; }, true, askedWith(input, false));
}

std::uint32_t ProvisionSDKManager::modifyPwdWithInputAndError(const std::shared_ptr<ModifyPwdInput>& input,
                                                              platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    auto modify = std::make_shared<PcModifyPWDInput>();
    modify->user = U::getConfigInfo()->account();
    modify->usertype = std::string("0");
    modify->oldpwd = U::encryptSHA256(input->userPass);
    modify->newpwd = U::encryptSHA256(input->userNewPass);
    modify->callbackTarget = input->callbackTarget;
    modify->callbackSelector = input->callbackSelector;
    return startOperation(
        fxActionOf<PcModifyPWDAction>(), modify, modify->isInputValid(), error,
        fxSelector<&ProvisionSDKManager::modifyPwdWithInputAndError>(),
        [&](ProvisionSDKOperationSession& s) { s.pcModifyPWDInput = modify; }, true, askedWith(input, false));
}

std::uint32_t ProvisionSDKManager::setNotificationParamWithInputAndError(
    const std::shared_ptr<SetNotificationParamInput>& input, platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    if (!ProvisionGiven(input->deviceToken)) {
        FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, "setNotificationParamInput.deviceToken＝nil，不发送APNS注册");
        return FXInvalidSequence;
    }
    if (auto dict = items()) dict->setStringForKey(*input->deviceToken, "user_devicetoken");
    return startOperation(
        fxActionOf<SetNotificationParamAction>(), input, true, error,
        fxSelector<&ProvisionSDKManager::setNotificationParamWithInputAndError>(),
        [&](ProvisionSDKOperationSession& s) { s.setNotificationParamInput = input; }, true);
}

std::uint32_t ProvisionSDKManager::confIosAPNSWithInputAndError(const std::shared_ptr<ConfIosAPNSInput>& input,
                                                                platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    if (!ProvisionGiven(input->deviceToken)) {
        FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, "self.deviceToken＝nil，不发送APNS注册");
        return FXInvalidSequence;
    }
    auto note = std::make_shared<SetNotificationParamInput>();
    note->userID = U::getConfigInfo()->userID();
    note->clientType = 1;
    note->deviceToken = input->deviceToken;
    note->notifySwich = input->needPush ? 1 : 0;
    note->timeForNotify = input->pushTimeout;
    note->timeRangeForNotify = input->pushTimeRange;
    note->softwareType = std::string("00");
    note->appID = input->appID;
    note->callbackTarget = input->callbackTarget;
    note->callbackSelector = input->callbackSelector;
    return setNotificationParamWithInputAndError(note, error);
}

std::uint32_t ProvisionSDKManager::getServerConfigAndError(const std::shared_ptr<GetServerConfigInput>& input,
                                                           platform::Error* error) {
    if (!input) return refuse(error, "IllegalInputParam!");
    auto dict = items();
    if (input->reset && dict) dict->removeObjectForKey("comconf_version");
    auto request = std::make_shared<GetCommConfigInput>();
    if (dict && dict->objectForKey("comconf_version")) request->version = dict->stringForKey("comconf_version");
    request->callbackContext = input->callbackContext;
    request->callbackTarget = input->callbackTarget;
    request->callbackSelector = input->callbackSelector;
    Adapter adapter = [input](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
        auto in = FXDictionaryOf(callback);
        auto out = in ? in->mutableCopy() : FXDictionary::dictionary();
        auto operation = out->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
        auto reply = out->objectForKeyAs<GetCommConfigOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
        if (operation && operation->succeeded() && reply) {
            if (auto store = items()) {
                if (reply->version) store->setStringForKey(*reply->version, "comconf_version");
                for (const auto& [key, value] : reply->pairsItemList) store->setStringForKey(value, "comconf_" + key);
            }
        }
        out->setObjectForKey(FXWrap(input), PROVISION_SDK_KEY_REQUEST_INFO);
        return FXWrap(out);
    };
    return startOperation(
        fxActionOf<GetCommConfigAction>(), request, true, error,
        fxSelector<&ProvisionSDKManager::getServerConfigAndError>(),
        [&](ProvisionSDKOperationSession& s) { s.getCommConfigIn = request; }, true, adapter);
}

// ============================================================ auth login, logout and refresh

std::uint32_t ProvisionSDKManager::authLoginWithInputAndError(const std::shared_ptr<AuthLoginInput>& input,
                                                              platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    if (noInternet()) {
        configInfo_->setIsOnline(false);
        configInfo_->setIsOffline(true);
    }
    if (configInfo_->isOnline()) return 0;
    auto login = std::make_shared<LoginInput>();
    login->random = U::nonEmptyRandomString(false);
    login->version = versionId();
    login->clientType = clientType();
    login->requestIP = U::getConfigInfo()->requestIP();
    static const char* kUserTypes[] = {"0", "10", "11", "2"};
    login->userType = std::string(input->userType >= 1 && input->userType <= 3 ? kUserTypes[input->userType] : "0");
    login->pinType = std::string(input->passType == 2 ? "1" : input->passType == 3 ? "2" : "0");
    login->secInfo = input->passType == 1 ? input->userPass
                                          : U::encryptSHA256(input->userName.value_or("") + input->userPass.value_or("") +
                                                             *login->random);
    login->user = input->userName;
    login->vcStr = input->verifyCode;
    std::string pass = input->userPass.value_or("");
    for (auto& c : pass)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    login->userPass_SHA256 = pass;
    login->callbackTarget = input->callbackTarget;
    login->callbackSelector = input->callbackSelector;

    std::weak_ptr<ProvisionSDKManager> weak = std::static_pointer_cast<ProvisionSDKManager>(shared_from_this());
    Adapter adapter = [weak, input, login](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
        auto in = FXDictionaryOf(callback);
        auto out = answerWithCallerInput(callback, input, true);
        auto operation = out->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
        auto manager = weak.lock();
        if (!manager || !operation) return FXWrap(out);
        if (operation->resultCode == "0") {
            auto store = items();
            if (input->userName && store) store->setStringForKey(*input->userName, "user_account");
            if (input->userName) manager->configInfo()->setAccount(input->userName);
            if (login->pinType && store) store->setStringForKey(*login->pinType, "user_pintype");
            if (login->pinType) manager->configInfo()->setPinType(login->pinType);
            if (auto reply = in->objectForKeyAs<LoginOutput>(PROVISION_SDK_KEY_RESPONSE_INFO))
                manager->setLoginOutputToNimbraConfig(*reply);
            manager->setUserType(login->userType);
            manager->setPinType(login->pinType);
            manager->configInfo()->setIsOnline(true);
            manager->configInfo()->setIsOffline(false);
            FXManagerCenter::defaultCenter()->triggerApplicationDidLoginTask(FXId(std::string(kAasLoginType)));
        } else if (operation->resultCode == "200059504") {
            manager->handleAuthLoginToGetVerifyCode(input);
        }
        return FXWrap(out);
    };
    return startOperation(
        fxActionOf<LoginAction>(), login, true, error, fxSelector<&ProvisionSDKManager::authLoginWithInputAndError>(),
        [&](ProvisionSDKOperationSession& s) {
            s.authRequestBase = input;
            s.loginInput = login;
        },
        false, adapter);
}

void ProvisionSDKManager::handleAuthLoginToGetVerifyCode(const std::shared_ptr<AuthLoginInput>& input) {
    auto code = std::make_shared<VerifyCodeInput>();
    code->account = input->userName;
    code->callbackTarget = input->callbackTarget;
    code->callbackSelector = input->callbackSelector;
    Adapter adapter = [input](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
        auto in = FXDictionaryOf(callback);
        auto out = answerWithCallerInput(callback, input, false);
        auto node = std::make_shared<AuthNode>();
        if (auto picture = in ? in->objectForKeyAs<VerifyCodeOutput>(PROVISION_SDK_KEY_RESPONSE_INFO) : nullptr)
            node->captcha = picture->stream;
        out->setObjectForKey(FXWrap(node), PROVISION_SDK_KEY_RESPONSE_INFO);
        return FXWrap(out);
    };
    startOperation(
        fxActionOf<VerifyCodeAction>(), code, code->isInputValid(), nullptr,
        fxSelector<&ProvisionSDKManager::handleAuthLoginToGetVerifyCode>(),
        [&](ProvisionSDKOperationSession& s) { s.verifyCodeInput = code; }, false, adapter);
}

std::uint32_t ProvisionSDKManager::authLogoutWithInputAndError(const std::shared_ptr<AuthLogoutInput>& input,
                                                               platform::Error* error) {
    if (!input) return refuse(error, "IllegalInputParam!");
    if (noInternet()) configInfo_->setIsOffline(true);
    if (!configInfo_->isOnline() || configInfo_->isOffline()) return 0;
    if (input->waitTag != 1) {
        wipeLogin();
        return FXInvalidSequence;
    }
    auto stored = U::getConfigInfo()->values();
    auto logout = std::make_shared<LogoutInput>();
    logout->msisdn = stored.account;
    logout->userid = stored.userID;
    logout->token = stored.token;
    logout->loginid = stored.loginID;
    logout->callbackTarget = input->callbackTarget;
    logout->callbackSelector = input->callbackSelector;
    std::weak_ptr<ProvisionSDKManager> weak = std::static_pointer_cast<ProvisionSDKManager>(shared_from_this());
    return startOperation(
        fxActionOf<LogoutAction>(), logout, logout->isInputValid(), error,
        fxSelector<&ProvisionSDKManager::authLogoutWithInputAndError>(),
        [&](ProvisionSDKOperationSession& s) {
            s.authRequestBase = input;
            s.logoutInput = logout;
        },
        false, nullptr, "IllegalInputParam!",
        [weak](const std::shared_ptr<FXSessionBase>& session, const FXOptionalError& error) {
            if (auto manager = weak.lock()) manager->handleAuthLogoutSesssionWithError(session, error);
        });
}

void ProvisionSDKManager::handleAuthLogoutSesssionWithError(const std::shared_ptr<FXSessionBase>& base,
                                                           const FXOptionalError&) {
    auto session = std::dynamic_pointer_cast<ProvisionSDKOperationSession>(base);
    if (!session || !session->currentOperation || session->currentOperation->resultCode != "0") return;
    FXTRACE(FXTraceLevelDebug, kProvisionTraceCategory, "handleAuthLogoutSesssion");
    FXManagerCenter::defaultCenter()->triggerApplicationDidLogoutTask();
    wipeLogin();
    configInfo_->setIsLogout(true);
    configInfo_->setIsOnline(false);
    configInfo_->setIsOffline(true);
}

void ProvisionSDKManager::wipeLogin() {
    auto dict = items();
    std::string kept = dict ? dict->stringForKey("addr_aas_https") : std::string();
    configInfo_->recoverToInitializeState();
    if (!dict) return;
    dict->withLock([&](platform::Value& all) {
        all = platform::Value::object();
        if (!kept.empty()) all["addr_aas_https"] = kept;
    });
}
