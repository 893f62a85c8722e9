#pragma once
// The records of the application lock's operations: the lock state that
// several replies carry (AppLoginRspInfo) and each operation's input and
// output. Descriptions never show a password, an answer or a session ID.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class AppLoginRspInfo : public FXObject {
public:
    AppLoginRspInfo() = default;

    std::optional<std::string> status;
    std::optional<std::string> appSessionID;
    std::optional<std::string> pwdValFailNum;

    std::string description() const override;
};

// The records that hold one account and nothing else.
class AppLockAccountInput : public NDRequestBase {
public:
    std::optional<std::string> account;

    std::string description() const override;
};

class GetAppLoginStatusInput : public AppLockAccountInput {};
class AppLogoutInput : public AppLockAccountInput {};
class GetAppPwdInput : public AppLockAccountInput {};
class GetPwdQuestionReq : public AppLockAccountInput {};

// The outputs that hold the lock state.
class AppLockStateOutput : public FXObject {
public:
    std::shared_ptr<AppLoginRspInfo> appLoginRspInfo;

    std::string description() const override;
};

class GetAppLoginStatusOutput : public AppLockStateOutput {};
class AppLoginOutput : public AppLockStateOutput {};
class SetAppPwdOutput : public AppLockStateOutput {};
class GetAppPwdOutput : public AppLockStateOutput {};

class AppLoginInput : public NDRequestBase {
public:
    AppLoginInput() = default;

    std::optional<std::string> account;
    std::optional<std::string> pwd;

    std::string description() const override;
};

class SetAppPwdInput : public NDRequestBase {
public:
    SetAppPwdInput() = default;

    std::optional<std::string> account;
    // The new lock password (wire "newpwd").
    std::optional<std::string> novPwd;

    std::string description() const override;
};

class SetPwdForgotReq : public NDRequestBase {
public:
    SetPwdForgotReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> email;
    std::optional<std::string> question;
    std::optional<std::string> answer;

    std::string description() const override;
};

class SetPwdForgotRes : public FXObject {};

class GetPwdQuestionRes : public FXObject {
public:
    GetPwdQuestionRes() = default;

    std::optional<std::string> question;

    std::string description() const override;
};

class FindPwdReq : public NDRequestBase {
public:
    FindPwdReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> answer;

    std::string description() const override;
};

class FindPwdRes : public FXObject {};
