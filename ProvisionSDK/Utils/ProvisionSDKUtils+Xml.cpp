// The XML bodies of the login server's requests and the URLs of the three
// GET services: one root, child elements in a fixed order, no declaration,
// no line breaks, each element written as start tag, content and end tag.
#include <functional>

#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKHttpRequest.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"

namespace {
using Text = ProvisionText;

class Body {
public:
    explicit Body(const char* root) : root_(root) {}
    Body& add(const char* name, const Text& value) {
        text_ += std::string("<") + name + ">" + FXXmlComposer::escapedElement(value.value_or("")) + "</" + name + ">";
        return *this;
    }
    Body& add(const char* name, std::int64_t value) { return add(name, std::to_string(value)); }
    // A CDATA section holds any text; "]]>" is split across two sections.
    Body& addCDATA(const char* name, const Text& value) {
        std::string data = value.value_or("");
        std::string safe;
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (data.compare(i, 3, "]]>") == 0) {
                safe += "]]]]><![CDATA[>";
                i += 2;
            } else {
                safe += data[i];
            }
        }
        text_ += std::string("<") + name + "><![CDATA[" + safe + "]]></" + name + ">";
        return *this;
    }
    ProvisionSDKHttpRequest request(const char* method) const {
        ProvisionSDKHttpRequest r;
        r.strBody = "<" + root_ + ">" + text_ + "</" + root_ + ">";
        if (method) r.strMethod = std::string(method);
        return r;
    }

private:
    std::string root_;
    std::string text_;
};

std::string q(const Text& value) { return ProvisionSDKUtils::encodeQueryComponent(value); }
}  // namespace

ProvisionSDKHttpRequest ProvisionSDKUtils::createAuthTokenRefreshXml(const AuthTokenRefreshInput& in) {
    return Body("root").add("token", in.token).add("userid", in.userId).add("account", in.account).request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createGetDyncPasswdXml(const GetDyncPasswdInput& in) {
    return Body("root")
        .add("account", in.account)
        .add("random", in.random)
        .add("mode", in.mode)
        .add("reqType", in.reqType)
        .request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createLoginInputXml(LoginInput& in) {
    if (!in.requestIP || *in.requestIP == "error") in.requestIP = std::string("127.0.0.1");
    Body body("root");
    body.add("user", in.user)
        .add("random", in.random)
        .add("secinfo", in.secInfo)
        .add("version", in.version)
        .add("clienttype", in.clientType)
        .add("pintype", in.pinType)
        .add("usertype", in.userType)
        .add("requestip", in.requestIP)
        .add("mac", in.mac)
        .add("devtype", in.devType)
        .add("os", in.os);
    if (ProvisionGiven(in.vcStr)) body.add("vcStr", in.vcStr);
    return body.add("deviceID", in.deviceID)
        .add("language", in.language)
        .add("dycpwd", in.dycPwd)
        .add("userpass_sha256", in.userPass_SHA256)
        .request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createLogoutInputXml(const LogoutInput& in) {
    return Body("root").add("msisdn", in.msisdn).add("userid", in.loginid).add("token", in.token).request(nullptr);
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createPcModifyPWDXml(const PcModifyPWDInput& in) {
    return Body("root").add("user", in.user).add("oldPwd", in.oldpwd).add("newPwd", in.newpwd).request(nullptr);
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createVerifyCodeXml(const VerifyCodeInput& in) {
    return Body("root").add("account", in.account).request(nullptr);
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createVerifyCodeAuthXml(const VerifyCodeAuthInput& in) {
    return Body("root").add("account", in.account).add("vcStr", in.vcStr).request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createVerifyDyncPasswdXml(const VerifyDyncPasswdInput& in) {
    return Body("root")
        .add("account", in.account)
        .add("secinfo", in.secinfo)
        .add("reqType", in.reqType)
        .add("pwd", in.pwd)
        .request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createNotificationParamXml(const SetNotificationParamInput& in) {
    Body body("setNotificationParam");
    body.add("userID", in.userID)
        .add("clienttype", in.clientType)
        .add("deviceToken", in.deviceToken)
        .add("notifySwitch", in.notifySwich)
        .add("timeForNotify", in.timeForNotify)
        .add("timeRangeForNotify", in.timeRangeForNotify)
        .add("softwareType", in.softwareType)
        .add("pushURI", in.pushURI)
        .add("appID", in.appID);
    if (ProvisionGiven(in.serviceType)) body.add("serviceType", in.serviceType);
    if (!ProvisionGiven(in.userID)) body.add("account", in.account);
    return body.request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createGetCommConfigXml(const GetCommConfigInput& in) {
    return Body("getCommConfig").add("version", in.version).request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createThirdLoginXml(const ThirdLoginInput& in) {
    Body body("root");
    body.add("msisdn", in.msisdn)
        .add("random", in.random)
        .add("secinfo", in.secInfo)
        .add("version", in.version)
        .add("clienttype", in.clientType)
        .add("pintype", in.pinType)
        .add("dycpwd", in.dycpwd)
        .add("cpid", in.cpid)
        .addCDATA("verfycode", in.verfycode)
        .add("requestip", in.requestip)
        .add("mac", in.mac)
        .addCDATA("extInfo", in.extInfo)
        .add("UID", in.UID)
        .add("loginMode", in.loginMode);
    if (in.srvInfoVer) body.add("srvInfoVer", in.srvInfoVer);
    return body.request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createCredentialTokenXml(const CredentialTokenInput& in) {
    auto r = Body("root")
                 .add("version", in.version)
                 .add("clienttype", in.clienttype)
                 .add("pintype", in.pintype)
                 .add("cpid", in.cpid)
                 .request("GET");
    r.strUrl = in.requestDomain.value_or("") + "/login.xml?appid=" + q(in.appid) + "&service=" + q(in.service) +
               "&gateway=1&credential=" + q(in.credential) + "&type=" + q(in.type) + "&once=" + q(in.once) +
               "&channel=" + q(in.channel);
    return r;
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createRegisterLoginXml(const RegisterLoginInput& in) {
    ProvisionSDKHttpRequest r;
    r.strMethod = std::string("GET");
    r.strUrl = in.requestDomain.value_or("") + "/registerAndLogin.json?appid=" + q(in.appid) + "&service=" +
               q(in.service) + "&account=" + q(in.account) + "&password=" + q(md5(in.password)) + "&code=" +
               q(in.code) + "&gateway=1&credential=" + q(in.credential) + "&type=" + q(in.type) + "&once=" +
               q(in.once) + "&channel=" + q(in.channel);
    return r;
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createGetPictureCodeXml(const GetPictureCodeInput& in) {
    ProvisionSDKHttpRequest r;
    r.strUrl = in.requestHost.value_or("") + "/nav/GetPicCodeV4.aspx?Algorithm=" + q(in.algorithm);
    return r;
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createCreateUserXml(const CreateUserInput& in) {
    return Body("root")
        .add("msisdn", in.msisdn)
        .add("dycpwd", in.dycpwd)
        .add("passPwd", in.passPwd)
        .add("clienttype", in.clientType)
        .request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createModifyNimbraPwdXml(const ModifyNimbraPwdInput& in) {
    return Body("root").add("msisdn", in.msisdn).add("dycpwd", in.dycpwd).add("passPwd", in.passPwd).request("POST");
}

ProvisionSDKHttpRequest ProvisionSDKUtils::createGetNumAttributionXml(const GetNumAttributionInput& in) {
    return Body("root").add("msisdn", in.msisdn).request("POST");
}
