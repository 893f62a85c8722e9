#include "ProvisionSDK/Action/NimbraAuth/NimbraLoginAction.h"

#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraAuthSupport.h"
#include "ProvisionSDK/Action/ProvisionActionRegistry.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Manager/ProvisionSDKOperationSession.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "ProvisionSDK/Utils/ProvisionSDKSupport.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/web/WebAddress.h"

namespace {
using U = ProvisionSDKUtils;
using Text = ProvisionText;
constexpr const char* kCertNotBefore = "server_cert_notbefore";
constexpr const char* kCertContent = "server_cert_content";
constexpr const char* kNimbraLoginDomain = "NimbraLogin";

using provision::items;
std::shared_ptr<ProvisionSDKManager> manager() { return ProvisionSDKManager::shareInstance(); }

Text itemText(const char* key) {
    auto dict = items();
    if (!dict || !dict->hasNonEmptyString(key)) return std::nullopt;
    return dict->stringForKey(key);
}

// The stored certificate: its validity start and its Base64 chain.
std::optional<std::pair<std::string, std::vector<std::string>>> storedCertificate() {
    auto dict = items();
    if (!dict) return std::nullopt;
    auto notBefore = dict->objectForKey(kCertNotBefore);
    auto content = dict->objectForKey(kCertContent);
    if (!notBefore || !content || !notBefore->is_string() || !content->is_array()) return std::nullopt;
    std::vector<std::string> chain;
    for (const auto& item : *content)
        if (item.is_string()) chain.push_back(item.get<std::string>());
    return std::make_pair(notBefore->get<std::string>(), chain);
}

std::shared_ptr<ProvisionSDKOperationSession> loginSession(std::uint32_t sequence) {
    return std::dynamic_pointer_cast<ProvisionSDKOperationSession>(manager()->usingOperationSession(sequence));
}

constexpr const char* kNimbraLoginGone = "nimbraLogin session is canceled.";

std::shared_ptr<AuthRequestBase> requestOf(const std::shared_ptr<FXDictionary>& callback) {
    return callback ? callback->objectForKeyAs<AuthRequestBase>(PROVISION_SDK_KEY_REQUEST_INFO) : nullptr;
}

std::string defaultLoginKey() { return platform::Settings::shared().string("cloud.login_default_key"); }
}  // namespace

NimbraLoginAction::NimbraLoginAction() {
    expose<&NimbraLoginAction::getCertCallbackSelector>();
    expose<&NimbraLoginAction::thirdLoginCallbackSelector>();
    expose<&NimbraLoginAction::getVerifyCodeCallbackSelector>();
}

void NimbraLoginAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<ProvisionSDKOperationSession>(base);
    if (!session) return;
    if (storedCertificate()) doLogin(session);
    else doCertificateIsLogin(session, true);
}

void NimbraLoginAction::doCertificateIsLogin(const Session& session, bool isLogin) {
    FXTRACE(FXTraceLevelDebug, kProvisionTraceCategory, "failed to get local certificate, begin to get from server.");
    auto input = std::make_shared<GetCertInput>();
    input->setCallback(shared_from_this(), fxSelector<&NimbraLoginAction::getCertCallbackSelector>());
    input->callbackContext = FXArray{FXId(isLogin), FXId(session->mainOpSequence())};
    if (manager()->getCertAndError(input, nullptr) == 0 && isLogin) doLogin(session);
}

void NimbraLoginAction::getCertCallbackSelector(const FXId& object) {
    auto callback = FXDictionaryOf(object);
    auto request = requestOf(callback);
    auto context = request ? FXCast<FXArray>(request->callbackContext) : nullptr;
    if (!context || context->size() != 2) return;
    auto isLogin = FXCast<bool>(context->at(0));
    auto session = loginSession(provision::sequenceOf(context->at(1)));
    if (!session) return;
    auto operation = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    auto output = callback->objectForKeyAs<GetCertOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    if (operation && operation->resultCode == "0") {
        if (output && output->notBefore && output->certs) {
            platform::Value chain = platform::Value::array();
            for (const auto& cert : *output->certs) chain.push_back(cert);
            if (auto dict = items()) {
                dict->setStringForKey(*output->notBefore, kCertNotBefore);
                dict->setObjectForKey(chain, kCertContent);
            }
            NimbraConfig::shareInstance()->save();
        }
    } else {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "failed to get certificate from server, provisionSDKOperation = %@",
                operation ? operation->description() : std::string("(null)"));
    }
    if (isLogin && *isLogin) doLogin(session);
    manager()->endUsingOperationSession(session);
}

void NimbraLoginAction::doLogin(const Session& session) {
    auto input = constructThirdLoginInput(*session);
    input->setCallback(shared_from_this(), fxSelector<&NimbraLoginAction::thirdLoginCallbackSelector>());
    input->callbackContext = FXId(session->mainOpSequence());
    std::optional<std::string> skey;
    auto certificate = storedCertificate();
    if (certificate) {
        std::string key = FXUtils::createUUID();
        auto address = platform::WebAddress::parse(U::getConfigInfo()->aasServerSelfEncryptUrl().value_or(""));
        skey = U::encryptWithCertChain(key, certificate->second, address ? Text(address->host()) : Text(""));
        if (skey) {
            input->clientkey_encrypt = key;
            input->clientkey_decrypt = key;
            input->customHeaders["x-CertNotBefore"] = certificate->first;
            input->customHeaders["x-SKey"] = *skey;
        }
    }
    if (!skey) doCertificateIsLogin(session, false);
    FXTRACE(FXTraceLevelDebug, kProvisionTraceCategory, "thirdLoginInput = %@", input->description());
    if (manager()->thirdLoginAndError(input, nullptr) == 0) provision::endRefused(session, operationType(), getLoginInput(*session), kNimbraLoginDomain);
}

void NimbraLoginAction::thirdLoginCallbackSelector(const FXId& object) {
    auto callback = FXDictionaryOf(object);
    auto operation = callback ? callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO) : nullptr;
    if (!operation) return;
    if (operation->succeeded()) thirdLoginSucceed(callback);
    else thirdLoginFailed(callback);
}

void NimbraLoginAction::thirdLoginSucceed(const std::shared_ptr<FXDictionary>& callback) {
    auto session = provision::outerSession(callback, kNimbraLoginGone);
    if (!session) return;
    auto inner = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    auto output = callback->objectForKeyAs<ThirdLoginOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    if (output) saveThirdLoginOutputData(*output);
    auto owner = manager();
    owner->configInfo()->setAccount(getLoginAccount(*session));
    if (operationType() == 22 && session->nimbraLoginInput)
        owner->configInfo()->setPassWord(session->nimbraLoginInput->userPass);
    FXManagerCenter::defaultCenter()->triggerApplicationDidLoginTask(FXId(std::string(kAasLoginType)));
    auto reply = provision::outerCallback(*inner, operationType(), session->mainOpSequence(), getLoginInput(*session));
    auto node = std::make_shared<AuthNode>();
    if (output && parseThirdLoginOutputToAuthNode(*output, *node))
        reply->setObjectForKey(FXWrap(node), PROVISION_SDK_KEY_RESPONSE_INFO);
    provision::finishOuter(session, reply, true, kNimbraLoginDomain);
    owner->endUsingOperationSession(session);
}

void NimbraLoginAction::thirdLoginFailed(const std::shared_ptr<FXDictionary>& callback) {
    auto session = provision::outerSession(callback, kNimbraLoginGone);
    if (!session) return;
    auto inner = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    const Text code = inner->resultCode;
    if (code == "200059504") {
        getVerifyCode(session);
        manager()->endUsingOperationSession(session);
        return;
    }
    if (code == "200059509") {
        if (auto dict = items()) {
            dict->removeObjectForKey(kCertNotBefore);
            dict->removeObjectForKey(kCertContent);
        }
        NimbraConfig::shareInstance()->save();
        auto tried = session->userInfo->objectForKeyAs<std::int64_t>(kSessionUserInfoKeyRetriedTimes);
        std::int64_t count = tried ? *tried : 0;
        if (count <= 2) {
            FXTRACE(FXTraceLevelDebug, kProvisionTraceCategory, "certificate has expired, retry login");
            session->userInfo->setObjectForKey(FXId(count + 1), kSessionUserInfoKeyRetriedTimes);
            startActionWithSession(session);
            manager()->endUsingOperationSession(session);
            return;
        }
        FXTRACE(FXTraceLevelDebug, kProvisionTraceCategory,
                "certificate has expired and retried max times, login failed.");
    }
    auto reply = provision::outerCallback(*inner, operationType(), session->mainOpSequence(), getLoginInput(*session));
    auto output = callback->objectForKeyAs<ThirdLoginOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    auto node = std::make_shared<AuthNode>();
    if (output && parseThirdLoginOutputToAuthNode(*output, *node))
        reply->setObjectForKey(FXWrap(node), PROVISION_SDK_KEY_RESPONSE_INFO);
    provision::finishOuter(session, reply, false, kNimbraLoginDomain);
    manager()->endUsingOperationSession(session);
}

void NimbraLoginAction::getVerifyCode(const Session& session) {
    auto input = std::make_shared<VerifyCodeInput>();
    input->account = getLoginAccount(*session);
    input->setCallback(shared_from_this(), fxSelector<&NimbraLoginAction::getVerifyCodeCallbackSelector>());
    input->callbackContext = FXId(session->mainOpSequence());
    if (manager()->verifyCodeInputError(input, nullptr) == 0) provision::endRefused(session, operationType(), getLoginInput(*session), kNimbraLoginDomain);
}

void NimbraLoginAction::getVerifyCodeCallbackSelector(const FXId& object) {
    auto callback = FXDictionaryOf(object);
    auto session = provision::outerSession(callback, kNimbraLoginGone);
    if (!session) return;
    auto inner = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    auto reply = provision::outerCallback(*inner, operationType(), session->mainOpSequence(), getLoginInput(*session));
    auto operation = reply->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    if (operation->resultCode == "0") {
        operation->resultCode = std::string("200059504");
        auto node = std::make_shared<AuthNode>();
        if (auto picture = callback->objectForKeyAs<VerifyCodeOutput>(PROVISION_SDK_KEY_RESPONSE_INFO))
            node->captcha = picture->stream;
        reply->setObjectForKey(FXWrap(node), PROVISION_SDK_KEY_RESPONSE_INFO);
    }
    provision::finishOuter(session, reply, false, kNimbraLoginDomain);
    manager()->endUsingOperationSession(session);
}

// ============================================================ building the request

std::shared_ptr<ThirdLoginInput> NimbraLoginAction::constructThirdLoginInput(ProvisionSDKOperationSession& session) {
    auto login = session.nimbraLoginInput;
    auto input = std::make_shared<ThirdLoginInput>();
    if (!login) return input;
    input->msisdn = login->userName;
    input->random = U::getRandomStringMaxSix();
    input->verfycode = login->verifyCode;
    input->version = login->optionValue("version") ? login->optionValue("version") : itemText("Nimbra_Application_Version");
    input->clientType = itemText("Nimbra_Application_ClientType");
    input->cpid = itemText("nimbra_Login_CPID");
    input->loginMode = std::string(login->isAuto ? "0" : "1");
    static const char* kPinTypes[] = {nullptr, "9", "8", "2"};
    if (login->type >= 1 && login->type <= 3) input->pinType = std::string(kPinTypes[login->type]);
    std::string key = itemText("nimbra_Login_KEY").value_or(defaultLoginKey());
    std::string clientKey;
    if (login->type == 1) {
        input->secInfo = computeDigest(login->userPass.value_or(""));
        clientKey = U::md5(*input->secInfo + key);
    } else if (login->type == 2 || login->type == 3) {
        input->dycpwd = login->userPass;
        clientKey = U::md5(U::md5(login->userPass) + key);
    }
    if (!clientKey.empty()) input->clientkey_decrypt = clientKey.size() > 16 ? clientKey.substr(0, 16) : clientKey;
    return input;
}

std::shared_ptr<AuthRequestBase> NimbraLoginAction::getLoginInput(ProvisionSDKOperationSession& session) {
    return session.nimbraLoginInput;
}

ProvisionText NimbraLoginAction::getLoginAccount(ProvisionSDKOperationSession& session) {
    return session.nimbraLoginInput ? session.nimbraLoginInput->userName : std::nullopt;
}

std::shared_ptr<ThirdLoginInput> NimbraSsoLoginAction::constructThirdLoginInput(ProvisionSDKOperationSession& session) {
    auto sso = session.nimbraSsoLoginInput;
    auto input = std::make_shared<ThirdLoginInput>();
    if (!sso) return input;
    auto dict = items();
    // A value the caller gives replaces the configured one.
    auto given = [&](const Text& value, const char* item) -> Text {
        if (ProvisionGiven(value)) {
            if (dict) dict->setStringForKey(*value, item);
            return value;
        }
        return itemText(item);
    };
    input->msisdn = sso->account;
    input->random = U::getRandomStringMaxSix();
    input->verfycode = sso->verifyCode;
    input->version = given(sso->version, "Nimbra_Application_Version");
    input->clientType = given(sso->clientType, "Nimbra_Application_ClientType");
    input->cpid = given(sso->cpid, "nimbra_Login_CPID");
    input->loginMode = sso->optionValue("loginmode").value_or("0");
    input->pinType = sso->optionValue("pintype").value_or("4");
    input->dycpwd = sso->ssoToken;
    input->UID = sso->optionValue("uid");
    // No key given and none configured: the login server's default client key.
    std::string key = given(sso->ssoKey, "nimbra_Login_KEY").value_or(defaultLoginKey());
    input->clientkey_decrypt = U::md5(U::md5(sso->ssoToken) + key);
    return input;
}

std::shared_ptr<AuthRequestBase> NimbraSsoLoginAction::getLoginInput(ProvisionSDKOperationSession& session) {
    return session.nimbraSsoLoginInput;
}

ProvisionText NimbraSsoLoginAction::getLoginAccount(ProvisionSDKOperationSession& session) {
    return session.nimbraSsoLoginInput ? session.nimbraSsoLoginInput->account : std::nullopt;
}

// ============================================================ storing the reply

ProvisionText NimbraLoginAction::trimHostIPFromURL(const std::string& url) {
    auto address = platform::WebAddress::parse(url);
    if (!address || !address->hasAuthority() || address->host().empty()) return std::nullopt;
    return address->scheme() + "://" + address->hostAndPort();
}

void NimbraLoginAction::saveThirdLoginOutputData(ThirdLoginOutput& output) {
    if (auto it = output.serverinfo.find("rifurl"); it != output.serverinfo.end()) {
        auto cut = trimHostIPFromURL(it->second);
        if (cut) it->second = *cut;
        else output.serverinfo.erase(it);
    }
    saveThirdLoginOutputToNimbraConfig(output);
    NimbraConfig::shareInstance()->save();
    auto info = output.serverinfo;
    auto ping = info.find("pingurl");
    auto test = info.find("testTermConnectURL");
    if ((ping == info.end() || ping->second.empty()) && test != info.end() && !test->second.empty())
        fillPingurlOfNimbraConfigWithTestTermConnectURL(test->second);
}

void NimbraLoginAction::saveThirdLoginOutputToNimbraConfig(const ThirdLoginOutput& output) {
    auto dict = items();
    if (!dict) return;
    auto put = [&](const Text& value, const char* key) {
        if (value) dict->setStringForKey(*value, key);
    };
    put(output.account, "user_account");
    put(output.usrPwd, "user_pass_sha");
    put(output.userid, "user_sysid");
    put(output.loginid, "Info_loginid");
    if (output.token) {
        dict->setStringForKey(*output.token, "user_token");
        auto owner = manager();
        owner->configInfo()->setToken(output.token);
        owner->setExpiretime(static_cast<double>(output.expiretime));
        owner->setLastRefreshTokenTime(platform::Clock::now().timeIntervalSince1970());
    }
    put(output.userid, "Info_virid");
    if (!output.serverinfo.empty()) saveLoginOutputServerInfoToNimbraConfig(output.serverinfo);
    for (const auto& [key, value] : output.userExtInfo)
        if (!value.empty()) dict->setStringForKey(value, "userext_" + key);
}

void NimbraLoginAction::saveLoginOutputServerInfoToNimbraConfig(const ProvisionTextMap& info) {
    auto dict = items();
    if (!dict) return;
    static const std::pair<const char*, const char*> kAddresses[] = {
        {"rifurl", "addr_rif"},
        {"rifhttpsurl", "addr_rif_https"},
        {"marketurl", "addr_market"},
        {"invitecodeurl", "addr_invitecode"},
        {"testTermConnectURL", "Info_testTermConnectURL"},
        {"pingurl", "Info_pingurl"},
    };
    for (const auto& [reply, item] : kAddresses) {
        auto it = info.find(reply);
        if (it != info.end() && !it->second.empty()) dict->setStringForKey(it->second, item);
    }
}

void NimbraLoginAction::fillPingurlOfNimbraConfigWithTestTermConnectURL(const std::string& url) {
    if (url.empty()) return;
    // Name resolution blocks: never on the login path.
    platform::Dispatch::global().async([url] {
        auto address = platform::WebAddress::parse(url);
        std::string scheme = address && !address->scheme().empty() ? address->scheme() : "http";
        std::string ip;
        std::uint16_t port = 0;
        if (!CommonUtils::getIpAndPortFromDomainUrl(&ip, &port, url)) return;
        if (auto dict = items())
            dict->setStringForKey(scheme + "://" + ip + ":" + std::to_string(port ? port : 80), "Info_pingurl");
        NimbraConfig::shareInstance()->save();
    });
}

bool NimbraLoginAction::parseThirdLoginOutputToAuthNode(const ThirdLoginOutput& output, AuthNode& node) {
    if (!node.fields) node.fields.emplace();
    bool copied = false;
    for (const auto& [name, value] : {std::pair{"tmpTicket", &output.tmpTicket}, std::pair{"passID", &output.passID},
                                      std::pair{"areaCode", &output.areaCode}, std::pair{"provCode", &output.provCode}})
        if (ProvisionGiven(*value)) {
            (*node.fields)[name] = **value;
            copied = true;
        }
    return copied;
}

std::string NimbraLoginAction::computeDigest(const std::string& password) {
    return U::sha1(platform::Settings::shared().string("cloud.login_digest_realm") + ":" + password);
}
