// Reading the replies of the login server and the service interface into the
// callback dictionary: the result code and, where the operation has one, its
// output record. Reply texts are never traced: they carry tokens and keys.
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpAccessorResponse.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Utils/ProvisionReplyReader.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"
#include "FXCore/X/Crypto/FXBase64Util.h"
#include "platform/foundation/Value.h"

namespace {
namespace field = provisionreply;
namespace key = provisionreply::key;
namespace lgf = provisionreply::login;
namespace srvf = provisionreply::serverInfo;
namespace cvf = provisionreply::clientVersion;
namespace ccf = provisionreply::commConfig;
namespace pcf = provisionreply::pictureCode;
using Text = ProvisionText;
using Node = std::shared_ptr<FXXmlNode>;
using Dict = std::shared_ptr<FXDictionary>;

// The root of a well-formed text; nothing (and `wellFormed` false) otherwise.
Node rootOf(const Text& xml, bool* wellFormed = nullptr) {
    bool ok = false;
    Node root;
    if (xml && !xml->empty()) {
        FXXmlParser parser(*xml);
        ok = parser.hasDocument();
        root = parser.rootNode();
    }
    if (wellFormed) *wellFormed = ok;
    return root;
}

Node lastNode(const Node& parent, const char* name) {
    if (!parent) return nullptr;
    auto nodes = parent->xmlNodes(name);
    return nodes ? nodes->back() : nullptr;
}

std::int64_t intOf(const Text& text) { return text ? ProvisionSDKUtils::integerValue(*text) : 0; }

std::int32_t finish(const Dict& output, std::int32_t result, const char* name = key::resultCode) {
    if (output) output->setObjectForKey(std::to_string(result), name);
    return result;
}

void notWellFormed(const char* parser) {
    FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "%s faild,error[%d].", parser, -1);
}

// The shape of most replies: the first return code, success when its text is "0".
template <class Fill>
std::int32_t returnBased(const Text& xml, const Dict& output, const char* parser, const char* resultLine, Fill fill) {
    bool wellFormed = false;
    auto root = rootOf(xml, &wellFormed);
    if (!wellFormed) {
        notWellFormed(parser);
        return finish(output, -1);
    }
    std::int32_t result = -1;
    if (auto code = field::first(root, field::frame::returnCode)) {
        result = static_cast<std::int32_t>(intOf(code));
        if (resultLine) FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, resultLine, *code);
        if (*code == "0") fill(root);
    }
    return finish(output, result);
}

// The last-return-code shape of the user-creation, password and attribution replies.
template <class Fill>
std::int32_t lastReturnBased(const Text& xml, const Dict& output, const char* parser, const char* resultLine,
                             Fill fill) {
    bool wellFormed = false;
    auto root = rootOf(xml, &wellFormed);
    if (!wellFormed) {
        notWellFormed(parser);
        return finish(output, -1, key::returnCode);
    }
    std::int32_t result = -1;
    auto code = field::last(root, field::frame::returnCode);
    if (code) result = static_cast<std::int32_t>(intOf(code));
    auto desc = field::last(root, field::frame::desc);
    if (desc && output) output->setObjectForKey(*desc, key::desc);
    if (code) FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, resultLine, *code, desc);
    fill(root);
    return finish(output, result, key::returnCode);
}

void putServerInfo(const FXXmlNode& info, ProvisionTextMap& map) {
    struct Entry {
        field::TextChild child;
        bool cutSlash;
    };
    static const Entry kEntries[] = {
        {srvf::cabhttpurl, true},
        {srvf::imsdomain, true},
        {srvf::orderStat, false},
        {srvf::cabhttpsurl, true},
        {srvf::pubkey, false},
        {srvf::ctdaccesscode, false},
        {srvf::cabsrvurl, true},
        {srvf::liveupdateurl, true},
        {srvf::snsconnectorurl, true},
        {srvf::rifurl, true},
        {srvf::imsuser, false},
        {srvf::imspwd, false},
        {srvf::cabsyncmlurl, true},
        {srvf::portalurl, true},
        {srvf::imsaddr, true},
        {srvf::svnuser, false},
        {srvf::svnpwd, false},
        {srvf::svnlist, false},
        {srvf::cabgroupurl, true},
        {srvf::nduploadurl, true},
        {srvf::xmppaddr, true},
        {srvf::endDate, false},
        {srvf::hbtime, false},
        {srvf::boshurl, true},
        {srvf::rifhttpsurl, true},
        {srvf::marketurl, true},
        {srvf::invitecodeurl, true},
        {srvf::pingurl, false},
        {srvf::testTermConnectURL, false},
        {srvf::wapUrl, false},
    };
    for (const auto& entry : kEntries) {
        auto node = info.xmlNode(entry.child.name);
        if (!node) continue;
        std::string value = node->stringValue();
        if (entry.cutSlash && !value.empty() && value.back() == '/') value.pop_back();
        map[entry.child.name] = value;
    }
}

std::shared_ptr<ClientVersion> clientVersionOf(const Node& parent) {
    auto node = parent ? parent->xmlNode(cvf::element.name) : nullptr;
    if (!node) return nullptr;
    auto v = std::make_shared<ClientVersion>();
    v->name = field::first(node, cvf::name);
    v->version = field::first(node, cvf::version);
    v->desc = field::first(node, cvf::description);
    v->url = field::first(node, cvf::url);
    if (auto t = field::first(node, cvf::forceupdate)) v->forceupdate = intOf(t);
    v->md5 = field::first(node, cvf::md5);
    v->size = field::first(node, cvf::size);
    if (auto t = field::first(node, cvf::updateMode)) v->updateMode = intOf(t);
    return v;
}

void fillThirdLogin(ThirdLoginOutput& out, const Node& root) {
    out.sbc = field::last(root, lgf::sbc);
    out.imspwd = field::last(root, lgf::imspwd);
    out.token = field::last(root, lgf::token);
    out.loginid = field::last(root, lgf::loginid);
    out.heartime = field::last(root, lgf::heartime);
    out.userid = field::last(root, lgf::userid);
    out.domain = field::last(root, lgf::domain);
    out.svnuser = field::last(root, lgf::svnuser);
    out.svnpwd = field::last(root, lgf::svnpwd);
    out.svnlist = field::last(root, lgf::svnlist);
    out.htslist = field::last(root, lgf::htslist);
    out.extSecInfo = field::last(root, lgf::extSecInfo);
    out.account = field::last(root, lgf::account);
    out.deviceID = field::last(root, lgf::deviceID);
    out.expiretime = intOf(field::last(root, lgf::expiretime));
    out.usrPwd = field::last(root, lgf::usrPwd);
    out.expiryDate = field::last(root, lgf::expiryDate);
    out.authToken = field::last(root, lgf::authToken);
    out.areaCode = field::last(root, lgf::areaCode);
    out.provCode = field::last(root, lgf::provCode);
    out.serverinfo = ProvisionSDKUtils::parseLoginInputServerInfo(*root);
    out.clientVersion = clientVersionOf(root);
    out.userExtInfo.clear();
    if (auto ext = lastNode(root, lgf::userExtInfo.name))
        for (const auto& child : ext->childXmlNodes())
            if (auto text = child->stringValue(); !text.empty()) out.userExtInfo[child->name()] = text;
    out.funcId = field::first(root, lgf::funcId);
    out.lastloginip = field::first(root, lgf::lastloginip);
    if (auto t = field::first(root, lgf::atExpiretime)) out.atExpiretime = intOf(t);
    out.srvInfoVer = field::first(root, lgf::srvInfoVer);
}

}  // namespace

std::int64_t ProvisionSDKUtils::integerValue(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (INT64_MAX - 9) / 10) break;  // no overflow for absurd texts
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

ProvisionTextMap ProvisionSDKUtils::parseLoginInputServerInfo(const FXXmlNode& root) {
    ProvisionTextMap map;
    if (auto info = root.xmlNode(srvf::element.name)) putServerInfo(*info, map);
    return map;
}

std::int32_t ProvisionSDKUtils::parseAuthTokenRefreshXmlOutput(const Text& xml, const Dict& output) {
    return returnBased(xml, output, "parseAuthTokenRefreshXml", nullptr, [&](const Node& root) {
        auto out = std::make_shared<AuthTokenRefreshOutput>();
        out->token = field::first(root, lgf::token);
        out->expireTime = intOf(field::first(root, lgf::expiretime));
        if (output) output->setObjectForKey(FXWrap(out), "authTokenRefreshOutput");
    });
}

std::int32_t ProvisionSDKUtils::parseGetDyncPasswdXmlOutput(const Text& xml, const Dict& output) {
    return returnBased(xml, output, "parseGetDyncPasswdXml", nullptr, [&](const Node& root) {
        auto out = std::make_shared<GetDyncPasswdOutput>();
        out->mode = field::first(root, lgf::mode);
        if (output) output->setObjectForKey(FXWrap(out), "getDyncPasswdOutput");
    });
}

std::int32_t ProvisionSDKUtils::parseLoginInputXmlOutput(const Text& xml, const Dict& output) {
    return returnBased(xml, output, "parseLoginInputXml", nullptr, [&](const Node& root) {
        auto out = std::make_shared<LoginOutput>();
        out->userId = field::first(root, lgf::userid);
        out->loginId = field::first(root, lgf::loginid);
        out->token = field::first(root, lgf::token);
        out->expireTime = intOf(field::first(root, lgf::expiretime));
        out->user = field::first(root, lgf::user);
        out->virId = field::first(root, lgf::virid);
        if (root->xmlNode(srvf::element.name)) out->serverInfo = parseLoginInputServerInfo(*root);
        out->lang = field::first(root, lgf::lang);
        out->loginFirstTime = intOf(field::first(root, lgf::loginFirstTime));
        out->status = intOf(field::first(root, lgf::status));
        out->loginFailCount = intOf(field::first(root, lgf::loginFailCount));
        out->isTmpPwd = intOf(field::first(root, lgf::isTmpPwd));
        out->loginCd = intOf(field::first(root, lgf::loginCd));
        out->usrPwd = field::first(root, lgf::usrPwd);
        out->expiryDate = field::first(root, lgf::expiryDate);
        out->globalDirSync = field::first(root, lgf::globalDirSync);
        out->desc = field::first(root, field::frame::desc);
        if (output) output->setObjectForKey(FXWrap(out), "loginOutput");
    });
}

std::int32_t ProvisionSDKUtils::parseLogoutInputXmlOutput(const Text& xml, const Dict& output) {
    return returnBased(xml, output, "parseLogoutInputXml", nullptr, [](const Node&) {});
}

std::int32_t ProvisionSDKUtils::parsePcModifyPWDXmlOutput(const Text& xml, const Dict& output) {
    return returnBased(xml, output, "parsePcModifyPWDXml", "parsePcModifyPWDRequest result, resultCode:%@.",
                       [](const Node&) {});
}

std::int32_t ProvisionSDKUtils::parseVerifyCodeAuthXmlOutput(const Text& xml, const Dict& output) {
    return returnBased(xml, output, "parseVerifyCodeAuthXml", "parseVerifyCodeAuthRequest result, resultCode:%@.",
                       [](const Node&) {});
}

std::int32_t ProvisionSDKUtils::parseVerifyDyncPasswdXmlOutput(const Text& xml, const Dict& output) {
    return returnBased(xml, output, "parseVerifyDyncPasswdXml", "parseVerifyDyncPasswdXml result, resultCode:%@.",
                       [](const Node&) {});
}

std::int32_t ProvisionSDKUtils::parseSetNotificationParamXmlOutput(const Text& xml, const Dict& output) {
    bool wellFormed = false;
    auto root = rootOf(xml, &wellFormed);
    if (!wellFormed) notWellFormed("parseSetNotificationParamXml");
    if (!root) return finish(output, -1);
    auto code = field::read(root, field::service::resultCode);
    return finish(output, code ? static_cast<std::int32_t>(intOf(code)) : 0);
}

std::int32_t ProvisionSDKUtils::parseGetCommConfigXmlOutput(const Text& xml, const Dict& output) {
    bool wellFormed = false;
    auto root = rootOf(xml, &wellFormed);
    if (!wellFormed) notWellFormed("parseGetCommConfigXml");
    if (!root) return finish(output, -1);
    auto out = std::make_shared<GetCommConfigOutput>();
    if (auto info = lastNode(root, ccf::info.name)) {
        if (auto list = lastNode(info, ccf::pairs.name))
            if (auto items = list->xmlNodes(ccf::pair.name))
                for (const auto& pair : *items) {
                    auto key = field::last(pair, ccf::key);
                    auto value = field::last(pair, ccf::value);
                    if (key && value) out->pairsItemList[*key] = *value;
                }
        out->version = field::last(info, ccf::version);
    }
    if (output) output->setObjectForKey(FXWrap(out), PROVISION_SDK_KEY_RESPONSE_INFO);
    auto code = field::read(root, field::service::resultCode);
    return finish(output, code ? static_cast<std::int32_t>(intOf(code)) : 0);
}

std::int32_t ProvisionSDKUtils::parseThirdLoginXmlOutputDecodeInfoSelfEncrypt(const FXHttpAccessorResponse& response,
                                                                            const Dict& output,
                                                                            const std::string& key, bool selfEncrypt) {
    auto out = std::make_shared<ThirdLoginOutput>();
    const std::string text = response.responseString().value_or("");
    std::int32_t result = -1;
    if (text.starts_with("<root>")) {
        bool wellFormed = false;
        auto root = rootOf(text, &wellFormed);
        if (!wellFormed) {
            if (output) output->setObjectForKey(std::string("3"), kProvisionLoginNetStatus);
        } else {
            if (output) output->setObjectForKey(std::string("0"), kProvisionLoginNetStatus);
            if (auto code = field::first(root, field::frame::returnCode)) result = static_cast<std::int32_t>(intOf(code));
            if (auto desc = field::first(root, field::frame::desc); desc && output) output->setObjectForKey(*desc, key::desc);
            if (auto info = lastNode(root, srvf::element.name)) {
                if (auto t = field::last(info, srvf::tmpTicket)) out->tmpTicket = t;
                if (auto t = field::last(info, srvf::passID)) out->passID = t;
            }
            out->clientVersion = clientVersionOf(root);
        }
    } else if (text.find("<html>") != std::string::npos && text.find("</html>") != std::string::npos) {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "ThirdLogin failed! strXml is html!");
    } else if (text.empty()) {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "ThirdLogin failed! strXml is nil!, responseData:%lu bytes.",
                static_cast<unsigned long>(response.responseData() ? response.responseData()->size() : 0));
    } else {
        std::optional<platform::Bytes> cipher =
            selfEncrypt ? response.responseData() : FXAesUtil::hexToChar(text);
        auto plain = cipher ? ProvisionSDKUtils::openText(*cipher, key) : std::nullopt;
        bool wellFormed = false;
        auto root = plain ? rootOf(*plain, &wellFormed) : nullptr;
        if (!wellFormed) {
            FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "parseThirdLoginXml faild,error[%d].", -1);
        } else if (root) {
            if (auto code = field::first(root, field::frame::returnCode)) {
                result = static_cast<std::int32_t>(intOf(code));
                FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, "parseThirdLoginXml result, resultCode:%@.", *code);
            }
            fillThirdLogin(*out, root);
        }
    }
    if (output) output->setObjectForKey(FXWrap(out), PROVISION_SDK_KEY_RESPONSE_INFO);
    return finish(output, result);
}

std::int32_t ProvisionSDKUtils::parseCredentialTokenXmlOutput(const Text& xml, const Dict& output) {
    bool wellFormed = false;
    auto root = rootOf(xml, &wellFormed);
    if (!wellFormed) notWellFormed("parseCredentialTokenXml");
    if (!root) return finish(output, -1);
    auto out = std::make_shared<CredentialTokenOutput>();
    out->msg = field::last(root, field::token::msg);
    if (auto data = lastNode(root, field::token::data.name)) {
        out->st = field::last(data, field::token::st);
        out->expires = field::last(data, field::token::expires);
    }
    if (output) output->setObjectForKey(FXWrap(out), PROVISION_SDK_KEY_RESPONSE_INFO);
    auto code = field::last(root, field::token::errorCode);
    return finish(output, code ? static_cast<std::int32_t>(intOf(code)) : 0);
}

std::int32_t ProvisionSDKUtils::parseRegisterLoginXmlOutput(const Text& json, const Dict& output) {
    auto value = platform::Value::parse(json.value_or(""), nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        if (output) output->setObjectForKey(std::string("-1"), key::errorCode);
        return -1;
    }
    std::int32_t result = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!output) break;
        if (it->is_string()) output->setObjectForKey(it->get<std::string>(), it.key());
        else output->setObjectForKey(platform::Value(*it), it.key());
    }
    if (auto code = value.find(key::errorCode); code != value.end()) {
        if (code->is_number()) result = static_cast<std::int32_t>(code->get<double>());
        else if (code->is_string()) result = static_cast<std::int32_t>(integerValue(code->get<std::string>()));
    }
    return result;
}

std::int32_t ProvisionSDKUtils::parseGetPictureCodeXmlOutput(const Text& xml, const Dict& output) {
    auto root = rootOf(xml);
    if (!root) return finish(output, -1);
    auto out = std::make_shared<GetPictureCodeOutput>();
    std::int32_t result = -1;
    if (auto pic = root->xmlNode(pcf::picture.name)) {
        result = 0;
        out->picID = field::read(pic, pcf::id);
        out->picStr = field::read(pic, pcf::pic);
        if (out->picStr) out->picData = FXBase64Util::decodeBase64WithString(*out->picStr);
        out->errorCode = std::string("0");
    } else if (auto error = root->xmlNode(pcf::refusal.name)) {
        out->errorCode = field::read(error, pcf::code);
        out->errorMsg = field::read(error, pcf::userMsg);
    }
    if (output) output->setObjectForKey(FXWrap(out), PROVISION_SDK_KEY_RESPONSE_INFO);
    return finish(output, result);
}

std::int32_t ProvisionSDKUtils::parseCreateUserXmlOutput(const Text& xml, const Dict& output) {
    return lastReturnBased(xml, output, "parseCreateUserXml", "CreateUser result, resultCode:%@, resultDesc:%@.",
                           [](const Node&) {});
}

std::int32_t ProvisionSDKUtils::parseModifyNimbraPwdXmlOutput(const Text& xml, const Dict& output) {
    return lastReturnBased(xml, output, "parseModifyNimbraPwdXml",
                           "ModifyNimbraPwd result, resultCode:%@, resultDesc:%@.", [](const Node&) {});
}

std::int32_t ProvisionSDKUtils::parseGetNumAttributionXmlOutput(const Text& xml, const Dict& output) {
    return lastReturnBased(xml, output, "parseGetNumAttributionXml",
                           "parseGetNumAttributionXml result, resultCode:%@, resultDesc:%@.", [&](const Node& root) {
                               auto out = std::make_shared<GetNumAttributionOutput>();
                               out->isLocal = field::last(root, field::attribution::isLocal);
                               out->areaCode = field::last(root, field::attribution::areaCode);
                               if (output) output->setObjectForKey(FXWrap(out), PROVISION_SDK_KEY_RESPONSE_INFO);
                           });
}

std::int32_t ProvisionSDKUtils::parseGetCertXmlOutput(const Text& xml, const Dict& output) {
    auto root = rootOf(xml);
    auto code = field::first(root, field::frame::returnCode);
    if (code && output) output->setObjectForKey(*code, key::resultCode);
    if (code != "0") return -1;
    if (output) {
        if (auto notBefore = field::first(root, field::cert::notBefore))
            output->setObjectForKey(*notBefore, field::cert::notBefore.name);
        if (auto content = field::first(root, field::cert::content))
            output->setObjectForKey(extractCerts(*content), field::cert::content.name);
    }
    return 0;
}

std::vector<std::string> ProvisionSDKUtils::extractCerts(const std::string& content) {
    auto split = [](const std::string& text, const std::string& marker) {
        std::vector<std::string> pieces;
        std::size_t start = 0;
        for (;;) {
            auto at = text.find(marker, start);
            pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + marker.size();
        }
        return pieces;
    };
    std::vector<std::string> out;
    for (const auto& piece : split(content, "-----BEGIN CERTIFICATE-----"))
        for (const auto& part : split(piece, "-----END CERTIFICATE-----")) {
            auto cleaned = trimRubbishCharacter(trimString(part));
            if (!cleaned.empty()) out.push_back(cleaned);
        }
    return out;
}

std::string ProvisionSDKUtils::trimString(const std::string& text) {
    auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string ProvisionSDKUtils::trimRubbishCharacter(const std::string& text) {
    static const char* space = " \t\n\r\v\f";
    auto begin = text.find_first_not_of(space);
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}
