// Bodies and replies of the user information query and of the application
// lock: a single-quoted declaration before the bare request element, and
// replies whose result code attribute is stored as a number, their data read
// from the first element of each name only for an exact "0".
#include "DUZeruvuvoz/Model/CommDefine/AppLockParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/QueryUserInfosParam.h"
#include "DUZeruvuvoz/Utils/NDCodecFields.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using C = NDXmlCodec;
using Node = std::shared_ptr<FXXmlNode>;
using Text = C::Text;
namespace lkf = ndreply::appLock;
namespace prf = ndreply::profile;

std::shared_ptr<NDHttpRequest> appLockDeclaredRequest(const C::Element& root, const char* trace) {
    auto body = C::declaredText(root);
    // Passwords and answers never reach the trace.
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, trace, C::masked(C::bareText(root)));
    auto request = C::requestWithBody(std::move(body));
    request->strMethod = std::string("POST");
    return request;
}

using ndcodec::firstText;

// How the lock readers hand on a result: a lock grant counts only for an
// exact "0", so no other text is turned into one.
enum class Grant { Lenient, Exact };

// The reader frame. `name` is the reader's name in its trace lines, `result`
// the operation's name in the result line; `read` runs for an exact "0" and
// stores what it found.
template <class Read>
std::int32_t appLockReadReply(const Text& reply, const std::shared_ptr<FXDictionary>& output, const char* name,
                       const char* result, Read read, Grant grant = Grant::Exact) {
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, std::string(name) + ", responseString:%@.",
            C::masked(reply.value_or("")));
    std::int32_t code = -1;
    int error = -1;
    std::optional<std::string> stored;
    if (auto root = C::parse(reply, &error)) {
        auto attribute = ndreply::read(root, ndreply::frame::resultCode);
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, std::string(result) + " result, resultCode:%@.", attribute);
        code = static_cast<std::int32_t>(attribute ? NDUtils::resultCodeValue(*attribute) : 0);
        if (attribute && *attribute == "0") read(root, output);
        stored = std::to_string(code);
        // "00", " 0" or no code at all must not read as a grant.
        if (grant == Grant::Exact && code == 0 && attribute != "0") stored = attribute;
    } else {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, std::string(name) + " faild,error[%d].", error);
        code = error;
        stored = std::to_string(code);
    }
    if (output && stored) output->setObjectForKey(*stored, kNDReplyResultCode);
    return code;
}

// The lock state of types 71, 72, 74 and 75 under `key`.
template <class Output>
std::int32_t readLockState(const Text& reply, const std::shared_ptr<FXDictionary>& output, const char* name,
                           const char* result, const char* key) {
    return appLockReadReply(reply, output, name, result, [key](const Node& root, const std::shared_ptr<FXDictionary>& out) {
        auto e = ndreply::first(root, lkf::appLoginRspInfo);
        if (!e || !out) return;
        auto info = std::make_shared<AppLoginRspInfo>();
        info->status = firstText(e, lkf::status);
        info->appSessionID = firstText(e, lkf::appSessionID);
        info->pwdValFailNum = firstText(e, lkf::pwdValFailNum);
        auto record = std::make_shared<Output>();
        record->appLoginRspInfo = info;
        out->setObjectForKey(FXWrap(record), key);
    });
}

using ndcodec::readNothing;

std::shared_ptr<NDHttpRequest> accountOnly(const char* name, const Text& account, const char* trace) {
    auto root = C::element(name);
    C::addText(root, "account", account);
    return appLockDeclaredRequest(root, trace);
}

}  // namespace

// ============================================================ user information

std::shared_ptr<NDHttpRequest> NDUtils::createQueryUserInfossXml(const std::shared_ptr<QueryUserInfosReq>& input) {
    C::Element req;
    auto root = C::withRequest("queryUserInfos", &req);
    C::addText(req, "account", input->account);
    C::addText(req, "filter", input->filter);
    C::add(root, req);
    return appLockDeclaredRequest(root, "createQueryUserInfossXml, XMLString:%@");
}

std::int32_t NDUtils::parseQueryUserInfoXmlOutput(Reply reply, Output output) {
    return appLockReadReply(reply, output, "parseQueryUserInfoXml", "parseQueryUserInfoXml",
                     [](const Node& root, const std::shared_ptr<FXDictionary>& out) {
                         auto e = ndreply::first(root, prf::queryUserInfosRes);
                         if (!e || !out) return;
                         auto res = std::make_shared<QueryUserInfosRes>();
                         res->profileInfo = std::make_shared<ProfileInfo>();
                         res->netDiskInfo = std::make_shared<NetDiskInfo>();
                         auto set = [](Text* field, const Node& parent, ndreply::TextChild name) {
                             if (auto t = firstText(parent, name)) *field = t;
                         };
                         auto setNumber = [](std::int64_t* field, const Node& parent, ndreply::NumberChild name) {
                             if (auto t = firstText(parent, name)) *field = C::int64Of(*t);
                         };
                         if (auto p = ndreply::first(e, prf::profileInfo)) {
                             setNumber(&res->profileInfo->status, p, prf::status);
                             set(&res->profileInfo->updatetime, p, prf::updatetime);
                             set(&res->profileInfo->createtime, p, prf::createtime);
                             set(&res->profileInfo->extMsisdn, p, prf::extMsisdn);
                             set(&res->profileInfo->extEmail, p, prf::extEmail);
                         }
                         if (auto d = ndreply::first(e, prf::netDiskInfo)) {
                             setNumber(&res->netDiskInfo->diskTotalSize, d, prf::diskTotalSize);
                             setNumber(&res->netDiskInfo->freeDiskSize, d, prf::freeDiskSize);
                             setNumber(&res->netDiskInfo->largeThan, d, prf::largeThan);
                         }
                         out->setObjectForKey(FXWrap(res), kNDQueryUserInfosOut);
                     },
                     Grant::Lenient);
}

// ============================================================ the application lock

std::shared_ptr<NDHttpRequest> NDUtils::createGetAppLoginStatusXml(const std::shared_ptr<GetAppLoginStatusInput>& input) {
    return accountOnly("getAppLoginStatus", input->account, "createGetAppLoginStatusXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createAppLoginXml(const std::shared_ptr<AppLoginInput>& input) {
    auto root = C::element("appLogin");
    C::addText(root, "account", input->account);
    C::addText(root, "pwd", input->pwd);
    return appLockDeclaredRequest(root, "createAppLoginXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createAppLogoutXml(const std::shared_ptr<AppLogoutInput>& input) {
    return accountOnly("appLogout", input->account, "createAppLogoutXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createSetAppPwdXml(const std::shared_ptr<SetAppPwdInput>& input) {
    auto root = C::element("setAppPwd");
    C::addText(root, "account", input->account);
    C::addText(root, "newpwd", input->novPwd);
    return appLockDeclaredRequest(root, "createSetAppPwdXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetAppPwdXml(const std::shared_ptr<GetAppPwdInput>& input) {
    return accountOnly("getAppPwd", input->account, "createGetAppPwdXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createSetPwdForgotXml(const std::shared_ptr<SetPwdForgotReq>& input) {
    C::Element req;
    auto root = C::withRequest("setPwdForgot", &req);
    C::addText(req, "account", input->account);
    C::addText(req, "email", input->email);
    C::addText(req, "question", input->question);
    C::addText(req, "answer", input->answer);
    C::add(root, req);
    return appLockDeclaredRequest(root, "createSetPwdForgotXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetPwdQuestionXml(const std::shared_ptr<GetPwdQuestionReq>& input) {
    C::Element req;
    auto root = C::withRequest("getPwdQuestion", &req);
    C::addText(req, "account", input->account);
    C::add(root, req);
    return appLockDeclaredRequest(root, "createGetPwdQuestionXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createFindPwdXml(const std::shared_ptr<FindPwdReq>& input) {
    C::Element req;
    auto root = C::withRequest("findPwd", &req);
    C::addText(req, "account", input->account);
    C::addText(req, "answer", input->answer);
    C::add(root, req);
    return appLockDeclaredRequest(root, "createFindPwdXml, XMLString:%@");
}

std::int32_t NDUtils::parseGetAppLoginStatusXmlOutput(Reply reply, Output output) {
    return readLockState<GetAppLoginStatusOutput>(reply, output, "parseGetAppLoginStatusXml", "GetAppLoginStatus",
                                                  kNDGetAppLoginStatusOut);
}
std::int32_t NDUtils::parseAppLoginXmlOutput(Reply reply, Output output) {
    return readLockState<AppLoginOutput>(reply, output, "parseAppLoginXml", "AppLogin", kNDAppLoginOut);
}
std::int32_t NDUtils::parseSetAppPwdXmlOutput(Reply reply, Output output) {
    return readLockState<SetAppPwdOutput>(reply, output, "parseSetAppPwdXml", "SetAppPwd", kNDSetAppPwdOut);
}
std::int32_t NDUtils::parseGetAppPwdXmlOutput(Reply reply, Output output) {
    return readLockState<GetAppPwdOutput>(reply, output, "parseGetAppPwdXml", "GetAppPwd", kNDGetAppPwdOut);
}
std::int32_t NDUtils::parseAppLogoutXmlOutput(Reply reply, Output output) {
    return appLockReadReply(reply, output, "parseAppLogoutXml", "AppLogout", readNothing);
}
std::int32_t NDUtils::parseSetPwdForgotXmlOutput(Reply reply, Output output) {
    return appLockReadReply(reply, output, "parseSetPwdForgotXml", "SetPwdForgot", readNothing);
}
std::int32_t NDUtils::parseFindPwdReqestXmlOutput(Reply reply, Output output) {
    return appLockReadReply(reply, output, "parseFindPwdReqestXml", "FindPwd", readNothing);
}
std::int32_t NDUtils::parseGetPwdQuestionXmlOutput(Reply reply, Output output) {
    return appLockReadReply(reply, output, "parseGetPwdQuestionXml", "GetPwdQuestion",
                     [](const Node& root, const std::shared_ptr<FXDictionary>& out) {
                         auto e = ndreply::first(root, lkf::getPwdQuestionRes);
                         if (!e || !out) return;
                         auto res = std::make_shared<GetPwdQuestionRes>();
                         res->question = firstText(e, lkf::question);
                         out->setObjectForKey(FXWrap(res), kNDGetPwdQuestionOut);
                     });
}
