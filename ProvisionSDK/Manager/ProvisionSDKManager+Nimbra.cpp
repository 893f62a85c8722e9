// Cloud login, single sign-on, cloud logout and refresh, the auth refresh and
// the stored login output.
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraLoginAction.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraLogoutAction.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraRefreshAction.h"
#include "ProvisionSDK/Action/OAuth/OAuthLoginAction.h"
#include "ProvisionSDK/Action/OAuth/OAuthRefreshAction.h"
#include "ProvisionSDK/Action/ProvisionAccountAction.h"
#include "ProvisionSDK/Action/ProvisionActionRegistry.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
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
#include "platform/crypto/Base64.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"

namespace {
using U = ProvisionSDKUtils;

using provision::items;

void defaultRelease(const char* release) {
    auto dict = items();
    if (dict && !dict->hasNonEmptyString("Nimbra_Application_Release"))
        dict->setStringForKey(release, "Nimbra_Application_Release");
}

using provision::now;
}  // namespace

std::uint32_t ProvisionSDKManager::nimbraLoginError(const std::shared_ptr<NimbraLoginInput>& input,
                                                    platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    if (configInfo_->isOnline()) {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "user is online, don't have to login");
        if (error) *error = platform::Error{"", 6, "User is already logged in"};
        return 0;
    }
    return startOperation(
        fxActionOf<NimbraLoginAction>(), input, true, error, fxSelector<&ProvisionSDKManager::nimbraLoginError>(),
        [&](ProvisionSDKOperationSession& s) { s.nimbraLoginInput = input; }, false);
}

std::uint32_t ProvisionSDKManager::nimbraSsoLoginError(const std::shared_ptr<NimbraSsoLoginInput>& input,
                                                       platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    auto dict = items();
    if (dict && ProvisionGiven(input->ssoChannel)) dict->setStringForKey(*input->ssoChannel, "Orlenta_Service_Channel");
    defaultRelease("988");
    return startOperation(
        fxActionOf<NimbraSsoLoginAction>(), input, true, error, fxSelector<&ProvisionSDKManager::nimbraSsoLoginError>(),
        [&](ProvisionSDKOperationSession& s) { s.nimbraSsoLoginInput = input; }, false);
}

std::uint32_t ProvisionSDKManager::passportSsoLoginError(const std::shared_ptr<PassportSsoLoginInput>& input,
                                                         platform::Error* error) {
    if (!input) return refuse(error, "IllegalInputParam!");
    defaultRelease("790");
    auto sso = std::make_shared<NimbraSsoLoginInput>();
    sso->account = input->passid;
    sso->ssoToken = input->artifact;
    auto key = platform::Base64::decode(platform::Settings::shared().string("cloud.passport_sso_key"));
    if (key) sso->ssoKey = std::string(key->begin(), key->end());
    sso->clientType = std::string("481");
    sso->cpid = std::string("102");
    sso->ssoChannel = std::string("10202600");
    sso->option = ProvisionTextMap{{"pintype", "10"}};
    if (auto uid = input->optionValue("uid")) (*sso->option)["uid"] = *uid;
    sso->callbackTarget = input->callbackTarget;
    sso->callbackSelector = input->callbackSelector;
    return nimbraSsoLoginError(sso, error);
}

std::uint32_t ProvisionSDKManager::nimbraLogoutError(const std::shared_ptr<NimbraLogoutInput>& input,
                                                     platform::Error* error) {
    return startOperation(
        fxActionOf<NimbraLogoutAction>(), input, input != nullptr, error,
        fxSelector<&ProvisionSDKManager::nimbraLogoutError>(),
        [&](ProvisionSDKOperationSession& s) { s.nimbraLogoutInput = input; }, false);
}

std::uint32_t ProvisionSDKManager::nimbraRefreshError(const std::shared_ptr<NimbraRefreshInput>& input,
                                                      platform::Error* error) {
    return startOperation(
        fxActionOf<NimbraRefreshAction>(), input, input != nullptr, error,
        fxSelector<&ProvisionSDKManager::nimbraRefreshError>(),
        [&](ProvisionSDKOperationSession& s) { s.nimbraRefreshInput = input; }, false);
}

std::uint32_t ProvisionSDKManager::oAuthLoginError(const std::shared_ptr<OAuthLoginInput>& input,
                                                   platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    defaultRelease("988");
    return startOperation(
        fxActionOf<OAuthLoginAction>(), input, true, error, fxSelector<&ProvisionSDKManager::oAuthLoginError>(),
        [&](ProvisionSDKOperationSession& s) { s.oAuthLoginInput = input; }, false);
}

std::uint32_t ProvisionSDKManager::oAuthRefreshError(const std::shared_ptr<OAuthRefreshInput>& input,
                                                     platform::Error* error) {
    return startOperation(
        fxActionOf<OAuthRefreshAction>(), input, input != nullptr, error,
        fxSelector<&ProvisionSDKManager::oAuthRefreshError>(),
        [&](ProvisionSDKOperationSession& s) { s.oAuthRefreshInput = input; }, false);
}

// ============================================================ the auth refresh

std::uint32_t ProvisionSDKManager::authRefreshWithInputAndError(const std::shared_ptr<AuthRefreshInput>& input,
                                                                platform::Error* error) {
    if (!input) return refuse(error, "IllegalInputParam!");
    if (!input->forceTag) {
        double age = now() - lastRefreshTokenTime();
        double refreshPoint = 0;
        if (auto point = nextAuthFreshTime()) refreshPoint = std::atof(point->c_str());
        if (age >= expiretime()) {
            // Expired: sign in again with the stored password digest.
            auto login = std::make_shared<LoginInput>();
            U::setLoginInputFromConfigInfo(*login);
            if (!ProvisionGiven(pinType())) login->pinType = std::string("0");
            if (!ProvisionGiven(userType())) login->userType = std::string("0");
            login->userPass_SHA256 = U::encryptSHA256(login->secInfo);
            login->callbackTarget = input->callbackTarget;
            login->callbackSelector = input->callbackSelector;
            if (!ProvisionGiven(login->secInfo) || !ProvisionGiven(login->userPass_SHA256)) return 0;
            return loginError(login, error);
        }
        if (!(age >= refreshPoint || age < 0)) return 0;
    }
    auto stored = U::getConfigInfo()->values();
    auto refresh = std::make_shared<AuthTokenRefreshInput>();
    refresh->token = stored.token;
    refresh->userId = stored.userID;
    refresh->account = stored.account;
    refresh->callbackTarget = input->callbackTarget;
    refresh->callbackSelector = input->callbackSelector;
    std::weak_ptr<ProvisionSDKManager> weak = std::static_pointer_cast<ProvisionSDKManager>(shared_from_this());
    Adapter adapter = [weak, input](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
        auto in = FXDictionaryOf(callback);
        auto out = answerWithCallerInput(callback, input, true);
        auto operation = out->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
        auto manager = weak.lock();
        if (!manager || !operation) return FXWrap(out);
        auto reply = in->objectForKeyAs<AuthTokenRefreshOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
        if (operation->resultCode != "0") {
            manager->configInfo()->setIsOnline(false);
        } else if (reply && reply->token) {
            if (auto store = items()) store->setStringForKey(*reply->token, "user_token");
            manager->setExpiretime(static_cast<double>(reply->expireTime));
            manager->configInfo()->setIsOnline(true);
        }
        return FXWrap(out);
    };
    return startOperation(
        fxActionOf<AuthTokenRefreshAction>(), refresh, refresh->isInputValid(), error,
        fxSelector<&ProvisionSDKManager::authRefreshWithInputAndError>(),
        [&](ProvisionSDKOperationSession& s) {
            s.authRequestBase = input;
            s.authTokenRefreshInput = refresh;
        },
        true, adapter);
}

std::uint32_t ProvisionSDKManager::refreshAuthToken() {
    auto input = std::make_shared<AuthRefreshInput>();
    input->forceTag = true;
    return authRefreshWithInputAndError(input, nullptr);
}

// ============================================================ the stored login output

void ProvisionSDKManager::setLoginOutputToNimbraConfig(const LoginOutput& output) {
    configInfo_->setAasServerUrl(aasServerUrl());
    auto store = items();
    if (!store) return;
    if (output.user) store->setStringForKey(*output.user, "Info_user");
    if (output.usrPwd) {
        store->setStringForKey(*output.usrPwd, "user_pass_sha");
        configInfo_->setPassWord(output.usrPwd);
    }
    if (output.userId) {
        store->setStringForKey(*output.userId, "user_sysid");
        configInfo_->setUserID(output.userId);
    }
    if (output.loginId) {
        store->setStringForKey(*output.loginId, "Info_loginid");
        configInfo_->setLoginID(output.loginId);
    }
    if (output.token) {
        store->setStringForKey(*output.token, "user_token");
        configInfo_->setToken(output.token);
        setExpiretime(static_cast<double>(output.expireTime));
        setLastRefreshTokenTime(now());
    }
    if (output.virId) {
        store->setStringForKey(*output.virId, "Info_virid");
        configInfo_->setVirID(output.virId);
    }
    if (output.serverInfo) {
        setLoginOutputServerInfoAToNimbraConfig(*output.serverInfo);
        setLoginOutputServerInfoBToNimbraConfig(*output.serverInfo);
    }
}

namespace {
struct AddressRow {
    const char* reply;
    const char* item;
    void (ProvisionSDKConfigInfo::*also)(ProvisionSDKConfigInfo::Text);
};

void copyAddresses(const ProvisionTextMap& info, ProvisionSDKConfigInfo& config, const AddressRow* rows, std::size_t n) {
    auto store = items();
    for (std::size_t i = 0; i < n; ++i) {
        auto it = info.find(rows[i].reply);
        if (it == info.end()) continue;
        if (store) store->setStringForKey(it->second, rows[i].item);
        if (rows[i].also) (config.*rows[i].also)(it->second);
    }
}
}  // namespace

void ProvisionSDKManager::setLoginOutputServerInfoAToNimbraConfig(const ProvisionTextMap& info) {
    static const AddressRow rows[] = {
        {"xmppaddr", "addr_xmpp", nullptr},         {"snsconnectorurl", "addr_snsconnector", nullptr},
        {"endDate", "conf_enddate", nullptr},       {"orderStat", "conf_orderstat", nullptr},
        {"rifhttpsurl", "addr_rif_https", &ProvisionSDKConfigInfo::setRifHttpsUrl},
        {"cabhttpsurl", "addr_cab_https", nullptr}, {"cabsrvurl", "Info_cabsrvsurl", nullptr},
        {"cabhttpurl", "addr_cab_http", nullptr},   {"rifurl", "addr_rif", &ProvisionSDKConfigInfo::setRifUrl},
    };
    copyAddresses(info, *configInfo_, rows, std::size(rows));
}

void ProvisionSDKManager::setLoginOutputServerInfoBToNimbraConfig(const ProvisionTextMap& info) {
    static const AddressRow rows[] = {
        {"liveupdateurl", "addr_liveupdate", nullptr}, {"cabsyncmlurl", "addr_cabsyncml", nullptr},
        {"imspwd", "conf_imspwd", nullptr},             {"imsuser", "conf_imsuser", nullptr},
        {"portalurl", "addr_portal", nullptr},          {"imsaddr", "addr_ims", nullptr},
        {"imsdomain", "conf_imsdomain", nullptr},       {"nduploadurl", "Info_ndu_uploadUrl", nullptr},
        {"cabgroupurl", "addr_cabgroup", &ProvisionSDKConfigInfo::setCabGroupUrl},
        {"webportalurl", "Info_webportalurl", nullptr},
        {"pingurl", "Info_pingurl", &ProvisionSDKConfigInfo::setPingUrl},
    };
    copyAddresses(info, *configInfo_, rows, std::size(rows));
}
