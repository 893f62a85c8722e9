#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"

#include "ProvisionSDK/Model/CommDefine/ProvisionFieldShorthand.h"

namespace {
using provision::fields::p;
using provision::fields::s;
bool nonEmptyUpTo(const ProvisionText& t, std::size_t most) { return ProvisionLengthIn(t, 1, most); }
bool exactlyOne(const ProvisionText& t) { return ProvisionLengthIn(t, 1, 1); }
bool atMost(const ProvisionText& t, std::size_t most) { return !t || ProvisionLengthIn(t, 0, most); }
}  // namespace

bool AuthTokenRefreshInput::isInputValid() const {
    return (ProvisionGiven(token) && (ProvisionGiven(userId) || ProvisionGiven(account))) || refused();
}
std::string AuthTokenRefreshInput::description() const {
    return ProvisionDescribe({s("token", token), p("userId", userId), p("account", account)});
}
std::string AuthTokenRefreshOutput::description() const {
    return ProvisionDescribe({s("token", token), p("expireTime", expireTime)});
}

bool GetDyncPasswdInput::isInputValid() const {
    bool who = nonEmptyUpTo(account, 128) || nonEmptyUpTo(msisdn, 128);
    return (who && ProvisionGiven(random) && exactlyOne(mode) && exactlyOne(reqType)) || refused();
}
std::string GetDyncPasswdInput::description() const {
    return ProvisionDescribe(
        {p("account", account), p("random", random), p("mode", mode), p("reqType", reqType), p("msisdn", msisdn)});
}

bool PrepareLoginInput::isInputValid() const { return nonEmptyUpTo(userName, 128) || refused(); }
std::string PrepareLoginInput::description() const { return ProvisionDescribe({p("userName", userName)}); }

bool LoginInput::isInputValid() const {
    return (nonEmptyUpTo(user, 128) && nonEmptyUpTo(version, 30) && nonEmptyUpTo(clientType, 20) &&
            exactlyOne(pinType) && nonEmptyUpTo(requestIP, 64) && nonEmptyUpTo(userPass_SHA256, 128)) ||
           refused();
}
std::string LoginInput::description() const {
    return ProvisionDescribe({p("user", user), p("random", random), s("secInfo", secInfo), p("version", version),
                              p("clientType", clientType), p("pinType", pinType), p("userType", userType),
                              p("requestIP", requestIP), p("mac", mac), p("devType", devType), p("os", os),
                              s("vcStr", vcStr), p("deviceID", deviceID), p("language", language),
                              s("dycPwd", dycPwd), s("userPass_SHA256", userPass_SHA256)});
}
std::string LoginOutput::description() const {
    return ProvisionDescribe({p("userId", userId), p("loginId", loginId), s("token", token),
                              p("expireTime", expireTime), p("user", user), p("virId", virId), p("lang", lang),
                              p("loginFailCount", loginFailCount), s("usrPwd", usrPwd), p("desc", desc)});
}

bool LogoutInput::isInputValid() const { return (nonEmptyUpTo(msisdn, 128) && ProvisionGiven(token)) || refused(); }
std::string LogoutInput::description() const {
    return ProvisionDescribe({p("msisdn", msisdn), p("userid", userid), s("token", token), p("loginid", loginid)});
}

bool PcModifyPWDInput::isInputValid() const {
    return (ProvisionGiven(newpwd) && ProvisionGiven(oldpwd) && ProvisionGiven(user)) || refused();
}
std::string PcModifyPWDInput::description() const {
    return ProvisionDescribe({p("user", user), p("usertype", usertype), s("oldpwd", oldpwd), s("newpwd", newpwd)});
}

bool VerifyCodeInput::isInputValid() const { return ProvisionLengthIn(account, 0, 128) || refused(); }
std::string VerifyCodeInput::description() const { return ProvisionDescribe({p("account", account)}); }

bool VerifyCodeAuthInput::isInputValid() const {
    return (nonEmptyUpTo(account, 128) && nonEmptyUpTo(vcStr, 16)) || refused();
}
std::string VerifyCodeAuthInput::description() const {
    return ProvisionDescribe({p("account", account), s("vcStr", vcStr)});
}

bool VerifyDyncPasswdInput::isInputValid() const {
    return (nonEmptyUpTo(account, 128) && nonEmptyUpTo(secinfo, 32) && exactlyOne(reqType)) || refused();
}
std::string VerifyDyncPasswdInput::description() const {
    return ProvisionDescribe({p("account", account), s("secinfo", secinfo), p("reqType", reqType), s("pwd", pwd),
                              p("msisdn", msisdn)});
}

bool SetNotificationParamInput::isInputValid() const {
    return (atMost(userID, 28) && (ProvisionGiven(userID) || ProvisionGiven(account)) && deviceToken.has_value() &&
            atMost(timeRangeForNotify, 11) && atMost(softwareType, 2) && atMost(pushURI, 512) &&
            atMost(appID, 512)) ||
           refused();
}
std::string SetNotificationParamInput::description() const {
    return ProvisionDescribe({p("userID", userID), p("clientType", clientType), p("deviceToken", deviceToken),
                              p("notifySwich", notifySwich), p("timeForNotify", timeForNotify),
                              p("timeRangeForNotify", timeRangeForNotify), p("softwareType", softwareType),
                              p("pushURI", pushURI), p("appID", appID), p("serviceType", serviceType),
                              p("account", account)});
}

std::string GetCommConfigInput::description() const { return ProvisionDescribe({p("version", version)}); }

std::string CredentialTokenInput::description() const {
    return ProvisionDescribe({p("appid", appid), p("service", service), p("once", once),
                              s("credential", credential), p("type", type), p("channel", channel),
                              p("version", version), p("clienttype", clienttype), p("pintype", pintype),
                              p("cpid", cpid), p("requestDomain", requestDomain)});
}
std::string CredentialTokenOutput::description() const {
    return ProvisionDescribe({p("msg", msg), s("st", st), p("expires", expires)});
}

std::string RegisterLoginInput::description() const {
    return ProvisionDescribe({p("appid", appid), p("service", service), p("account", account),
                              s("password", password), s("code", code), s("credential", credential), p("type", type),
                              p("once", once), p("channel", channel), p("requestDomain", requestDomain)});
}

std::string GetPictureCodeInput::description() const {
    return ProvisionDescribe({p("requestHost", requestHost), p("algorithm", algorithm)});
}

std::string CreateUserInput::description() const {
    return ProvisionDescribe(
        {p("msisdn", msisdn), s("dycpwd", dycpwd), s("passPwd", passPwd), p("clientType", clientType)});
}

std::string ModifyNimbraPwdInput::description() const {
    return ProvisionDescribe({p("msisdn", msisdn), s("dycpwd", dycpwd), s("passPwd", passPwd)});
}

std::string GetNumAttributionInput::description() const { return ProvisionDescribe({p("msisdn", msisdn)}); }
