#pragma once
// The provisioning record of the signed-in user and the login server's
// addresses. Readers on other threads meet reloads and the login's writes, so
// every field is read and replaced whole under the record's lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

struct ProvisionSDKConfigValues {
    using Text = std::optional<std::string>;
    Text userID, account, loginID, passWord, pinType;
    std::int64_t pwdType = 0;
    Text token, aasServerUrl, aasServerSelfEncryptUrl, clientType, versionId, userType, requestIP, localFilePath,
        rifUrl, pingUrl, rifHttpsUrl, cabGroupUrl, virID;
    bool isOnline = false;
    bool isOffline = false;
    bool isLogout = false;
    bool use_https_auth = true;
    bool use_https_conf = false;
    bool use_https_all = false;
    std::int64_t auth_token_timeout = 10;  // minutes
};

class ProvisionSDKConfigInfo : public FXObject {
public:
    using Text = ProvisionSDKConfigValues::Text;
    ProvisionSDKConfigInfo() = default;

#define PROVISION_CONFIG_FIELD(Type, name, setter) \
    Type name() const {                            \
        std::lock_guard lock(lock_);               \
        return values_.name;                       \
    }                                              \
    void setter(Type value) {                      \
        std::lock_guard lock(lock_);               \
        values_.name = std::move(value);           \
    }
    PROVISION_CONFIG_FIELD(Text, userID, setUserID)
    PROVISION_CONFIG_FIELD(Text, account, setAccount)
    PROVISION_CONFIG_FIELD(Text, loginID, setLoginID)
    PROVISION_CONFIG_FIELD(Text, passWord, setPassWord)
    PROVISION_CONFIG_FIELD(Text, pinType, setPinType)
    PROVISION_CONFIG_FIELD(std::int64_t, pwdType, setPwdType)
    PROVISION_CONFIG_FIELD(Text, token, setToken)
    PROVISION_CONFIG_FIELD(Text, aasServerUrl, setAasServerUrl)
    PROVISION_CONFIG_FIELD(Text, aasServerSelfEncryptUrl, setAasServerSelfEncryptUrl)
    PROVISION_CONFIG_FIELD(Text, clientType, setClientType)
    PROVISION_CONFIG_FIELD(Text, versionId, setVersionId)
    PROVISION_CONFIG_FIELD(Text, userType, setUserType)
    PROVISION_CONFIG_FIELD(Text, requestIP, setRequestIP)
    PROVISION_CONFIG_FIELD(Text, localFilePath, setLocalFilePath)
    PROVISION_CONFIG_FIELD(Text, rifUrl, setRifUrl)
    PROVISION_CONFIG_FIELD(Text, pingUrl, setPingUrl)
    PROVISION_CONFIG_FIELD(Text, rifHttpsUrl, setRifHttpsUrl)
    PROVISION_CONFIG_FIELD(Text, cabGroupUrl, setCabGroupUrl)
    PROVISION_CONFIG_FIELD(Text, virID, setVirID)
    PROVISION_CONFIG_FIELD(bool, isOnline, setIsOnline)
    PROVISION_CONFIG_FIELD(bool, isOffline, setIsOffline)
    PROVISION_CONFIG_FIELD(bool, isLogout, setIsLogout)
    PROVISION_CONFIG_FIELD(bool, use_https_auth, setUse_https_auth)
    PROVISION_CONFIG_FIELD(bool, use_https_conf, setUse_https_conf)
    PROVISION_CONFIG_FIELD(bool, use_https_all, setUse_https_all)
    PROVISION_CONFIG_FIELD(std::int64_t, auth_token_timeout, setAuth_token_timeout)
#undef PROVISION_CONFIG_FIELD

    ProvisionSDKConfigValues values() const;
    void setValues(ProvisionSDKConfigValues values);

    // Every field copied but cabGroupUrl and virID.
    // (The shared data centre keeps the record itself, so that readers see
    // one object across reloads: copyObject stays the framework's sharing one.)
    std::shared_ptr<ProvisionSDKConfigInfo> copy() const;
    // Texts empty, flags NO (use_https_auth too), pwdType 0; cabGroupUrl,
    // virID and auth_token_timeout kept.
    void recoverToInitializeState();
    // Leaves the password and the token out.
    std::string description() const override;

private:
    mutable std::mutex lock_;
    ProvisionSDKConfigValues values_;
};

// A value record of one login state; nothing on the login path fills it.
class PLoginInfo {
public:
    using Text = std::optional<std::string>;
    Text userID, userSysID, rifurl, rifhttpsurl, cabhttpurl, cabhttpsurl, liveUpdateUrl, token, loginSuccessCode;
    bool isLogout = false, isNeedUpdate = false;
    std::int64_t networkStatus = 0;
    bool isFirstLogin = false, isOfflineLogin = false, isHTTPLogin = false, isFastDeregited = false;
    Text cabgroupurl, loginID, expiretime, orderStat, isTmpPwd, sessionId, currentLanguage, virID;

    void recoverToInitializeState() { *this = PLoginInfo(); }
};
