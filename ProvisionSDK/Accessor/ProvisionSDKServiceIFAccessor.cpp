#include "ProvisionSDK/Accessor/ProvisionSDKServiceIFAccessor.h"

#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "ProvisionSDK/Accessor/ProvisionSDKAccessorRegistry.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKHttpRequest.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "ProvisionSDK/Utils/ProvisionReplyReader.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"
#include "platform/foundation/Settings.h"

namespace {
using Text = ProvisionText;
using U = ProvisionSDKUtils;

ProvisionSDKConfigValues config() { return U::getConfigInfo()->values(); }

std::string join(const Text& base, const char* path) { return base.value_or("") + path; }

FXHeaderMap routed(const Text& code, std::int32_t type, FXHeaderMap head = {}) {
    CommonUtils::addRouteInfoToHeaderRouteCodeRouteType(head, code, type);
    return head;
}

FXHeaderMap routedIdentifier(const Text& code, FXHeaderMap head = {}) {
    return routed(code, U::getIdentifierType(code), std::move(head));
}

FXHeaderMap mobileBasic() {
    auto c = config();
    return U::constructMobileXMLWithRouteInfoHeaderWithIDAndToken(c.account, c.token);
}

void netStatus(FXDictionary& info, const char* net, const char* code) {
    info.setObjectForKey(std::string(net), kProvisionLoginNetStatus);
    info.setObjectForKey(std::string(code), provisionreply::key::resultCode);
}

// An empty reply or an error page instead of the document.
bool answeredNoDocument(const std::string& text, FXDictionary& info) {
    if (text.empty()) netStatus(info, "1", "-1");
    else if (text.starts_with("<html>")) netStatus(info, "2", "-1");
    else return false;
    return true;
}
}  // namespace

std::shared_ptr<ProvisionSDKServiceIFAccessor> ProvisionSDKServiceIFAccessor::defaultAccessor() {
    struct Made : ProvisionSDKServiceIFAccessor {};
    static const std::shared_ptr<ProvisionSDKServiceIFAccessor> accessor = [] {
        std::shared_ptr<ProvisionSDKServiceIFAccessor> made = std::make_shared<Made>();
        for (int type : {0, 1, 2, 3, 4, 7, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
            made->registerAccessorHandlerForRequestType(
                fxSelector<&ProvisionSDKServiceIFAccessor::handleServiceIFAccessorResponseWithOutCallbackInfo>(), type);
        return made;
    }();
    return accessor;
}

ProvisionSDKServiceIFAccessor::ProvisionSDKServiceIFAccessor() {
    for (const auto& [name, value] : CommonUtils::constructCommonHttpHeaders()) addCommonHeaderForName(value, name);
    expose<&ProvisionSDKServiceIFAccessor::handleServiceIFAccessorResponseWithOutCallbackInfo>();
}

#define PROVISION_SEND(type, url, head, body, object, method)                                                        \
    httpRequestWithHeadWithBodyIsAllowCompressDataWithPriorityWithRequestTypeWithRequestObjectWithMethodTypeWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceCallbackObject( \
        (url), (head), (body), false, 0, (type), (object), (method), target, action, std::move(callbackObject))

std::uint32_t ProvisionSDKServiceIFAccessor::authTokenRefreshWithTargetWithActionWithObject(
    const std::shared_ptr<AuthTokenRefreshInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    auto c = config();
    auto head = ProvisionGiven(c.account) ? routed(c.account, 2) : routed(c.userID, 3);
    return PROVISION_SEND(0, join(c.aasServerUrl, "tarnis/authTokenRefresh.do"), head,
                          U::createAuthTokenRefreshXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::getDyncPasswdWithTargetWithActionWithObject(
    const std::shared_ptr<GetDyncPasswdInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    auto head = ProvisionGiven(input->account) ? routed(input->account, 2) : routedIdentifier(input->msisdn);
    return PROVISION_SEND(1, join(config().aasServerUrl, "tarnis/getDyncPasswd.do"), head,
                          U::createGetDyncPasswdXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::loginWithTargetWithActionWithObject(const std::shared_ptr<LoginInput>& input,
                                                                                const Target& target,
                                                                                const FXSelector& action,
                                                                                FXId callbackObject) {
    auto body = U::createLoginInputXml(*input).strBody;
    return PROVISION_SEND(2, join(config().aasServerUrl, "tarnis/login.do"), FXHeaderMap{}, body,
                          FXId(input->userPass_SHA256.value_or("")), FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::logoutWithTargetWithActionWithObject(
    const std::shared_ptr<LogoutInput>& input, const Target& target, const FXSelector& action, FXId callbackObject) {
    auto head = ProvisionGiven(input->userid) ? routed(input->userid, 3) : routedIdentifier(input->msisdn);
    return PROVISION_SEND(3, join(config().aasServerUrl, "tarnis/logout.do"), head,
                          U::createLogoutInputXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::pcModifyPWDWithTargetWithActionWithObject(
    const std::shared_ptr<PcModifyPWDInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    auto c = config();
    return PROVISION_SEND(4, join(c.aasServerUrl, "tarnis/pcmodifyPWD.do"),
                          U::constructXMLWithRouteInfoHeaderWithIDAndTokenIsNeedZip(c.userID, c.token, false),
                          U::createPcModifyPWDXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::verifyCodeAuthWithTargetWithActionWithObject(
    const std::shared_ptr<VerifyCodeAuthInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    return PROVISION_SEND(5, join(config().aasServerUrl, "tarnis/verfycodeauth.do"), FXHeaderMap{},
                          U::createVerifyCodeAuthXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::verifyDyncPasswdWithTargetWithActionWithObject(
    const std::shared_ptr<VerifyDyncPasswdInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    return PROVISION_SEND(6, join(config().aasServerUrl, "tarnis/verifyDyncPasswd.do"), FXHeaderMap{},
                          U::createVerifyDyncPasswdXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::verifyCodeWithTargetWithActionWithObject(
    const std::shared_ptr<VerifyCodeInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    return PROVISION_SEND(7, join(config().aasServerUrl, "tarnis/verfycode.do"), routedIdentifier(input->account),
                          U::createVerifyCodeXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::setNotificationParamActionWithTargetWithActionWithObject(
    const std::shared_ptr<SetNotificationParamInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    auto c = config();
    auto base = c.use_https_all || c.use_https_conf ? c.rifHttpsUrl : c.rifUrl;
    return PROVISION_SEND(8, join(base, "/solvaneApp/devapp/IMSGSetting"), mobileBasic(),
                          U::createNotificationParamXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::getCommConfigWithTargetWithActionWithObject(
    const std::shared_ptr<GetCommConfigInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    auto c = config();
    auto base = c.use_https_all ? c.rifHttpsUrl : c.rifUrl;
    return PROVISION_SEND(9, join(base, "/solvaneApp/devapp/ICommon"), mobileBasic(),
                          U::createGetCommConfigXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::thirdLoginWithTargetWithActionWithObject(
    const std::shared_ptr<ThirdLoginInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    auto body = U::createThirdLoginXml(*input).strBody.value_or("");
    auto request = FXHttpAccessorRequest::request();
    request->header().clear();
    request->setRequestType(10);
    request->setRequestObject(FXWrap(input));
    request->setMethod(FXHttpMethodPost);
    request->setServiceCallbackTarget(target);
    request->setServiceCallbackSelector(action);
    request->setServiceCallbackObject(std::move(callbackObject));
    auto header = [&](const char* name) {
        auto it = input->customHeaders.find(name);
        return it != input->customHeaders.end() && !it->second.empty();
    };
    auto c = config();
    FXHeaderMap head;
    if (header("x-CertNotBefore") && header("x-SKey") && ProvisionGiven(input->clientkey_encrypt)) {
        request->setUrl(join(c.aasServerSelfEncryptUrl, "tarnis/thirdlogin.do"));
        request->setBodyData(U::sealText(body, *input->clientkey_encrypt));
        head["Content-Type"] = "application/octet-stream";
    } else {
        request->setUrl(join(c.aasServerUrl, "tarnis/thirdlogin.do"));
        request->setBodyString(body);
    }
    head = routedIdentifier(input->msisdn, std::move(head));
    U::addCustomHeadersFromInput(head, *input);
    request->setHeader(std::move(head));
    return sendRequest(request);
}

std::uint32_t ProvisionSDKServiceIFAccessor::credentialTokenWithTargetWithActionWithObject(
    const std::shared_ptr<CredentialTokenInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    auto built = U::createCredentialTokenXml(*input);
    return PROVISION_SEND(11, built.strUrl.value_or(""), mobileBasic(), built.strBody, FXId{}, FXHttpMethodGet);
}

std::uint32_t ProvisionSDKServiceIFAccessor::registerLoginWithTargetWithActionWithObject(
    const std::shared_ptr<RegisterLoginInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    auto built = U::createRegisterLoginXml(*input);
    return PROVISION_SEND(12, built.strUrl.value_or(""), mobileBasic(), std::nullopt, FXId{}, FXHttpMethodGet);
}

std::uint32_t ProvisionSDKServiceIFAccessor::getGetPictureCodeWithTargetWithActionWithObject(
    const std::shared_ptr<GetPictureCodeInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    auto built = U::createGetPictureCodeXml(*input);
    return PROVISION_SEND(13, built.strUrl.value_or(""), mobileBasic(), std::nullopt, FXId{}, FXHttpMethodGet);
}

std::uint32_t ProvisionSDKServiceIFAccessor::createUserWithTargetWithActionWithObject(
    const std::shared_ptr<CreateUserInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    return PROVISION_SEND(14, join(config().aasServerUrl, "tarnis/createUser.do"),
                          routedIdentifier(input->msisdn, mobileBasic()), U::createCreateUserXml(*input).strBody,
                          FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::modifyNimbraPwdWithTargetWithActionWithObject(
    const std::shared_ptr<ModifyNimbraPwdInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    return PROVISION_SEND(15, join(config().aasServerUrl, "tarnis/modifyPWD.do"),
                          routedIdentifier(input->msisdn, mobileBasic()), U::createModifyNimbraPwdXml(*input).strBody,
                          FXId{}, FXHttpMethodPost);
}

std::uint32_t ProvisionSDKServiceIFAccessor::getCertWithTargetWithActionWithObject(const Target& target,
                                                                                  const FXSelector& action,
                                                                                  FXId callbackObject) {
    return PROVISION_SEND(16, join(config().aasServerSelfEncryptUrl, "tarnis/getCert.do"), FXHeaderMap{},
                          std::nullopt, FXId{}, FXHttpMethodGet);
}

std::uint32_t ProvisionSDKServiceIFAccessor::getNumAttributionWithTargetWithActionWithObject(
    const std::shared_ptr<GetNumAttributionInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    return PROVISION_SEND(17, join(config().aasServerUrl, "tarnis/getnumattribution.do"),
                          routedIdentifier(input->msisdn, mobileBasic()),
                          U::createGetNumAttributionXml(*input).strBody, FXId{}, FXHttpMethodPost);
}

#undef PROVISION_SEND

namespace {
std::uint32_t sendForm(ProvisionSDKServiceIFAccessor& accessor, std::shared_ptr<FXHttpAccessorFormRequest> request,
                       std::int32_t type, const char* path, const ProvisionSDKServiceIFAccessor::Target& target,
                       const FXSelector& action, FXId callbackObject) {
    request->setUrl(join(config().rifHttpsUrl, path));
    request->setRequestType(type);
    request->setServiceCallbackTarget(target);
    request->setServiceCallbackSelector(action);
    request->setServiceCallbackObject(std::move(callbackObject));
    return accessor.sendRequest(request);
}
}  // namespace

std::uint32_t ProvisionSDKServiceIFAccessor::getTokenWithTargetWithActionWithObject(
    const std::shared_ptr<GetTokenInput>& input, const Target& target, const FXSelector& action, FXId callbackObject) {
    return sendForm(*this, U::createGetTokenFormRequest(*input), 18, "/oauthApp/OAuth2/getToken", target, action,
                    std::move(callbackObject));
}

std::uint32_t ProvisionSDKServiceIFAccessor::refreshTokenWithTargetWithActionWithObject(
    const std::shared_ptr<RefreshTokenInput>& input, const Target& target, const FXSelector& action,
    FXId callbackObject) {
    return sendForm(*this, U::createRefreshTokenFormRequest(*input), 19, "/oauthApp/OAuth2/refreshToken", target,
                    action, std::move(callbackObject));
}

std::string ProvisionSDKServiceIFAccessor::createThirdLoginDecodeInfo(const ThirdLoginInput& input) {
    if (ProvisionGiven(input.clientkey_decrypt)) return *input.clientkey_decrypt;
    const std::string key = platform::Settings::shared().string("cloud.login_default_key");
    if (input.pinType == "9") return U::md5(input.secInfo.value_or("") + key);
    return U::md5(U::md5(input.dycpwd) + key);
}

void ProvisionSDKServiceIFAccessor::handleServiceIFAccessorResponseWithOutCallbackInfo(const FXId& responseObject,
                                                                                     const FXId& callbackInfo) {
    auto response = FXCast<FXHttpAccessorResponse>(responseObject);
    auto info = FXDictionaryOf(callbackInfo);
    if (!response || !info || !response->responseString()) return;
    const Text& text = response->responseString();
    switch (response->requestType()) {
        case 0: U::parseAuthTokenRefreshXmlOutput(text, info); break;
        case 1: U::parseGetDyncPasswdXmlOutput(text, info); break;
        case 2: handleLoginInpuAccessorResponseWithOutCallbackInfo(*response, info); break;
        case 3: U::parseLogoutInputXmlOutput(text, info); break;
        case 4: U::parsePcModifyPWDXmlOutput(text, info); break;
        case 5: U::parseVerifyCodeAuthXmlOutput(text, info); break;
        case 6: U::parseVerifyDyncPasswdXmlOutput(text, info); break;
        case 7: handleVerifyCodeResponseWithOutCallbackInfo(*response, info); break;
        case 8: U::parseSetNotificationParamXmlOutput(text, info); break;
        case 9: U::parseGetCommConfigXmlOutput(text, info); break;
        case 10: {
            auto input = FXCast<ThirdLoginInput>(response->requestObject());
            if (!input) return;
            bool selfEncrypt = ProvisionGiven(input->clientkey_decrypt) && ProvisionGiven(input->clientkey_encrypt);
            U::parseThirdLoginXmlOutputDecodeInfoSelfEncrypt(*response, info, createThirdLoginDecodeInfo(*input),
                                                            selfEncrypt);
            break;
        }
        case 11: U::parseCredentialTokenXmlOutput(text, info); break;
        case 12: U::parseRegisterLoginXmlOutput(text, info); break;
        case 13: U::parseGetPictureCodeXmlOutput(text, info); break;
        case 14: U::parseCreateUserXmlOutput(text, info); break;
        case 15: U::parseModifyNimbraPwdXmlOutput(text, info); break;
        case 16: U::parseGetCertXmlOutput(text, info); break;
        case 17: U::parseGetNumAttributionXmlOutput(text, info); break;
        case 18: U::parseGetTokenJsonResponseOutput(text, info); break;
        case 19: U::parseRefreshTokenJsonResponseOutput(text, info); break;
        default: break;
    }
}

void ProvisionSDKServiceIFAccessor::handleLoginInpuAccessorResponseWithOutCallbackInfo(
    const FXHttpAccessorResponse& response, const std::shared_ptr<FXDictionary>& info) {
    const std::string text = response.responseString().value_or("");
    if (answeredNoDocument(text, *info)) return;
    if (text.starts_with("<root>")) {
        FXXmlParser parser(text);
        auto root = parser.rootNode();
        if (!parser.hasDocument() || !root) return netStatus(*info, "3", "-1");
        info->setObjectForKey(std::string("0"), kProvisionLoginNetStatus);
        auto out = std::make_shared<LoginOutput>();
        if (auto count = root->xmlNode("loginFailCount")) out->loginFailCount = U::integerValue(count->stringValue());
        if (auto server = root->xmlNode("serverinfo"))
            if (auto live = server->xmlNode("liveupdateurl")) {
                std::string url = live->stringValue();
                if (!url.empty() && url.back() == '/') url.pop_back();
                info->setObjectForKey(url, "liveupdateurl");
                out->serverInfo = ProvisionTextMap{{"liveupdateurl", url}};
            }
        info->setObjectForKey(FXWrap(out), "loginOutput");
        auto code = provisionreply::first(root, provisionreply::frame::returnCode);
        info->setObjectForKey(std::to_string(code ? U::integerValue(*code) : 0), provisionreply::key::resultCode);
        return;
    }
    auto key = FXCast<std::string>(response.requestObject());
    auto cipher = FXAesUtil::hexToChar(text);
    auto plain = cipher && key ? U::openText(*cipher, *key) : std::nullopt;
    U::parseLoginInputXmlOutput(plain, info);
}

void ProvisionSDKServiceIFAccessor::handleVerifyCodeResponseWithOutCallbackInfo(const FXHttpAccessorResponse& response,
                                                                              const std::shared_ptr<FXDictionary>& info) {
    const std::string text = response.responseString().value_or("");
    if (answeredNoDocument(text, *info)) return;
    auto out = std::make_shared<VerifyCodeOutput>();
    const auto& bytes = response.responseData();
    if (bytes && !bytes->empty()) out->stream = *bytes;
    info->setObjectForKey(FXWrap(out), "verifyCodeOutput");
    info->setObjectForKey(std::string(out->stream ? "0" : "-1"), provisionreply::key::resultCode);
}
