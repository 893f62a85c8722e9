#pragma once
// The inputs and outputs of the login server's account operations. The
// records keep what the user typed or what proves it in memory only; their
// descriptions mask it.
#include <cstdint>
#include <optional>
#include <string>

#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"
#include "platform/foundation/Bytes.h"

#define PROVISION_DESCRIBED std::string description() const override;
#define PROVISION_CHECKED bool isInputValid() const override;

class AuthTokenRefreshInput : public AuthRequestBase {
public:
    ProvisionText token, userId, account;
    PROVISION_CHECKED PROVISION_DESCRIBED
};
class AuthTokenRefreshOutput : public FXObject {
public:
    ProvisionText token;
    std::int64_t expireTime = 0;
    PROVISION_DESCRIBED
};

class GetDyncPasswdInput : public AuthRequestBase {
public:
    ProvisionText account, random, mode, reqType, msisdn;
    PROVISION_CHECKED PROVISION_DESCRIBED
};
class GetDyncPasswdOutput : public FXObject {
public:
    ProvisionText mode;
};

class PrepareLoginInput : public AuthRequestBase {
public:
    ProvisionText userName;
    PROVISION_CHECKED PROVISION_DESCRIBED
};

class LoginInput : public AuthRequestBase {
public:
    ProvisionText user, random, secInfo, version, clientType, pinType, userType, requestIP, mac, devType, os, vcStr,
        deviceID, language, dycPwd, userPass_SHA256;
    PROVISION_CHECKED PROVISION_DESCRIBED
};
class LoginOutput : public FXObject {
public:
    ProvisionText userId, loginId, token;
    std::int64_t expireTime = 0;
    ProvisionText user, virId, lang;
    std::optional<ProvisionTextMap> serverInfo;
    std::int64_t loginFirstTime = 0, status = 0, loginFailCount = 0, isTmpPwd = 0, loginCd = 0;
    ProvisionText usrPwd, expiryDate, globalDirSync, desc;
    PROVISION_DESCRIBED
};

class LogoutInput : public AuthRequestBase {
public:
    ProvisionText msisdn, userid, token, loginid;
    PROVISION_CHECKED PROVISION_DESCRIBED
};

class PcModifyPWDInput : public AuthRequestBase {
public:
    ProvisionText user, usertype, oldpwd, newpwd;
    PROVISION_CHECKED PROVISION_DESCRIBED
};

class VerifyCodeInput : public AuthRequestBase {
public:
    ProvisionText account;
    PROVISION_CHECKED PROVISION_DESCRIBED
};
class VerifyCodeOutput : public FXObject {
public:
    std::optional<platform::Bytes> stream;
};

class VerifyCodeAuthInput : public AuthRequestBase {
public:
    ProvisionText account, vcStr;
    PROVISION_CHECKED PROVISION_DESCRIBED
};

class VerifyDyncPasswdInput : public AuthRequestBase {
public:
    ProvisionText account, secinfo, reqType, pwd, msisdn;
    PROVISION_CHECKED PROVISION_DESCRIBED
};

class SetNotificationParamInput : public AuthRequestBase {
public:
    ProvisionText userID;
    std::int64_t clientType = 0;
    ProvisionText deviceToken;
    std::int64_t notifySwich = 0;
    std::int64_t timeForNotify = 0;
    ProvisionText timeRangeForNotify, softwareType, pushURI, appID, serviceType, account;
    PROVISION_CHECKED PROVISION_DESCRIBED
};

class GetCommConfigInput : public AuthRequestBase {
public:
    ProvisionText version;
    PROVISION_DESCRIBED
};
class GetCommConfigOutput : public AuthRequestBase {
public:
    ProvisionText version;
    ProvisionTextMap pairsItemList;
};

class CredentialTokenInput : public AuthRequestBase {
public:
    ProvisionText appid, service, once, credential, type, channel, version, clienttype, pintype, cpid, requestDomain;
    PROVISION_DESCRIBED
};
class CredentialTokenOutput : public FXObject {
public:
    ProvisionText msg, st, expires;
    PROVISION_DESCRIBED
};

class RegisterLoginInput : public AuthRequestBase {
public:
    ProvisionText appid, service, account, password, code, credential, type, once, channel, requestDomain;
    PROVISION_DESCRIBED
};

class GetPictureCodeInput : public AuthRequestBase {
public:
    ProvisionText requestHost, algorithm;
    bool isInputValid() const override { return ProvisionGiven(requestHost) && ProvisionGiven(algorithm); }
    PROVISION_DESCRIBED
};
class GetPictureCodeOutput : public FXObject {
public:
    ProvisionText picID, picStr;
    std::optional<platform::Bytes> picData;
    ProvisionText errorCode, errorMsg;
};

class CreateUserInput : public AuthRequestBase {
public:
    ProvisionText msisdn, dycpwd, passPwd, clientType;
    PROVISION_DESCRIBED
};

class ModifyNimbraPwdInput : public AuthRequestBase {
public:
    ProvisionText msisdn, dycpwd, passPwd;
    PROVISION_DESCRIBED
};

class GetNumAttributionInput : public AuthRequestBase {
public:
    ProvisionText msisdn;
    PROVISION_DESCRIBED
};
class GetNumAttributionOutput : public FXObject {
public:
    ProvisionText isLocal, areaCode;
};

#undef PROVISION_DESCRIBED
#undef PROVISION_CHECKED
