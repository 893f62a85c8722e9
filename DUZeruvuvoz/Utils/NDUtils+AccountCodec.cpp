// Bodies and replies of the account services whose result is the reply
// root's result code attribute: service settings, login records, the app
// backup list, notifications, the operation log, rank, level and tasks, and
// public accounts.
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CrtSubPubAccParam.h"
#include "DUZeruvuvoz/Model/DelLoginRecParam.h"
#include "DUZeruvuvoz/Model/GetAppBackupListParam.h"
#include "DUZeruvuvoz/Model/GetAppBackupStatusParam.h"
#include "DUZeruvuvoz/Model/GetLevelParam.h"
#include "DUZeruvuvoz/Model/GetLoginRecParam.h"
#include "DUZeruvuvoz/Model/GetPubAccModRecordParam.h"
#include "DUZeruvuvoz/Model/GetPubAccParam.h"
#include "DUZeruvuvoz/Model/GetSvcSettingParam.h"
#include "DUZeruvuvoz/Model/GetUsrRankParam.h"
#include "DUZeruvuvoz/Model/GetUsrTaskParam.h"
#include "DUZeruvuvoz/Model/RecordOprLogExParam.h"
#include "DUZeruvuvoz/Model/ReportRankOprParam.h"
#include "DUZeruvuvoz/Model/SendNotifyEmailParam.h"
#include "DUZeruvuvoz/Model/SendNotifySMSParam.h"
#include "DUZeruvuvoz/Model/SetSvcSettingParam.h"
#include "DUZeruvuvoz/Model/UpdateAppBackupListParam.h"
#include "DUZeruvuvoz/Utils/NDCodecFields.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using C = NDXmlCodec;
using Node = std::shared_ptr<FXXmlNode>;
using Text = C::Text;
namespace acf = ndreply::account;

// The whole document, declaration first; the trace line masks secrets.
std::shared_ptr<NDHttpRequest> accountDocumentRequest(const C::Element& root, const char* trace = "Body = %@") {
    auto body = C::documentText(root) + "\n";
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, trace, C::masked(body));
    return C::requestWithBody(std::move(body));
}

void addTextIfNotEmpty(const C::Element& parent, const char* name, const Text& value) {
    if (value && !value->empty()) C::addText(parent, name, value);
}
void addNumberIfSet(const C::Element& parent, const char* name, std::int64_t value) {
    if (value != -1) C::addNumber(parent, name, value);
}
void addPageToken(const C::Element& parent, const std::shared_ptr<PageToken>& page) {
    if (!page) return;
    auto e = C::element("pagetoken");
    C::addNumber(e, "order", page->order);
    C::addNumber(e, "orderField", page->orderField);
    C::addNumber(e, "startRange", page->startRange);
    C::addNumber(e, "endRange", page->endRange);
    C::add(parent, e);
}

// --- reading: the last child of a name counts

using ndcodec::lastText;
using ndcodec::lastInt32;
using ndcodec::lastInt64;
// Set only when the text is not empty; see NDXmlCodec::nameOf.
Text redecoded(const Node& e, ndreply::TextChild name) {
    auto t = lastText(e, name);
    if (!t || t->empty()) return std::nullopt;
    return C::nameOf(t);
}
// The `entry` children of the last `list` child, in document order.
using ndcodec::entries;

// The common frame: the root's result; `read` runs only for 0 and gives the
// output to store under the response key.
template <class Read>
std::int64_t accountReadReply(const Text& reply, const std::shared_ptr<FXDictionary>& output, Read read) {
    Node root;
    auto code = NDUtils::parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0 || !root) return code;
    if (auto record = read(root)) output->setObjectForKey(FXWrap(record), ND_COMPONET_KEY_RESPONSE_INFO);
    return 0;
}

std::int64_t resultOnly(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return NDUtils::parseRootelementOutputElementOutputDict(reply, nullptr, output);
}

std::shared_ptr<AppInfo> appInfoOf(const Node& e) {
    auto a = std::make_shared<AppInfo>();
    a->appID = lastText(e, acf::id);
    a->ver = lastText(e, acf::ver);
    a->versionName = lastText(e, acf::versionName);
    a->name = lastText(e, acf::name);
    a->contentID = lastText(e, acf::contentID);
    a->desc = lastText(e, acf::desc);
    a->iconURL = lastText(e, acf::iconURL);
    a->size = lastText(e, acf::size);
    a->state = lastInt32(e, acf::state);
    a->updateTime = lastText(e, acf::updateTime);
    a->downURL = lastText(e, acf::downURL);
    a->notifyURL = lastText(e, acf::notifyURL);
    return a;
}

std::vector<std::shared_ptr<AppInfo>> appInfosOf(const Node& e, ndreply::Element list) {
    std::vector<std::shared_ptr<AppInfo>> out;
    for (const auto& item : entries(e, list, acf::appInfo)) out.push_back(appInfoOf(item));
    return out;
}

std::shared_ptr<GetPubAccRsp> pubAccOf(const Node& e) {
    auto r = std::make_shared<GetPubAccRsp>();
    r->pubaccount = lastText(e, acf::pubaccount);
    r->name = redecoded(e, acf::name);
    r->desc = redecoded(e, acf::desc);
    r->status = lastInt64(e, acf::status);
    r->suffix_url = lastText(e, acf::suffix_url);
    r->catalogID = lastText(e, acf::catalogID);
    r->path = lastText(e, acf::path);
    r->sharelevel = lastInt64(e, acf::sharelevel);
    r->recommflag = lastInt64(e, acf::recommflag);
    r->cntlabel = redecoded(e, acf::cntlabel);
    r->logo_b = lastText(e, acf::logo_b);
    r->logo_s = lastText(e, acf::logo_s);
    r->agreeflag = lastInt64(e, acf::agreeflag);
    r->subflag = lastInt64(e, acf::subflag);
    r->fansnum = lastInt64(e, acf::fansnum);
    r->twoDimCode = lastText(e, acf::twoDimCode);
    r->hide = lastText(e, acf::hide);
    r->provCode = lastText(e, acf::provCode);
    r->readStatus = lastInt64(e, acf::readStatus);
    r->showSeq = lastInt64(e, acf::showSeq);
    r->seqEffBegin = lastText(e, acf::seqEffBegin);
    r->seqEffEnd = lastText(e, acf::seqEffEnd);
    std::vector<std::shared_ptr<FolderInfo>> folders;
    for (const auto& f : entries(e, acf::latestFolder, acf::folderInfo)) {
        auto folder = std::make_shared<FolderInfo>();
        folder->folderName = redecoded(f, acf::folderName);
        folder->modTime = lastText(f, acf::modTime);
        folders.push_back(folder);
    }
    if (!folders.empty()) r->latestFolder = std::move(folders);
    r->productId = lastText(e, acf::productId);
    r->originalPrice = lastText(e, acf::originalPrice);
    r->chargeType = lastInt64(e, acf::chargeType);
    return r;
}

std::shared_ptr<PubAccModRecordItem> modItemOf(const Node& e) {
    auto item = std::make_shared<PubAccModRecordItem>();
    item->itemId = lastText(e, acf::itemId);
    item->itemName = redecoded(e, acf::itemName);
    item->thumbnailURL = lastText(e, acf::thumbnailURL);
    item->type = lastInt64(e, acf::type);
    item->modTime = lastText(e, acf::modTime);
    for (const auto& entry : entries(e, acf::extInfo, acf::item)) {
        auto key = lastText(entry, acf::key);
        auto value = lastText(entry, acf::value);
        // Without both halves there is no entry to make.
        if (key && value) item->extInfo[*key] = *value;
    }
    return item;
}

}  // namespace

// ============================================================ service settings and login records

std::shared_ptr<NDHttpRequest> NDUtils::createSetSvcSettingXmlRequest(const std::shared_ptr<SetSvcSettingInput>& input) {
    auto r = C::orEmpty(input->setSvcSettingReq);
    C::Element req;
    auto root = C::withRequest("setSvcSetting", &req);
    C::addText(req, "account", r->account);
    addTextIfNotEmpty(req, "loginNotify", r->loginNotify);
    addTextIfNotEmpty(req, "loginNotify4G3", r->loginNotify4G3);
    addTextIfNotEmpty(req, "closeTaTa", r->closeTaTa);
    addTextIfNotEmpty(req, "shareNotify", r->shareNotify);
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetSvcSettingXmlRequest(const std::shared_ptr<GetSvcSettingInput>& input) {
    C::Element req;
    auto root = C::withRequest("getSvcSetting", &req);
    C::addText(req, "account", C::orEmpty(input->getSvcSettingReq)->account);
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetLoginRecXmlRequest(const std::shared_ptr<GetLoginRecInput>& input) {
    auto r = C::orEmpty(input->getLoginRecReq);
    C::Element req;
    auto root = C::withRequest("getLoginRec", &req);
    C::addText(req, "account", r->account);
    C::addNumber(req, "bNum", r->bNum);
    C::addNumber(req, "eNum", r->eNum);
    C::addText(req, "bTime", r->bTime);
    C::addText(req, "eTime", r->eTime);
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createDelLoginRecXmlRequest(const std::shared_ptr<DelLoginRecInput>& input) {
    auto r = C::orEmpty(input->delLoginRecReq);
    C::Element req;
    auto root = C::withRequest("delLoginRec", &req);
    C::addText(req, "account", r->account);
    if (!r->ids.empty()) C::add(req, C::list("ids", "item", r->ids));
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::int64_t NDUtils::parseSetSvcSettingXmlOutput(Reply reply, Output output) { return resultOnly(reply, output); }
std::int64_t NDUtils::parseDelLoginRecXmlOutput(Reply reply, Output output) { return resultOnly(reply, output); }

std::int64_t NDUtils::parseGetSvcSettingXmlOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto e = ndreply::last(root, acf::getSvcSettingRes);
        auto res = std::make_shared<GetSvcSettingRes>();
        res->loginNotify = lastText(e, acf::loginNotify);
        res->loginNotify4G3 = lastText(e, acf::loginNotify4G3);
        res->closeTaTa = lastText(e, acf::closeTaTa);
        res->shareNotify = lastText(e, acf::shareNotify);
        auto out = std::make_shared<GetSvcSettingOutput>();
        out->getSvcSettingRes = res;
        return out;
    });
}

std::int64_t NDUtils::parseGetLoginRecXmlOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto e = ndreply::last(root, acf::getLoginRecRes);
        auto res = std::make_shared<GetLoginRecRes>();
        res->count = lastInt32(e, acf::count);
        for (const auto& item : entries(e, acf::loginRecs, acf::loginRec)) {
            auto rec = std::make_shared<LoginRec>();
            rec->loginID = lastText(item, acf::id);
            rec->loginTime = lastText(item, acf::loginTime);
            rec->clientIP = lastText(item, acf::clientIP);
            rec->clienType = lastText(item, acf::clienType);
            rec->devType = lastText(item, acf::devType);
            rec->clientVer = lastText(item, acf::clientVer);
            rec->os = lastText(item, acf::os);
            rec->mac = lastText(item, acf::mac);
            rec->status = lastInt64(item, acf::status);
            rec->statusTxt = lastText(item, acf::statusTxt);
            res->loginRecs.push_back(rec);
        }
        auto out = std::make_shared<GetLoginRecOutput>();
        out->getLoginRecRes = res;
        return out;
    });
}

// ============================================================ app backup list

std::shared_ptr<NDHttpRequest> NDUtils::createGetAppBackupStatusXmlRequest(
    const std::shared_ptr<GetAppBackupStatusInput>& input) {
    auto r = C::orEmpty(input->getAppBackupStatusReq);
    C::Element req;
    auto root = C::withRequest("getAppBackupStatus", &req);
    C::addText(req, "account", r->account);
    C::addText(req, "userAgent", r->userAgent);
    C::addText(req, "ua", r->ua);
    C::addNumber(req, "os", r->os);
    C::addNumber(req, "needMmUrl", r->needMmUrl);
    if (r->apps) {
        auto apps = C::element("apps");
        apps->addAttributeValue("length", std::to_string(r->apps->size()));
        for (const auto& item : *r->apps) {
            auto a = C::orEmpty(item);
            auto app = C::element("app");
            C::addText(app, "id", a->appID);
            C::addText(app, "ver", a->ver);
            C::add(apps, app);
        }
        C::add(req, apps);
    }
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createUpdateAppBackupListXmlRequest(
    const std::shared_ptr<UpdateAppBackupListInput>& input) {
    auto r = C::orEmpty(input->updateAppBackupListReq);
    C::Element req;
    auto root = C::withRequest("updateAppBackupList", &req);
    C::addText(req, "account", r->account);
    C::addNumber(req, "os", r->os);
    if (r->updateApps) {
        auto apps = C::element("updateApps");
        apps->addAttributeValue("length", std::to_string(r->updateApps->size()));
        for (const auto& item : *r->updateApps) {
            auto a = C::orEmpty(item);
            auto app = C::element("updateApp");
            C::addNumber(app, "type", a->type);
            C::addText(app, "id", a->appID);
            C::addText(app, "name", a->name);
            C::addText(app, "ver", a->ver);
            C::addTextIfPresent(app, "versionName", a->versionName);
            C::addText(app, "contentID", a->contentID);
            C::addNumber(app, "size", a->size);
            C::addNumber(app, "state", a->state);
            C::add(apps, app);
        }
        C::add(req, apps);
    }
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetAppBackupListXmlRequest(
    const std::shared_ptr<GetAppBackupListInput>& input) {
    auto r = C::orEmpty(input->getAppBackupListReq);
    C::Element req;
    auto root = C::withRequest("getAppBackupList", &req);
    C::addText(req, "account", r->account);
    C::addNumber(req, "os", r->os);
    C::addText(req, "userAgent", r->userAgent);
    C::addText(req, "ua", r->ua);
    C::addNumber(req, "state", r->state);
    C::addNumber(req, "srt", r->srt);
    C::addNumber(req, "srtDr", r->srtDr);
    C::addNumber(req, "bNum", r->bNum);
    C::addNumber(req, "eNum", r->eNum);
    C::addNumber(req, "sync", r->sync);
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::int64_t NDUtils::parseUpdateAppBackupListXmlOutput(Reply reply, Output output) { return resultOnly(reply, output); }

std::int64_t NDUtils::parseGetAppBackupStatusXmlOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto e = ndreply::last(root, acf::getAppBackupStatusRes);
        auto res = std::make_shared<GetAppBackupStatusRes>();
        res->errormsg = lastText(e, acf::errormsg);
        res->apps = appInfosOf(e, acf::apps);
        auto out = std::make_shared<GetAppBackupStatusOutput>();
        out->getAppBackupStatusRes = res;
        return out;
    });
}

std::int64_t NDUtils::parseGetAppBackupListXmlOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto e = ndreply::last(root, acf::getAppBackupListRes);
        auto res = std::make_shared<GetAppBackupListRes>();
        res->count = lastInt32(e, acf::count);
        res->appLst = appInfosOf(e, acf::appLst);
        auto out = std::make_shared<GetAppBackupListOutput>();
        out->getAppBackupListRes = res;
        return out;
    });
}

// ============================================================ notifications and the operation log

namespace {
template <class Req>
std::shared_ptr<NDHttpRequest> notifyRequest(const char* name, const std::shared_ptr<Req>& r, const char* receivers,
                                             const std::optional<std::vector<std::string>>& list) {
    C::Element req;
    auto root = C::withRequest(name, &req);
    C::addText(req, "account", r->account);
    C::addNumber(req, "type", r->type);
    C::addText(req, "linkID", r->linkID);
    if (list) C::add(req, C::list(receivers, "item", *list));
    C::add(root, req);
    return accountDocumentRequest(root);
}
}  // namespace

std::shared_ptr<NDHttpRequest> NDUtils::createSendNotifySMSXmlRequest(const std::shared_ptr<SendNotifySMSInput>& input) {
    auto r = C::orEmpty(input->sendNotifySMSReq);
    return notifyRequest("sendNotifySMS", r, "recvMSISDN", r->recvMSISDN);
}

std::shared_ptr<NDHttpRequest> NDUtils::createSendNotifyEmailXmlRequest(
    const std::shared_ptr<SendNotifyEmailInput>& input) {
    auto r = C::orEmpty(input->sendNotifyEmailReq);
    return notifyRequest("sendNotifyEmail", r, "recvEmail", r->recvEmail);
}

std::shared_ptr<NDHttpRequest> NDUtils::createRecordOprLogExXmlRequest(const std::shared_ptr<RecordOprLogExInput>& input) {
    auto root = C::element("recordOprLogEx");
    auto log = C::element("userBehaviorLog");
    log->addAttributeValue("length", std::to_string(input->userBehaviorLog.size()));
    // The writer splits a "]]>" inside an entry into two sections.
    for (const auto& entry : input->userBehaviorLog) C::add(log, FXXmlComposer::elementCDATAValue("item", entry));
    C::add(root, log);
    return accountDocumentRequest(root, "createRecordOprLogExXmlRequest, XMLString:%@");
}

std::int64_t NDUtils::parseSendNotifySMSXmlOutput(Reply reply, Output output) { return resultOnly(reply, output); }
std::int64_t NDUtils::parseSendNotifyEmailXmlOutput(Reply reply, Output output) { return resultOnly(reply, output); }
std::int64_t NDUtils::parseRecordOprLogExXmlOutput(Reply reply, Output output) { return resultOnly(reply, output); }

// ============================================================ rank, level and tasks

std::shared_ptr<NDHttpRequest> NDUtils::createGetUsrRankXmlRequest(const std::shared_ptr<GetUsrRankInput>& input) {
    auto root = C::element("getUsrRank");
    C::addText(root, "account", input->account);
    return accountDocumentRequest(root, "createGetUsrRankXmlRequest, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetLevelXmlRequest(const std::shared_ptr<GetLevelInput>& input) {
    C::Element req;
    auto root = C::withRequest("getLevel", &req);
    C::addNumber(req, "level", C::orEmpty(input->getLevelReq)->level);
    C::add(root, req);
    return accountDocumentRequest(root, "createGetLevelXmlRequest, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetUsrTaskXmlRequest(const std::shared_ptr<GetUsrTaskInput>& input) {
    auto r = C::orEmpty(input->getUsrTaskReq);
    C::Element req;
    auto root = C::withRequest("getUsrTask", &req);
    C::addText(req, "account", r->account);
    addTextIfNotEmpty(req, "type", r->type);
    C::add(root, req);
    return accountDocumentRequest(root, "createGetUsrTaskXmlRequest, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createReportRankOprXmlRequest(const std::shared_ptr<ReportRankOprInput>& input) {
    auto r = C::orEmpty(input->reportRankOprReq);
    C::Element req;
    auto root = C::withRequest("reportRankOpr", &req);
    C::addText(req, "account", r->account);
    auto list = C::element("rankOprs");
    list->addAttributeValue("length", std::to_string(r->rankOprs.size()));
    for (const auto& item : r->rankOprs) {
        auto opr = C::element("rankOpr");
        C::addText(opr, "opr", C::orEmpty(item)->opr);
        C::add(list, opr);
    }
    C::add(req, list);
    C::add(root, req);
    return accountDocumentRequest(root, "createReportRankOprXmlRequest, XMLString:%@");
}

std::int64_t NDUtils::parseGetUsrRankXmOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto e = ndreply::last(root, acf::userRankInfo);
        auto info = std::make_shared<UserRankInfo>();
        info->exp = lastInt64(e, acf::exp);
        info->level = lastInt64(e, acf::level);
        info->nextExp = lastInt64(e, acf::nextExp);
        info->point = lastInt64(e, acf::point);
        auto out = std::make_shared<GetUsrRankOutput>();
        out->userRankInfo = info;
        return out;
    });
}

std::int64_t NDUtils::parseGetLevelXmlOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto res = std::make_shared<GetLevelRes>();
        for (const auto& item : entries(ndreply::last(root, acf::getLevelRes), acf::levLst, acf::usrLev)) {
            auto lev = std::make_shared<UsrLev>();
            lev->level = lastInt64(item, acf::level);
            lev->exp = lastInt64(item, acf::exp);
            res->levLst.push_back(lev);
        }
        auto out = std::make_shared<GetLevelOutput>();
        out->getLevelRes = res;
        return out;
    });
}

std::int64_t NDUtils::parseGetUsrTaskXmlOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto res = std::make_shared<GetUsrTaskRes>();
        for (const auto& item : entries(ndreply::last(root, acf::getUsrTaskRes), acf::tasks, acf::taskUserInfo)) {
            auto task = std::make_shared<TaskUserInfo>();
            task->sn = lastInt64(item, acf::sn);
            task->expVal = lastInt64(item, acf::expVal);
            task->peroid = lastInt64(item, acf::peroid);
            task->maxCount = lastInt64(item, acf::maxCount);
            if (auto desc = lastText(item, acf::desc)) task->desc = C::nameOf(desc);
            task->compCount = lastInt64(item, acf::compCount);
            task->type = lastText(item, acf::type);
            res->tasks.push_back(task);
        }
        auto out = std::make_shared<GetUsrTaskOutput>();
        out->getUsrTaskRes = res;
        return out;
    });
}

std::int64_t NDUtils::parseReportRankOprXmlOutput(Reply reply, Output output) { return resultOnly(reply, output); }

// ============================================================ public accounts

std::shared_ptr<NDHttpRequest> NDUtils::createGetPubAccXmlRequest(const std::shared_ptr<GetPubAccInput>& input) {
    auto r = C::orEmpty(input->getPubAccReq);
    C::Element req;
    auto root = C::withRequest("getPubAcc", &req);
    C::addText(req, "account", r->account);
    addTextIfNotEmpty(req, "pubaccount", r->pubaccount);
    addTextIfNotEmpty(req, "name", r->name);
    addTextIfNotEmpty(req, "desc", r->desc);
    addNumberIfSet(req, "status", r->status);
    addTextIfNotEmpty(req, "suffix_url", r->suffix_url);
    addNumberIfSet(req, "sharelevel", r->sharelevel);
    addNumberIfSet(req, "recommflag", r->recommflag);
    addTextIfNotEmpty(req, "cntlabel", r->cntlabel);
    addNumberIfSet(req, "agreeflag", r->agreeflag);
    addNumberIfSet(req, "subflag", r->subflag);
    addTextIfNotEmpty(req, "hide", r->hide);
    addTextIfNotEmpty(req, "provCode", r->provCode);
    addNumberIfSet(req, "fansnum", r->fansnum);
    addNumberIfSet(req, "chargeType", r->chargeType);
    addPageToken(req, r->pagetoken);
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createCrtSubPubAccXmlRequest(const std::shared_ptr<CrtSubPubAccInput>& input) {
    auto r = C::orEmpty(input->crtSubPubAccReq);
    C::Element req;
    auto root = C::withRequest("crtSubPubAcc", &req);
    C::addText(req, "account", r->account);
    if (!r->pubaccount.empty()) C::add(req, C::list("pubaccount", "string", r->pubaccount));
    C::addNumber(req, "subflag", r->subflag);
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetPubAccModRecordXmlRequest(
    const std::shared_ptr<GetPubAccModRecordInput>& input) {
    auto r = C::orEmpty(input->getPubAccModRecordReq);
    C::Element req;
    auto root = C::withRequest("getPubAccModRecord", &req);
    addTextIfNotEmpty(req, "pubaccount", r->pubaccount);
    addPageToken(req, r->pagetoken);
    C::addNumber(req, "fileNum", r->fileNum);
    C::add(root, req);
    return accountDocumentRequest(root);
}

std::int64_t NDUtils::parseGetPubAccXmlOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto e = ndreply::last(root, acf::getPubAccRspList);
        auto list = std::make_shared<GetPubAccRspList>();
        for (const auto& item : entries(e, acf::getPubAccListRsp, acf::getPubAccRsp))
            list->getPubAccListRsp.push_back(pubAccOf(item));
        list->totalNum = lastInt64(e, acf::totalNum);
        auto out = std::make_shared<GetPubAccOutput>();
        out->getPubAccRspList = list;
        return out;
    });
}

std::int64_t NDUtils::parseCrtSubPubAccXmlOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto rsp = std::make_shared<CrtSubPubAccRsp>();
        for (const auto& item : entries(ndreply::last(root, acf::crtSubPubAccRsp), acf::retInfos, acf::pubAccResult)) {
            auto result = std::make_shared<PubAccResult>();
            result->pubaccount = lastText(item, acf::pubaccount);
            result->retCode = lastText(item, acf::retCode);
            rsp->retInfos.push_back(result);
        }
        auto out = std::make_shared<CrtSubPubAccOutput>();
        out->crtSubPubAccRsp = rsp;
        return out;
    });
}

std::int64_t NDUtils::parseGetPubAccModRecordXmlOutput(Reply reply, Output output) {
    return accountReadReply(reply, output, [](const Node& root) {
        auto e = ndreply::last(root, acf::getPubAccModRecordRsp);
        auto rsp = std::make_shared<GetPubAccModRecordRsp>();
        for (const auto& item : entries(e, acf::records, acf::pubAccModRecord)) {
            auto record = std::make_shared<PubAccModRecord>();
            record->modSeq = lastText(item, acf::modSeq);
            record->folderId = lastText(item, acf::folderId);
            record->folderName = redecoded(item, acf::folderName);
            record->modTime = lastText(item, acf::modTime);
            record->path = lastText(item, acf::path);
            for (const auto& entry : entries(item, acf::items, acf::pubAccModRecordItem))
                record->items.push_back(modItemOf(entry));
            rsp->records.push_back(record);
        }
        rsp->totalNum = lastInt64(e, acf::totalNum);
        auto out = std::make_shared<GetPubAccModRecordOutput>();
        out->getPubAccModRecordRsp = rsp;
        return out;
    });
}
