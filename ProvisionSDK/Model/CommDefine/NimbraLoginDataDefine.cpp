#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"

bool NimbraLoginInput::isInputValid() const {
    return ProvisionGiven(userName) && ProvisionGiven(userPass) && type != 0;
}

std::string NimbraLoginInput::description() const {
    return ProvisionDescribe({ProvisionPlain("userName", userName), ProvisionSecret("userPass", userPass),
                              ProvisionSecret("verifyCode", verifyCode), ProvisionPlain("type", type),
                              ProvisionPlain("isAuto", isAuto ? 1 : 0)});
}

std::string NimbraSsoLoginInput::description() const {
    return ProvisionDescribe({ProvisionPlain("account", account), ProvisionSecret("ssoToken", ssoToken),
                              ProvisionSecret("ssoKey", ssoKey), ProvisionSecret("verifyCode", verifyCode),
                              ProvisionPlain("clientType", clientType), ProvisionPlain("cpid", cpid),
                              ProvisionPlain("version", version), ProvisionPlain("ssoChannel", ssoChannel)});
}

std::string PassportSsoLoginInput::description() const {
    return ProvisionDescribe({ProvisionPlain("passid", passid), ProvisionSecret("artifact", artifact)});
}

std::string NimbraLogoutInput::description() const {
    return ProvisionDescribe({ProvisionPlain("waitTag", waitTag ? 1 : 0)});
}

std::string NimbraRefreshInput::description() const {
    return ProvisionDescribe({ProvisionPlain("forceTag", forceTag ? 1 : 0)});
}

bool ThirdLoginInput::isInputValid() const {
    if (ProvisionGiven(msisdn) && ProvisionGiven(pinType)) return true;
    return refused();
}

std::string ThirdLoginInput::description() const {
    return ProvisionDescribe(
        {ProvisionPlain("msisdn", msisdn), ProvisionPlain("random", random), ProvisionSecret("secInfo", secInfo),
         ProvisionPlain("version", version), ProvisionPlain("clientType", clientType),
         ProvisionPlain("pinType", pinType), ProvisionSecret("dycpwd", dycpwd), ProvisionPlain("cpid", cpid),
         ProvisionSecret("verfycode", verfycode), ProvisionPlain("requestip", requestip), ProvisionPlain("mac", mac),
         ProvisionPlain("UID", UID), ProvisionPlain("loginMode", loginMode), ProvisionPlain("srvInfoVer", srvInfoVer),
         ProvisionSecret("clientkey_decrypt", clientkey_decrypt),
         ProvisionSecret("clientkey_encrypt", clientkey_encrypt)});
}

std::string ThirdLoginOutput::description() const {
    return ProvisionDescribe({ProvisionPlain("account", account), ProvisionPlain("userid", userid),
                              ProvisionPlain("loginid", loginid), ProvisionSecret("token", token),
                              ProvisionPlain("expiretime", expiretime), ProvisionSecret("usrPwd", usrPwd),
                              ProvisionSecret("imspwd", imspwd), ProvisionSecret("svnpwd", svnpwd),
                              ProvisionSecret("authToken", authToken), ProvisionSecret("tmpTicket", tmpTicket),
                              ProvisionPlain("areaCode", areaCode), ProvisionPlain("provCode", provCode)});
}
