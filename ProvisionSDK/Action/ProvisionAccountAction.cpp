#include "ProvisionSDK/Action/ProvisionAccountAction.h"

#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "ProvisionSDK/Accessor/ProvisionSDKServiceIFAccessor.h"
#include "ProvisionSDK/Action/ProvisionActionRegistry.h"
#include "ProvisionSDK/Manager/ProvisionSDKOperationSession.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Reply/ProvisionReplySchema.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"

namespace {
using Session = ProvisionSDKOperationSession;
using Target = std::shared_ptr<FXObject>;
using R = ProvisionAccountAction::Response;
using C = ProvisionAccountAction::CodeFrom;

std::shared_ptr<ProvisionSDKServiceIFAccessor> accessor() { return ProvisionSDKServiceIFAccessor::defaultAccessor(); }

#define SLOT(field) [](Session& s) -> std::shared_ptr<AuthRequestBase> { return s.field; }
#define SEND(operation, field)                                                                  \
    [](Session& s, const Target& t, const FXSelector& a, FXId o) -> std::uint32_t {            \
        return s.field ? accessor()->operation##WithTargetWithActionWithObject(s.field, t, a, std::move(o)) : 0; \
    }

using S = ProvisionAccountAction::Shape;
// The shape of class A, answering under Handler; a null domain is the class's name.
template <class A, auto Handler>
S shape(std::int32_t type, const char* domain, R response, const char* key, decltype(S::input) input,
        decltype(S::send) send) {
    S s{};
    s.className = fxActionName<A>();
    s.type = type;
    s.handler = &fxSelector<Handler>();
    s.domain = domain ? domain : fxActionName<A>();
    s.response = response;
    s.responseKey = key;
    s.input = input;
    s.send = send;
    return s;
}

const S& authTokenRefresh() {
    static const S s = shape<AuthTokenRefreshAction, &AuthTokenRefreshAction::handleAuthTokenRefresh>(
        0, "AuthTokenRefresh", R::Key, "authTokenRefreshOutput", SLOT(authTokenRefreshInput),
        SEND(authTokenRefresh, authTokenRefreshInput));
    return s;
}
const S& getDyncPasswd() {
    static const S s = shape<GetDyncPasswdAction, &GetDyncPasswdAction::handleGetDyncPasswd>(
        1, nullptr, R::Key, "getDyncPasswdOutput", SLOT(getDyncPasswdInput), SEND(getDyncPasswd, getDyncPasswdInput));
    return s;
}
const S& login() {
    static const S s = shape<LoginAction, &LoginAction::handleLogin>(2, "Login", R::Key, "loginOutput",
                                                                     SLOT(loginInput), SEND(login, loginInput));
    return s;
}
const S& logout() {
    static const S s = [] {
        auto v = shape<LogoutAction, &LogoutAction::handleLogout>(3, "Logout", R::EmptyText, nullptr, SLOT(logoutInput),
                                                                  SEND(logout, logoutInput));
        v.quietStart = v.operationOnReply = v.silentWhenGone = true;
        v.callbackTrace = false;
        return v;
    }();
    return s;
}
const S& pcModifyPWD() {
    static const S s = [] {
        auto v = shape<PcModifyPWDAction, &PcModifyPWDAction::handlepcModifyPWD>(
            4, "ModifyPWD", R::EmptyText, nullptr, SLOT(pcModifyPWDInput), SEND(pcModifyPWD, pcModifyPWDInput));
        v.quietStart = v.silentWhenGone = true;
        v.callbackTrace = false;
        return v;
    }();
    return s;
}
const S& verifyCode() {
    static const S s = [] {
        auto v = shape<VerifyCodeAction, &VerifyCodeAction::handleVerifyCode>(
            5, "VerifyCode", R::Key, "verifyCodeOutput", SLOT(verifyCodeInput), SEND(verifyCode, verifyCodeInput));
        v.quietStart = v.silentWhenGone = true;
        return v;
    }();
    return s;
}
const S& verifyCodeAuth() {
    static const S s = shape<VerifyCodeAuthAction, &VerifyCodeAuthAction::handleVerifyCodeAuth>(
        6, "VerifyCodeAuth", R::Absent, nullptr, SLOT(verifyCodeAuthInput), SEND(verifyCodeAuth, verifyCodeAuthInput));
    return s;
}
const S& verifyDyncPasswd() {
    static const S s = shape<VerifyDyncPasswdAction, &VerifyDyncPasswdAction::handleVerifyDyncPasswd>(
        7, "VerifyDyncPasswd", R::Absent, nullptr, SLOT(verifyDyncPasswdInput),
        SEND(verifyDyncPasswd, verifyDyncPasswdInput));
    return s;
}
const S& setNotificationParam() {
    static const S s = shape<SetNotificationParamAction, &SetNotificationParamAction::handleSetNotificationParam>(
        9, "SetNotificationParam", R::EmptyText, nullptr, SLOT(setNotificationParamInput),
        SEND(setNotificationParamAction, setNotificationParamInput));
    return s;
}
const S& thirdLogin() {
    static const S s = [] {
        auto v = shape<ThirdLoginAction, &ThirdLoginAction::handleThirdLogin>(
            11, "ThirdLogin", R::Key, PROVISION_SDK_KEY_RESPONSE_INFO, SLOT(thirdLoginInput),
            SEND(thirdLogin, thirdLoginInput));
        v.transportCode = true;
        return v;
    }();
    return s;
}
const S& credentialToken() {
    static const S s = shape<CredentialTokenAction, &CredentialTokenAction::handleCredentialToken>(
        12, nullptr, R::Key, PROVISION_SDK_KEY_RESPONSE_INFO, SLOT(credentialTokenInput),
        SEND(credentialToken, credentialTokenInput));
    return s;
}
const S& registerLogin() {
    static const S s = [] {
        auto v = shape<RegisterLoginAction, &RegisterLoginAction::handleRegisterLogin>(
            13, nullptr, R::Absent, nullptr, SLOT(registerLoginInput), SEND(registerLogin, registerLoginInput));
        v.codeFrom = C::ErrorCode;
        v.descInTrace = true;
        return v;
    }();
    return s;
}
const S& getPictureCode() {
    static const S s = shape<GetPictureCodeAction, &GetPictureCodeAction::handleGetGetPictureCode>(
        14, nullptr, R::Key, PROVISION_SDK_KEY_RESPONSE_INFO, SLOT(getPictureCodeInput),
        SEND(getGetPictureCode, getPictureCodeInput));
    return s;
}
const S& getCommConfig() {
    static const S s = shape<GetCommConfigAction, &GetCommConfigAction::handleGetCommConfig>(
        14, nullptr, R::Key, PROVISION_SDK_KEY_RESPONSE_INFO, SLOT(getCommConfigIn),
        SEND(getCommConfig, getCommConfigIn));
    return s;
}
const S& createUser() {
    static const S s = [] {
        auto v = shape<CreateUserAction, &CreateUserAction::handleCreateUser>(
            15, nullptr, R::Absent, nullptr, SLOT(createUserIn), SEND(createUser, createUserIn));
        v.codeFrom = C::Return;
        v.descInTrace = true;
        return v;
    }();
    return s;
}
const S& modifyNimbraPwd() {
    static const S s = [] {
        auto v = shape<ModifyNimbraPwdAction, &ModifyNimbraPwdAction::handleModifyNimbraPwd>(
            16, nullptr, R::Absent, nullptr, SLOT(modifyNimbraPwdIn), SEND(modifyNimbraPwd, modifyNimbraPwdIn));
        v.codeFrom = C::Return;
        v.descInTrace = true;
        return v;
    }();
    return s;
}
const S& getNumAttribution() {
    static const S s = [] {
        auto v = shape<GetNumAttributionAction, &GetNumAttributionAction::handleGetNumAttribution>(
            17, nullptr, R::Key, PROVISION_SDK_KEY_RESPONSE_INFO, SLOT(getNumAttributionInput),
            SEND(getNumAttribution, getNumAttributionInput));
        v.codeFrom = C::Return;
        v.canceledAtInfo = true;
        return v;
    }();
    return s;
}
const S& getCert() {
    static const S s = [] {
        auto v = shape<GetCertAction, &GetCertAction::handleGetCertAction>(
            0, nullptr, R::Certificate, nullptr, SLOT(getCertInput),
            [](Session&, const Target& t, const FXSelector& a, FXId o) {
                return accessor()->getCertWithTargetWithActionWithObject(t, a, std::move(o));
            });
        v.canceledAtInfo = true;
        return v;
    }();
    return s;
}
const S& getToken() {
    static const S s = [] {
        auto v = shape<GetTokenAction, &GetTokenAction::handleGetToken>(
            18, nullptr, R::Key, PROVISION_SDK_KEY_RESPONSE_INFO, SLOT(getTokenInput), SEND(getToken, getTokenInput));
        v.codeFrom = C::OAuthError;
        return v;
    }();
    return s;
}
const S& refreshToken() {
    static const S s = [] {
        auto v = shape<RefreshTokenAction, &RefreshTokenAction::handleRefreshToken>(
            19, nullptr, R::Key, PROVISION_SDK_KEY_RESPONSE_INFO, SLOT(refreshTokenInput),
            SEND(refreshToken, refreshTokenInput));
        v.codeFrom = C::OAuthError;
        return v;
    }();
    return s;
}
#undef SLOT
#undef SEND

std::optional<std::string> textOf(const std::shared_ptr<FXDictionary>& reply, const char* key) {
    auto text = reply->objectForKeyAs<std::string>(key);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}
}  // namespace

ProvisionAccountAction::ProvisionAccountAction(const Shape& shape) : shape_(shape) {}

void ProvisionAccountAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<Session>(base);
    if (!session) return;
    auto operation = ProvisionSDKOperation::operationWithTypeAndSequence(shape_.type, base->mainOpSequence());
    std::uint32_t sequence = shape_.send(*session, shared_from_this(), *shape_.handler, FXWrap(operation));
    session->currentAccessorSequence = sequence;
    if (shape_.quietStart) return;
    session->currentOperation = operation;
    FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, "%s start, session.mainOpSequnce=%d, accessor.sequence=%d",
            shape_.className, base->mainOpSequence(), sequence);
}

void ProvisionAccountAction::handleReply(const FXId& replyObject) {
    auto reply = FXDictionaryOf(replyObject);
    auto operation = reply ? reply->objectForKeyAs<ProvisionSDKOperation>(kFXHttpRespCbkObj) : nullptr;
    auto manager = hostManager();
    auto base = operation && manager ? manager->usingOperationSession(operation->sequence) : nullptr;
    auto session = std::dynamic_pointer_cast<Session>(base);
    if (!session) {
        if (base) manager->endUsingOperationSession(base);
        if (shape_.canceledAtInfo)
            FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, "session canceled!");
        else if (!shape_.silentWhenGone)
            FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "session can not be nil!");
        return;
    }
    if (shape_.operationOnReply) session->currentOperation = operation;
    auto flag = reply->objectForKeyAs<bool>(kFXHttpRespIsSucc);
    const bool success = flag && *flag;
    std::optional<std::string> code;
    std::optional<std::string> desc;
    if (shape_.codeFrom == CodeFrom::OAuthError) {
        code = textOf(reply, PROVISION_SDK_KEY_OAUTH_ERROR).value_or("0");
    } else if (!success) {
        auto status = reply->objectForKeyAs<int>(kFXHttpRespHttpResultCode);
        code = shape_.transportCode && status ? std::to_string(*status) : std::string("-1");
    } else if (shape_.codeFrom == CodeFrom::Return) {
        code = textOf(reply, provisionreply::key::returnCode);
        desc = textOf(reply, provisionreply::key::desc);
    } else if (shape_.codeFrom == CodeFrom::ErrorCode) {
        code = textOf(reply, provisionreply::key::errorCode);
        desc = textOf(reply, provisionreply::key::msg);
    } else {
        code = textOf(reply, provisionreply::key::resultCode);
    }
    operation->isSuccess = success;
    operation->resultCode = code;
    if (desc) operation->resultDesc = desc;
    if (shape_.descInTrace)
        FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, "%s callBack resultCode:%@, resultDesc:%@", shape_.className,
                code, desc);
    else if (shape_.callbackTrace)
        FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, "%s callBack resultCode:%@", shape_.className, code);

    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), PROVISION_SDK_KEY_OPERATION_INFO);
    callback->setObjectForKey(FXWrap(shape_.input(*session)), PROVISION_SDK_KEY_REQUEST_INFO);
    switch (shape_.response) {
        case Response::Key: callback->setObjectForKey(reply->objectForKey(shape_.responseKey), PROVISION_SDK_KEY_RESPONSE_INFO); break;
        case Response::EmptyText: callback->setObjectForKey(std::string(), PROVISION_SDK_KEY_RESPONSE_INFO); break;
        case Response::Absent: break;
        case Response::Certificate: {
            auto out = std::make_shared<GetCertOutput>();
            out->notBefore = textOf(reply, "notBefore");
            if (auto certs = reply->objectForKeyAs<std::vector<std::string>>("content")) out->certs = *certs;
            callback->setObjectForKey(FXWrap(out), PROVISION_SDK_KEY_RESPONSE_INFO);
            break;
        }
    }
    session->performCallback(FXWrap(callback));
    if (success && code == "0") {
        manager->actionExecuteSuccess(session);
    } else {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "%s request failed! resultCode:%@", shape_.className, code);
        manager->actionExecuteFailWithError(
            session, platform::Error{shape_.domain,
                                     static_cast<long>(ProvisionSDKUtils::integerValue(code.value_or(""))), ""});
    }
    manager->endUsingOperationSession(session);
}

#define PROVISION_ACTION_SHAPE(Name, shapeOf, handler) \
    Name::Name() : ProvisionAccountAction(shapeOf()) { expose<&Name::handler>(); }
PROVISION_ACTION_SHAPE(AuthTokenRefreshAction, authTokenRefresh, handleAuthTokenRefresh)
PROVISION_ACTION_SHAPE(GetDyncPasswdAction, getDyncPasswd, handleGetDyncPasswd)
PROVISION_ACTION_SHAPE(LoginAction, login, handleLogin)
PROVISION_ACTION_SHAPE(LogoutAction, logout, handleLogout)
PROVISION_ACTION_SHAPE(PcModifyPWDAction, pcModifyPWD, handlepcModifyPWD)
PROVISION_ACTION_SHAPE(VerifyCodeAction, verifyCode, handleVerifyCode)
PROVISION_ACTION_SHAPE(VerifyCodeAuthAction, verifyCodeAuth, handleVerifyCodeAuth)
PROVISION_ACTION_SHAPE(VerifyDyncPasswdAction, verifyDyncPasswd, handleVerifyDyncPasswd)
PROVISION_ACTION_SHAPE(SetNotificationParamAction, setNotificationParam, handleSetNotificationParam)
PROVISION_ACTION_SHAPE(ThirdLoginAction, thirdLogin, handleThirdLogin)
PROVISION_ACTION_SHAPE(CredentialTokenAction, credentialToken, handleCredentialToken)
PROVISION_ACTION_SHAPE(RegisterLoginAction, registerLogin, handleRegisterLogin)
PROVISION_ACTION_SHAPE(GetPictureCodeAction, getPictureCode, handleGetGetPictureCode)
PROVISION_ACTION_SHAPE(GetCommConfigAction, getCommConfig, handleGetCommConfig)
PROVISION_ACTION_SHAPE(CreateUserAction, createUser, handleCreateUser)
PROVISION_ACTION_SHAPE(ModifyNimbraPwdAction, modifyNimbraPwd, handleModifyNimbraPwd)
PROVISION_ACTION_SHAPE(GetNumAttributionAction, getNumAttribution, handleGetNumAttribution)
PROVISION_ACTION_SHAPE(GetCertAction, getCert, handleGetCertAction)
PROVISION_ACTION_SHAPE(GetTokenAction, getToken, handleGetToken)
PROVISION_ACTION_SHAPE(RefreshTokenAction, refreshToken, handleRefreshToken)
#undef PROVISION_ACTION_SHAPE
