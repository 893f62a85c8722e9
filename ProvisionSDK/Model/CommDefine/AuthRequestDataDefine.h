#pragma once
// The inputs of the auth-family operations, which the manager turns into
// inputs of the login server's own operations or handles itself.
#include <cstdint>

#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"

class AuthLoginInput : public AuthRequestBase {
public:
    ProvisionText userName, userPass, verifyCode;
    std::int32_t userType = 0;
    std::int32_t passType = 0;
    bool isInputValid() const override;
    std::string description() const override;
};

class AuthLogoutInput : public AuthRequestBase {
public:
    std::uint8_t waitTag = 0;
    std::string description() const override;
};

class AuthRefreshInput : public AuthRequestBase {
public:
    bool forceTag = false;
    std::string description() const override;
};

class PrepareRegisterInput : public AuthRequestBase {
public:
    ProvisionText userName;
    std::int32_t regType = 0;
    bool isInputValid() const override;
    std::string description() const override;
};

class RegisterInput : public AuthRequestBase {
public:
    ProvisionText userName, userPass, verifyCode;
    std::int32_t regType = 0;
    bool isInputValid() const override;
    std::string description() const override;
};

class PrepareResetPwdInput : public AuthRequestBase {
public:
    ProvisionText userName;
    std::int32_t resetType = 0;
    bool isInputValid() const override;
    std::string description() const override;
};

class ResetPwdInput : public AuthRequestBase {
public:
    ProvisionText userName, userPass, verifyCode;
    std::int32_t resetType = 0;
    bool isInputValid() const override;
    std::string description() const override;
};

class ModifyPwdInput : public AuthRequestBase {
public:
    ProvisionText userPass, userNewPass;
    bool isInputValid() const override;
    std::string description() const override;
};

class ConfIosAPNSInput : public AuthRequestBase {
public:
    ProvisionText deviceToken, appID;
    bool needPush = false;
    std::int64_t pushTimeout = 0;
    ProvisionText pushTimeRange;
    bool isDebug = false;
    bool isInputValid() const override;
    std::string description() const override;
};

class GetServerConfigInput : public AuthRequestBase {
public:
    bool reset = false;
    std::string description() const override;
};
