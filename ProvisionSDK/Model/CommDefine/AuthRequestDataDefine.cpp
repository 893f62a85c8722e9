#include "ProvisionSDK/Model/CommDefine/AuthRequestDataDefine.h"

#include "ProvisionSDK/Model/CommDefine/ProvisionFieldShorthand.h"

namespace {
using provision::fields::p;
using provision::fields::s;
bool inKinds(std::int32_t v) { return v >= 0 && v <= 3; }
}  // namespace

bool AuthLoginInput::isInputValid() const {
    return (ProvisionGiven(userName) && ProvisionGiven(userPass) && verifyCode.has_value() && inKinds(userType) &&
            inKinds(passType)) ||
           refused();
}
std::string AuthLoginInput::description() const {
    return ProvisionDescribe({p("userName", userName), s("userPass", userPass), s("verifyCode", verifyCode),
                              p("userType", userType), p("passType", passType)});
}

std::string AuthLogoutInput::description() const { return ProvisionDescribe({p("waitTag", waitTag)}); }
std::string AuthRefreshInput::description() const { return ProvisionDescribe({p("forceTag", forceTag ? 1 : 0)}); }

bool PrepareRegisterInput::isInputValid() const { return ProvisionGiven(userName) || refused(); }
std::string PrepareRegisterInput::description() const {
    return ProvisionDescribe({p("userName", userName), p("regType", regType)});
}

bool RegisterInput::isInputValid() const {
    return (ProvisionGiven(userName) && ProvisionGiven(userPass) && ProvisionGiven(verifyCode)) || refused();
}
std::string RegisterInput::description() const {
    return ProvisionDescribe(
        {p("userName", userName), s("userPass", userPass), s("verifyCode", verifyCode), p("regType", regType)});
}

bool PrepareResetPwdInput::isInputValid() const { return ProvisionGiven(userName) || refused(); }
std::string PrepareResetPwdInput::description() const {
    return ProvisionDescribe({p("userName", userName), p("resetType", resetType)});
}

bool ResetPwdInput::isInputValid() const {
    return (ProvisionGiven(userName) && ProvisionGiven(userPass) && ProvisionGiven(verifyCode)) || refused();
}
std::string ResetPwdInput::description() const {
    return ProvisionDescribe({p("userName", userName), s("userPass", userPass), s("verifyCode", verifyCode),
                              p("resetType", resetType)});
}

bool ModifyPwdInput::isInputValid() const {
    return (ProvisionGiven(userPass) && ProvisionGiven(userNewPass)) || refused();
}
std::string ModifyPwdInput::description() const {
    return ProvisionDescribe({s("userPass", userPass), s("userNewPass", userNewPass)});
}

bool ConfIosAPNSInput::isInputValid() const {
    return (deviceToken.has_value() && appID.has_value() && ProvisionGiven(pushTimeRange)) || refused();
}
std::string ConfIosAPNSInput::description() const {
    return ProvisionDescribe({p("deviceToken", deviceToken), p("appID", appID), p("needPush", needPush ? 1 : 0),
                              p("pushTimeout", pushTimeout), p("pushTimeRange", pushTimeRange),
                              p("isDebug", isDebug ? 1 : 0)});
}

std::string GetServerConfigInput::description() const { return ProvisionDescribe({p("reset", reset ? 1 : 0)}); }
