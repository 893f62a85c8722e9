#include "SyncLibary/CVLoginEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVRegisterDeviceEngine.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUtility.h"
#include "SyncLibary/NSStringAddition.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

using platform::Value;

namespace {

constexpr const char* kLoginFailed = "登录失败，请重新登录";

Value envelope(const std::string& method, Value params) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}, {"id", CVUIDeviceHardware::uuid()}};
}

void setUserDefault(const std::string& key, const std::string& value) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObjectForKey(value, key);
    defaults.synchronize();
}

long long codeOf(const Value& error) {
    auto code = CVJSON::cv_jsonObjectForKey(error, "code");
    return code ? CVJSON::integerValue(*code) : 0;
}

std::string messageOf(const Value& error) {
    auto message = CVJSON::cv_jsonObjectForKey(error, "message");
    return message && message->is_string() ? message->get<std::string>() : std::string();
}

}  // namespace

void CVGetSMSAuthCode::parse(const Value& reply) {
    CVNetworkDataRootNode::parse(reply);
    if (auto r = CVJSON::cv_jsonObjectForKey(reply, "result")) result = CVJSON::stringValue(*r);
}

std::shared_ptr<CVLoginEngine> CVLoginEngine::create() { return std::shared_ptr<CVLoginEngine>(new CVLoginEngine()); }

CVLoginEngine::~CVLoginEngine() {
    delegate.reset();
    if (request) request->cancel();
}

std::shared_ptr<CVRegisterDeviceEngine> CVLoginEngine::registerApnsEngine() {
    if (!registerApnsEngine_) registerApnsEngine_ = std::make_shared<CVRegisterDeviceEngine>();
    return registerApnsEngine_;
}

std::string CVLoginEngine::loginDigest(const std::string& password) {
    const std::string domain = platform::Settings::shared().string("sync.login_digest_domain");
    return platform::Text::uppercase(NSStringAddition::sha1(domain + ":" + password));
}

std::optional<std::string> CVLoginEngine::storedPassword() {
    return platform::Keychain::standard().passwordText(CVOwner::kKeychainService, kPasswordKey);
}

void CVLoginEngine::httpPostWithDictionary(const std::string& url, const Value& dictionary) {
    httpPostWithParams(url, CVJSON::CVJSONString(dictionary).value_or(""));
}

void CVLoginEngine::httpPostWithParams(const std::string& url, const std::string& text) {
    httpPostWithData(url, platform::toBytes(text));
}

void CVLoginEngine::httpPostWithData(const std::string& url, const platform::Bytes& data) {
    if (request) request->cancel();
    auto r = CVHttpRequest::create();
    r->setURL(url);
    r->setTimeoutInterval(30);
    r->setHTTPMethod("POST");
    r->setHTTPBody(data);
    r->setValueForHTTPHeaderField("Text", "Content-Type");
    request = r;
    r->startWithDelegate(std::static_pointer_cast<CVHttpRequestDelegate>(shared_from_this()));
}

void CVLoginEngine::getVerifyCode(const std::string& mobile) {
    curUserName = mobile;
    setUserDefault("username", mobile);
    setUserDefault("VerifyUsername", mobile);
    httpPostWithDictionary(CVBasicManager::model()->sdkServerURL(),
                           envelope("sms/get", {{"device_id", CVUIDeviceHardware::getDeviceUUID()}, {"mobile", mobile}}));
    curLoginStep = 4;
}

void CVLoginEngine::getAuthVerifyCode(const std::string& mobile) {
    curUserName = mobile;
    setUserDefault("username", mobile);
    httpPostWithDictionary(CVBasicManager::model()->sdkServerURL(),
                           envelope("sms/reg/get", {{"device_id", CVUIDeviceHardware::getDeviceUUID()}, {"mobile", mobile}}));
    curLoginStep = 1;
}

void CVLoginEngine::authRegisterWithMobileWithPwdWithCode(const std::string& mobile, const std::string& password,
                                                          const std::string& code) {
    curUserName = mobile;
    curPass = password;
    Value params = {{"device_id", CVUIDeviceHardware::getDeviceUUID()},
                    {"client_id", "1"},
                    {"aoi_token", CVUtility::shared().deviceToken()},
                    {"from", CVBasicManager::model()->SDKChannel()},
                    {"version", CVBasicManager::bundleVersion()},
                    {"mobile", mobile},
                    {"password", password},
                    {"code", code}};
    httpPostWithDictionary(CVBasicManager::model()->sdkServerURL(), envelope("user/reg", params));
    curLoginStep = 2;
}

void CVLoginEngine::loginWithCodeWithCodeWithType(const std::string& user, const std::string& secret, int type) {
    curUserName = user;
    md5Pass.reset();
    std::optional<std::string> pwdType;
    switch (type) {
        case 1:
            curPass = secret;
            pwdType = "1";
            break;
        case 2:
            curPass = loginDigest(secret);
            pwdType = "2";
            break;
        case 3:
            curPass = loginDigest(secret);
            md5Pass = NSStringAddition::MD5(secret);
            pwdType = "2";
            break;
        default: curPass = secret; break;
    }
    Value params = {{"client_id", "1"},
                    {"app_id", platform::Bundle::main()->bundleIdentifier()},
                    {"device_id", CVUIDeviceHardware::getDeviceUUID()},
                    {"aoi_token", CVUtility::shared().deviceToken()},
                    {"from", CVBasicManager::model()->SDKChannel()},
                    {"version", CVBasicManager::bundleVersion()},
                    {"username", user},
                    {"password", curPass}};
    if (pwdType) params["pwd_type"] = *pwdType;
    if (md5Pass) params["pim_password"] = *md5Pass;
    params["extra_keys"] = Value::array({"mobile", "is_vip", "mobile_net", "charge", "ims_flag", "vnet_flag", "fnet_flag"});
    curLoginStep = type == 1 ? 3 : 0;
    httpPostWithDictionary(CVBasicManager::model()->sdkServerURL(), envelope("auth/login", params));
}

bool CVLoginEngine::checkGetVerifyResponse(const std::string& reply) {
    auto parsed = CVJSON::objectFromCVJSONString(reply).value_or(Value());
    auto d = delegate.lock();
    if (auto error = CVJSON::cv_jsonObjectForKey(parsed, "error")) {
        if (d) d->getVerifyCodeFail(messageOf(*error));
    } else if (d) {
        d->getVerifyCodeSuccess();
    }
    return true;
}

bool CVLoginEngine::checkAuthRegisterGetVerifyResponse(const std::string& reply) {
    auto parsed = CVJSON::objectFromCVJSONString(reply).value_or(Value());
    auto d = delegate.lock();
    if (auto error = CVJSON::cv_jsonObjectForKey(parsed, "error")) {
        if (d) d->getAuthVerifyCodeFail(messageOf(*error));
    } else if (d) {
        d->getAuthVerifyCodeSuccess();
    }
    return true;
}

bool CVLoginEngine::checkAuthRegisterResponse(const std::string& reply) {
    auto parsed = CVJSON::objectFromCVJSONString(reply).value_or(Value());
    auto d = delegate.lock();
    if (auto error = CVJSON::cv_jsonObjectForKey(parsed, "error")) {
        if (d) d->authRegisterFailErrorCode(messageOf(*error), codeOf(*error));
        return true;
    }
    auto result = CVJSON::cv_jsonObjectForKey(parsed, "result").value_or(Value());
    auto passId = CVJSON::cv_jsonObjectForKey(result, "pass_id");
    auto userId = CVJSON::cv_jsonObjectForKey(result, "user_id");
    if (passId && userId) {
        CVOwner::share().setUser_id(CVJSON::stringValue(*userId).value_or(""));
        CVOwner::share().setPass_id(CVJSON::stringValue(*passId).value_or(""));
        if (d) d->authRegisterSuccess();
    }
    return true;
}

bool CVLoginEngine::checkLoginResponse(const std::string& reply) {
    auto parsed = CVJSON::objectFromCVJSONString(reply);
    auto d = delegate.lock();
    if (!parsed) {
        if (d) d->loginFailWithStrWithError("", kLoginFailed, -1);
        return true;
    }
    if (auto error = CVJSON::cv_jsonObjectForKey(*parsed, "error")) {
        const long long code = codeOf(*error);
        setLoginState(code);
        if (d) d->loginFailWithStrWithError("", code == -32074 ? kLoginFailed : messageOf(*error), code);
        return true;
    }
    auto result = CVJSON::cv_jsonObjectForKey(*parsed, "result").value_or(Value());
    auto session = CVJSON::cv_jsonObjectForKey(result, "session");
    auto userId = CVJSON::cv_jsonObjectForKey(result, "user_id");
    if (session && userId) {
        auto& owner = CVOwner::share();
        owner.setPhonenumber(curUserName);
        owner.setSession(CVJSON::stringValue(*session).value_or(""));
        owner.setUser_id(CVJSON::stringValue(*userId).value_or(""));
        auto passId = CVJSON::cv_jsonObjectForKey(result, "pass_id");
        owner.setPass_id(passId ? CVJSON::stringValue(*passId).value_or("") : "");
        auto expire = CVJSON::cv_jsonObjectForKey(result, "expire_time");
        owner.setExpireTime(platform::Clock::now() + static_cast<double>(expire ? CVJSON::integerValue(*expire) : 0));
        setLoginState(0);
        if (d) d->loginSuccessWithStr("", "");
    }
    return true;
}

bool CVLoginEngine::checkSessionResponse(const std::string& reply) {
    auto parsed = CVJSON::objectFromCVJSONString(reply).value_or(Value());
    auto d = delegate.lock();
    if (auto error = CVJSON::cv_jsonObjectForKey(parsed, "error")) {
        if (d) d->loginFailWithStrWithError("", messageOf(*error), codeOf(*error));
        setLoginState(codeOf(*error));
        return false;
    }
    if (d) d->loginSuccessWithStr("", "");
    return true;
}

void CVLoginEngine::setLoginState(long long code) {
    auto& defaults = platform::UserDefaults::standard();
    auto& keychain = platform::Keychain::standard();
    if (code == 0) {
        if (curLoginStep == 3) {
            keychain.deletePassword(CVOwner::kKeychainService, kPasswordKey);
            defaults.setObjectForKey(curUserName, "VerifyUsername");
        } else {
            keychain.setPasswordText(CVOwner::kKeychainService, kPasswordKey, curPass);
        }
        defaults.setObjectForKey(curUserName, "username");
        defaults.setObjectForKey(CVOwner::share().user_id(), "Ostrauserid");
    } else if (code == 2 || code == -32032 || code == -32034) {
        defaults.setObjectForKey(curUserName, "username");
        CVOwner::share().setSession(std::nullopt);
    } else if (code == 107000 || code == 107007 || code == 107009) {
        defaults.setObjectForKey(curUserName, "username");
        keychain.deletePassword(CVOwner::kKeychainService, kPasswordKey);
    } else {
        defaults.setObjectForKey(curUserName, "username");
    }
    defaults.synchronize();
}

void CVLoginEngine::httpRequestFinish(const std::optional<platform::Bytes>& data) {
    auto keep = shared_from_this();
    const std::string reply = data ? platform::toString(*data) : std::string();
    switch (curLoginStep) {
        case 0:
        case 3: checkLoginResponse(reply); break;
        case 1: checkAuthRegisterGetVerifyResponse(reply); break;
        case 2: checkAuthRegisterResponse(reply); break;
        case 4: checkGetVerifyResponse(reply); break;
        case 5: checkSessionResponse(reply); break;
        default: break;
    }
    auto parsed = CVJSON::objectFromCVJSONString(reply).value_or(Value());
    if (auto error = CVJSON::cv_jsonObjectForKey(parsed, "error"); error && codeOf(*error) == -32074)
        registerApnsEngine()->registerOnCompletionOnError([] { logoutWhenSessionUseless(); },
                                                          [](long long, const std::string&) { logoutWhenSessionUseless(); });
}

void CVLoginEngine::httpRequestFail(long long /*code*/) {
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->loginFailWithStrWithError("", kCVCheckNetworkText, -1);
    setLoginState(-1);
}
