#pragma once
// The records of the cloud sign-in: the caller's login, single sign-on,
// logout and refresh inputs, the login server's request and reply, the
// certificate reply and what the caller gets back beside the result.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

class NimbraLoginInput : public AuthRequestBase {
public:
    ProvisionText userName;
    ProvisionText userPass;
    ProvisionText verifyCode;
    // 1 password ("9"), 2 ("8"), 3 ("2").
    std::int32_t type = 0;
    bool isAuto = false;
    std::shared_ptr<const platform::Value> extInfo;  // none when null; nothing reads it

    bool isInputValid() const override;
    std::string description() const override;
};

class NimbraSsoLoginInput : public AuthRequestBase {
public:
    ProvisionText account;
    ProvisionText ssoToken;
    ProvisionText ssoKey;
    ProvisionText verifyCode;
    ProvisionText clientType;
    ProvisionText cpid;
    ProvisionText version;
    ProvisionText ssoChannel;
    std::string description() const override;
};

class PassportSsoLoginInput : public AuthRequestBase {
public:
    ProvisionText passid;
    ProvisionText artifact;
    std::string description() const override;
};

class NimbraLogoutInput : public AuthRequestBase {
public:
    bool waitTag = false;
    std::string description() const override;
};

class NimbraRefreshInput : public AuthRequestBase {
public:
    bool forceTag = false;
    std::string description() const override;
};

class GetCertInput : public AuthRequestBase {};

class ThirdLoginInput : public AuthRequestBase {
public:
    ProvisionText msisdn;
    ProvisionText random;
    ProvisionText secInfo;
    ProvisionText version;
    ProvisionText clientType;
    ProvisionText pinType;
    ProvisionText dycpwd;
    ProvisionText cpid;
    ProvisionText verfycode;
    ProvisionText requestip;
    ProvisionText mac;
    ProvisionText extInfo;
    ProvisionText UID;
    ProvisionText loginMode;
    ProvisionText srvInfoVer;
    ProvisionText clientkey_decrypt;
    ProvisionText clientkey_encrypt;

    bool isInputValid() const override;
    std::string description() const override;
};

class ClientVersion : public FXObject {
public:
    ProvisionText name;
    ProvisionText version;
    ProvisionText desc;
    ProvisionText url;
    std::int64_t forceupdate = 0;
    ProvisionText md5;
    ProvisionText size;
    std::int64_t updateMode = 0;
};

class ThirdLoginOutput : public FXObject {
public:
    ProvisionText sbc;
    ProvisionText imspwd;
    ProvisionText token;
    ProvisionText loginid;
    ProvisionText heartime;
    ProvisionText userid;
    ProvisionText domain;
    ProvisionText svnuser;
    ProvisionText svnpwd;
    ProvisionText svnlist;
    ProvisionText htslist;
    ProvisionTextMap serverinfo;
    std::shared_ptr<ClientVersion> clientVersion;
    ProvisionText extSecInfo;
    ProvisionText account;
    ProvisionText deviceID;
    std::int64_t expiretime = 0;
    ProvisionText usrPwd;
    ProvisionText expiryDate;
    ProvisionText authToken;
    ProvisionText areaCode;
    ProvisionText provCode;
    ProvisionTextMap userExtInfo;
    ProvisionText funcId;
    ProvisionText lastloginip;
    std::int64_t atExpiretime = 0;
    ProvisionText srvInfoVer;
    ProvisionText tmpTicket;
    ProvisionText passID;

    std::string description() const override;
};

class GetCertOutput : public FXObject {
public:
    ProvisionText notBefore;
    std::optional<std::vector<std::string>> certs;
};

class AuthNode : public FXObject {
public:
    std::optional<platform::Bytes> captcha;
    bool isOffline = false;
    std::int32_t userType = 0;
    std::int32_t pwdType = 0;
    std::int32_t regType = 0;
    std::int32_t resetType = 0;
    std::optional<ProvisionTextMap> fields;
};
