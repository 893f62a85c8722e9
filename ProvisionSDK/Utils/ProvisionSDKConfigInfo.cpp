#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"

#include "FXCore/X/Foundation/FXFormat.h"

ProvisionSDKConfigValues ProvisionSDKConfigInfo::values() const {
    std::lock_guard lock(lock_);
    return values_;
}

void ProvisionSDKConfigInfo::setValues(ProvisionSDKConfigValues values) {
    std::lock_guard lock(lock_);
    values_ = std::move(values);
}

std::shared_ptr<ProvisionSDKConfigInfo> ProvisionSDKConfigInfo::copy() const {
    auto other = std::make_shared<ProvisionSDKConfigInfo>();
    auto v = values();
    v.cabGroupUrl.reset();
    v.virID.reset();
    other->setValues(std::move(v));
    return other;
}

void ProvisionSDKConfigInfo::recoverToInitializeState() {
    std::lock_guard lock(lock_);
    ProvisionSDKConfigValues fresh;
    fresh.cabGroupUrl = values_.cabGroupUrl;
    fresh.virID = values_.virID;
    fresh.auth_token_timeout = values_.auth_token_timeout;
    for (auto* text : {&fresh.userID, &fresh.account, &fresh.loginID, &fresh.passWord, &fresh.pinType, &fresh.token,
                       &fresh.aasServerUrl, &fresh.aasServerSelfEncryptUrl, &fresh.clientType, &fresh.versionId,
                       &fresh.userType, &fresh.requestIP, &fresh.localFilePath, &fresh.rifUrl, &fresh.pingUrl,
                       &fresh.rifHttpsUrl})
        text->emplace();
    fresh.use_https_auth = false;
    values_ = std::move(fresh);
}

std::string ProvisionSDKConfigInfo::description() const {
    auto v = values();
    return FXFormat("{userID:%@,account:%@,loginID:%@,pinType:%@,aasServerUrl:%@,aasServerSelfEncryptUrl:%@,"
                    "rifUrl:%@,rifHttpsUrl:%@,isOnline:%d,isOffline:%d,isLogout:%d,use_https_all:%d,"
                    "auth_token_timeout:%lld}",
                    v.userID, v.account, v.loginID, v.pinType, v.aasServerUrl, v.aasServerSelfEncryptUrl, v.rifUrl,
                    v.rifHttpsUrl, v.isOnline ? 1 : 0, v.isOffline ? 1 : 0, v.isLogout ? 1 : 0,
                    v.use_https_all ? 1 : 0, static_cast<long long>(v.auth_token_timeout));
}
