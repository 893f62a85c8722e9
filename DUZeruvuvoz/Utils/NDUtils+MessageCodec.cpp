// Bodies and replies of the message requests: storing one message or a
// batch, listing, reading and deleting messages, the message contacts and
// their management.
#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageRecords.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/DiskInfo.h"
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
namespace msf = ndreply::message;
namespace caf = ndreply::catalog;

// A whole document with its declaration; the body is traced once more here.
std::shared_ptr<NDHttpRequest> messageDocumentRequest(const C::Element& root) {
    auto body = C::documentText(root);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "Body = %@", body);
    return C::requestWithBody(std::move(body));
}

C::Element uniMsgElement(const UniMsg& m) {
    auto e = C::element("uniMsg");
    C::addText(e, "msgID", m.msgID);
    C::addText(e, "oID", m.oID);
    C::addText(e, "usr", m.usr);
    C::addText(e, "rcv", m.rcv);
    C::addText(e, "snd", m.snd);
    C::addText(e, "ttl", m.ttl);
    C::addNumber(e, "mType", m.mType);
    C::addNumber(e, "drct", m.drct);
    C::addNumber(e, "lType", m.lType);
    C::addText(e, "t", m.t);
    C::addNumber(e, "sz", m.sz);
    C::addNumber(e, "osz", m.osz);
    C::addNumber(e, "flt", m.flt);
    C::addText(e, "cc", m.cc);
    C::addText(e, "bcc", m.bcc);
    C::addText(e, "ctlg", m.ctlg);
    C::addText(e, "txt", m.txt);
    C::addNumber(e, "txtType", m.txtType);
    C::addText(e, "mCls", m.mCls);
    C::addText(e, "mdType", m.mdType);
    C::addText(e, "pID", m.pID);
    C::addNumber(e, "impt", m.impt);
    C::addNumber(e, "dFlg", m.dFlg);
    C::addNumber(e, "rdFlg", m.rdFlg);
    C::addNumber(e, "rpFlg", m.rpFlg);
    C::addNumber(e, "state", m.state);
    C::addNumber(e, "fwdFlg", m.fwdFlg);
    C::addText(e, "cmnt", m.cmnt);
    C::addNumber(e, "cNum", m.cNum);
    C::addText(e, "attachInfo", m.attachInfo);
    C::addText(e, "extInfo", m.extInfo);
    auto list = C::element("ctnLst");
    list->addAttributeValue("length", std::to_string(m.ctnLst.size()));
    for (const auto& item : m.ctnLst) {
        auto c = C::element("msgCtn");
        MsgCtn empty;
        const MsgCtn& x = item ? *item : empty;
        C::addNumber(c, "sn", x.sn);
        C::addText(c, "name", x.name);
        C::addNumber(c, "size", x.size);
        C::addNumber(c, "type", x.type);
        C::addText(c, "url", x.url);
        C::addText(c, "cid", x.cid);
        C::addNumber(c, "ctn", x.ctn);
        C::add(list, c);
    }
    C::add(e, list);
    return e;
}

// The first child of a name counts in the readers of the listing and the detail.
using ndcodec::firstText;
using ndcodec::firstInt32;

std::shared_ptr<UniMsg> readUniMsg(const Node& e) {
    auto m = std::make_shared<UniMsg>();
    m->msgID = firstText(e, msf::msgID);
    m->oID = firstText(e, msf::oID);
    m->usr = firstText(e, msf::usr);
    m->rcv = firstText(e, msf::rcv);
    m->snd = firstText(e, msf::snd);
    m->ttl = firstText(e, msf::ttl);
    m->mType = firstInt32(e, msf::mType);
    m->drct = firstInt32(e, msf::drct);
    m->lType = firstInt32(e, msf::lType);
    m->t = firstText(e, msf::t);
    m->sz = firstInt32(e, msf::sz);
    m->osz = firstInt32(e, msf::osz);
    m->flt = firstInt32(e, msf::flt);
    m->cc = firstText(e, msf::cc);
    m->bcc = firstText(e, msf::bcc);
    m->ctlg = firstText(e, msf::ctlg);
    m->txt = firstText(e, msf::txt);
    m->txtType = firstInt32(e, msf::txtType);
    m->mCls = firstText(e, msf::mCls);
    m->mdType = firstText(e, msf::mdType);
    m->pID = firstText(e, msf::pID);
    m->impt = firstInt32(e, msf::impt);
    m->dFlg = firstInt32(e, msf::dFlg);
    m->rdFlg = firstInt32(e, msf::rdFlg);
    m->rpFlg = firstInt32(e, msf::rpFlg);
    m->state = firstInt32(e, msf::state);
    m->fwdFlg = firstInt32(e, msf::fwdFlg);
    m->cmnt = firstText(e, msf::cmnt);
    m->cNum = firstInt32(e, msf::cNum);
    m->attachInfo = firstText(e, msf::attachInfo);
    for (const auto& c : ndreply::all(ndreply::first(e, msf::ctnLst), msf::msgCtn)) {
        auto item = std::make_shared<MsgCtn>();
        item->sn = firstInt32(c, msf::sn);
        item->name = firstText(c, msf::name);
        item->size = firstInt32(c, msf::size);
        item->type = firstInt32(c, msf::type);
        item->cid = firstText(c, msf::cid);
        item->ctn = firstInt32(c, msf::ctn);
        item->url = firstText(c, msf::url);
        m->ctnLst.push_back(item);
    }
    return m;
}

std::shared_ptr<CatalogInfo> readMessageCatalog(const Node& e) {
    auto c = std::make_shared<CatalogInfo>();
    c->catalogID = firstText(e, caf::catalogID);
    c->catalogName = C::nameOf(firstText(e, caf::catalogName));
    c->catalogType = firstInt32(e, caf::catalogType);
    c->createTime = firstText(e, caf::createTime);
    c->updateTime = firstText(e, caf::updateTime);
    c->isShared = C::boolOf(firstText(e, caf::isShared).value_or(""));
    c->catalogLevel = firstInt32(e, caf::catalogLevel);
    c->shareDoneeCount = firstInt32(e, caf::shareDoneeCount);
    c->ETagOprType = firstInt32(e, caf::eTagOprType);
    c->openType = firstInt32(e, caf::openType);
    c->parentCatalogId = firstText(e, caf::parentCatalogId);
    c->dirEtag = C::int64Of(firstText(e, caf::dirEtag).value_or(""));
    c->tombstoned = firstInt32(e, caf::tombstoned);
    c->proxyID = firstText(e, caf::proxyID);
    c->moved = firstInt32(e, caf::moved);
    c->isFixedDir = firstInt32(e, caf::isFixedDir);
    c->isSynced = firstInt32(e, caf::isSynced);
    return c;
}

// The frame of the readers whose root must be `result`: -1 for no text, the
// result code's value otherwise; the root (or nothing) in `root`.
std::int64_t readResult(const NDUtils::Text& reply, const std::shared_ptr<FXDictionary>& output, Node* root) {
    if (!reply || reply->empty()) return -1;
    FXXmlParser parser(*reply);
    *root = parser.xmlNode(ndreply::resultRoot.name);
    if (!*root && parser.rootNode())
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "root element[%@] error!", parser.rootNode()->name());
    auto code = ndreply::read(*root, ndreply::frame::resultCode);
    if (!code) return 0;
    if (output) output->setObjectForKey(*code, kNDReplyResultCode);
    return NDUtils::resultCodeValue(*code);
}

void handOver(const std::shared_ptr<FXDictionary>& output, const FXId& value) {
    if (output) output->setObjectForKey(value, kNDRequestContentIdArray);
}

}  // namespace

// ============================================================ types 11 and 12, storing messages

std::shared_ptr<NDHttpRequest> NDUtils::createAddMsg(const std::shared_ptr<AddMsgInput>& input) {
    if (!input) return nullptr;
    auto root = C::element("addMsg");
    UniMsg empty;
    C::add(root, uniMsgElement(input->msg ? *input->msg : empty));
    C::addNumber(root, "usrType", input->usrType);
    return messageDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createAddMultiMsg(const std::shared_ptr<AddMultiMsgInput>& input) {
    if (!input) return nullptr;
    auto root = C::element("addMultiMsg");
    auto list = C::element("msgList");
    list->addAttributeValue("length", std::to_string(input->msgList.size()));
    UniMsg empty;
    for (const auto& m : input->msgList) C::add(list, uniMsgElement(m ? *m : empty));
    C::add(root, list);
    C::addNumber(root, "usrType", input->usrType);
    return messageDocumentRequest(root);
}

std::int64_t NDUtils::parseAddMsgOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    auto out = std::make_shared<AddMsgOutput>();
    out->rslt = std::make_shared<AddMsgRt>();
    auto rt = ndreply::first(root, msf::addMsgRt);
    if (auto id = C::firstChild(rt, msf::msgID.name)) out->rslt->msgID = id->stringValue();
    if (auto disk = ndreply::first(rt, msf::diskInfo)) {
        auto info = std::make_shared<AltDiskInfo>();
        info->cSize = firstInt32(disk, msf::cSize);
        info->oSize = firstInt32(disk, msf::oSize);
        info->sz = firstInt32(disk, msf::sz);
        out->rslt->diskInfo = info;
    }
    if (auto upld = ndreply::first(rt, msf::upld)) {
        // The upload's part has the fields of an upload announcement's result.
        namespace f = ndreply::upload;
        auto result = std::make_shared<UploadResult>();
        result->uploadTaskID = ndreply::first(upld, f::taskID);
        result->redirectionUrl = ndreply::first(upld, f::redirectionUrl);
        for (const auto& list : ndreply::all(upld, f::newContentList)) {
            auto last = C::lastChild(list, f::newContent.name);
            if (!last) continue;
            auto content = std::make_shared<NewContent>();
            content->contentID = ndreply::first(last, f::contentID);
            content->contentName = ndreply::first(last, f::contentName);
            result->newcontentIDList.push_back(content);
        }
        out->rslt->upld = result;
    }
    handOver(output, FXWrap(out));
    return 0;
}

std::int64_t NDUtils::parseAddMultiMsgOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = readResult(reply, output, &root);
    if (code != 0) return code;
    auto out = std::make_shared<AddMultiMsgOutput>();
    out->addMultiMsg = std::make_shared<AddMultiMsgRt>();
    auto rt = ndreply::first(root, msf::addMultiMsgRt);
    for (const auto& e : ndreply::all(ndreply::first(rt, msf::succMsgRtList), msf::succAddMsgRt)) {
        auto entry = std::make_shared<SuccAddMsgRt>();
        entry->seq = firstText(e, msf::seq);
        out->addMultiMsg->succMsgRtList.push_back(entry);
    }
    for (const auto& e : ndreply::all(ndreply::first(rt, msf::failMsgRtList), msf::failMsgRt)) {
        auto entry = std::make_shared<FailMsgRt>();
        entry->seq = firstText(e, msf::seq);
        entry->errorCode = firstText(e, msf::errorCode);
        entry->desc = firstText(e, msf::desc);
        out->addMultiMsg->failMsgRtList.push_back(entry);
    }
    for (const auto& e : ndreply::all(ndreply::first(rt, msf::dupMsgRtList), msf::dupMsgRt)) {
        auto entry = std::make_shared<DupMsgRt>();
        entry->seq = firstText(e, msf::seq);
        out->addMultiMsg->dupMsgRtList.push_back(entry);
    }
    handOver(output, FXWrap(out));
    return 0;
}

// ============================================================ types 13 to 15, reading and deleting

std::shared_ptr<NDHttpRequest> NDUtils::createGetUniMsg(const std::shared_ptr<GetUniMsgInput>& input) {
    if (!input) return nullptr;
    const auto& in = *input;
    auto root = C::element("getUniMsg");
    C::addText(root, "account", in.account);
    C::addText(root, "ctlg", in.ctlg);
    C::addNumber(root, "numFlg", in.numFlg);
    C::addNumber(root, "mType", in.mType);
    C::addNumber(root, "srt", in.srt);
    C::addText(root, "lType", in.lType);
    C::addNumber(root, "dFlg", in.dFlg);
    C::addNumber(root, "srtDr", in.srtDr);
    C::addNumber(root, "rdFlg", in.rdFlg);
    C::addNumber(root, "bNum", in.bNum);
    C::addNumber(root, "eNum", in.eNum);
    C::addText(root, "snd", in.snd);
    C::addText(root, "rcv", in.rcv);
    C::addText(root, "bTime", in.bTime);
    C::addText(root, "eTime", in.eTime);
    C::addNumber(root, "impt", in.impt);
    C::addText(root, "t", in.t);
    C::addText(root, "channelList", in.channelList);
    C::addNumber(root, "threadFlag", in.threadFlag);
    C::addNumber(root, "state", in.state);
    return messageDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetUniMsgByID(const std::shared_ptr<GetUniMsgByIDInput>& input) {
    if (!input) return nullptr;
    auto root = C::element("getUniMsgByID");
    C::addText(root, "account", input->account);
    C::addText(root, "msgID", input->msgID);
    return messageDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createDelCatalogMsg(const std::shared_ptr<DelCatalogMsgInput>& input) {
    if (!input) return nullptr;
    auto root = C::element("delCatalogMsg");
    C::addText(root, "ownerMSISDN", input->account);
    C::add(root, C::list("catalogIDs", "ID", input->catalogIDs));
    C::add(root, C::list("msgIDs", "ID", input->msgIDs));
    return messageDocumentRequest(root);
}

std::int64_t NDUtils::parseGetUniMsgOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = readResult(reply, output, &root);
    if (code != 0) return code;
    auto out = std::make_shared<GetUniMsgOutput>();
    out->result = std::make_shared<UniMsgSet>();
    auto set = ndreply::first(root, msf::uniMsgSet);
    out->result->count = firstInt32(set, msf::count);
    out->result->unrdMsgSum = firstInt32(set, msf::unrdMsgSum);
    for (const auto& e : ndreply::all(ndreply::first(set, msf::ctlgList), msf::catalogEntry))
        out->result->ctlgList.push_back(readMessageCatalog(e));
    for (const auto& e : ndreply::all(ndreply::first(set, msf::msgLst), msf::uniMsg))
        out->result->msgLst.push_back(readUniMsg(e));
    handOver(output, FXWrap(out));
    return 0;
}

std::int64_t NDUtils::parseGetUniMsgByIDOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = readResult(reply, output, &root);
    if (code != 0) return code;
    auto dtl = ndreply::first(ndreply::first(root, msf::uniMsgDtlWithAtt), msf::uniMsgDtl);
    auto detail = std::make_shared<UniMsgDtl>();
    detail->uniMsg = readUniMsg(ndreply::first(dtl, msf::uniMsg));
    for (const auto& e : ndreply::all(ndreply::first(dtl, msf::rcvRpt), msf::msgRcvRpt)) {
        auto report = std::make_shared<MsgRcvRpt>();
        report->rcv = firstText(e, msf::rcv);
        report->stat = firstInt32(e, msf::stat);
        detail->rcvRpt.push_back(report);
    }
    auto out = std::make_shared<GetUniMsgByIDOutput>();
    out->uniMsgDtlWithAtt = std::make_shared<UniMsgDtlWithAtt>();
    out->uniMsgDtlWithAtt->uniMsgDtlWithAtt = detail;
    handOver(output, FXWrap(out));
    return 0;
}

std::int64_t NDUtils::parseDelCatalogMsgOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    return readResult(reply, output, &root);
}

// ============================================================ types 16 and 17, message contacts

std::shared_ptr<NDHttpRequest> NDUtils::createGetMsgContactsXmlRequest(const std::shared_ptr<GetMsgContactsInput>& input) {
    if (!input) return nullptr;
    auto root = C::element("getMsgContacts");
    C::addTextIfPresent(root, "MSISDN", input->MSISDN);
    C::addTextIfPresent(root, "catalogID", input->catalogID);
    C::addNumber(root, "logType", input->logType);
    C::addNumber(root, "operation", input->operation);
    C::addNumber(root, "startNum", input->startNum);
    C::addNumber(root, "endNum", input->endNum);
    C::addNumber(root, "reFreshFlag", input->reFreshFlag);
    C::addTextIfPresent(root, "msgType", input->msgType);
    return messageDocumentRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createMgtMessageInfoXmlRequest(const std::shared_ptr<MgtMessageInfoInput>& input) {
    if (!input) return nullptr;
    auto root = C::element("mgtMessageInfo");
    C::addTextIfPresent(root, "ownerMSISDN", input->ownerMSISDN);
    if (!input->catalogID.empty()) C::add(root, C::list("catalogID", "ID", input->catalogID));
    if (!input->messageID.empty()) C::add(root, C::list("messageID", "ID", input->messageID));
    C::addNumber(root, "operate", input->operate);
    C::addNumber(root, "logType", input->logType);
    C::addNumber(root, "msgIdType", input->msgIdType);
    C::addTextIfPresent(root, "msgType", input->msgType);
    C::addTextIfPresent(root, "contact", input->contact);
    return messageDocumentRequest(root);
}

std::int64_t NDUtils::parseGetMsgContactsXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0 || !root) return code;
    auto out = std::make_shared<GetMsgContactsOutput>();
    for (const auto& e : ndreply::all(ndreply::last(root, msf::array), msf::msgContact)) {
        auto contact = std::make_shared<MsgContact>();
        contact->MSISDN = ndreply::last(e, msf::MSISDN);
        contact->msgNum = C::int32Of(ndreply::last(e, msf::msgNum).value_or(""));
        contact->unReadMsgNum = C::int32Of(ndreply::last(e, msf::unReadMsgNum).value_or(""));
        contact->maxTime = ndreply::last(e, msf::maxTime);
        contact->msgType = C::int32Of(ndreply::last(e, msf::msgType).value_or(""));
        contact->msgCtnt = ndreply::last(e, msf::msgCtnt);
        out->msgContact.push_back(contact);
    }
    if (output) output->setObjectForKey(FXWrap(out), ND_COMPONET_KEY_RESPONSE_INFO);
    return 0;
}

std::int64_t NDUtils::parseMgtMessageInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    return parseRootelementOutputElementOutputDict(reply, &root, output);
}

namespace {
template <class Input>
void rowOf(std::int32_t type, std::shared_ptr<NDHttpRequest> (*build)(const std::shared_ptr<Input>&),
           std::int64_t (*read)(const NDUtils::Text&, const std::shared_ptr<FXDictionary>&)) {
    NDServiceIFAccessor::setBuilderForRequestType(type, [build](const FXId& input) -> std::shared_ptr<NDHttpRequest> {
        auto record = FXCast<Input>(input);
        return record ? build(record) : nullptr;
    });
    NDServiceIFAccessor::setReaderForRequestType(
        type, [read](const NDUtils::Text& reply, const std::shared_ptr<FXDictionary>& d) { read(reply, d); });
}
}  // namespace

void NDUtils::installMessageCodec() {
    rowOf<AddMsgInput>(11, &NDUtils::createAddMsg, &NDUtils::parseAddMsgOutput);
    rowOf<AddMultiMsgInput>(12, &NDUtils::createAddMultiMsg, &NDUtils::parseAddMultiMsgOutput);
    rowOf<DelCatalogMsgInput>(13, &NDUtils::createDelCatalogMsg, &NDUtils::parseDelCatalogMsgOutput);
    rowOf<GetUniMsgInput>(14, &NDUtils::createGetUniMsg, &NDUtils::parseGetUniMsgOutput);
    rowOf<GetUniMsgByIDInput>(15, &NDUtils::createGetUniMsgByID, &NDUtils::parseGetUniMsgByIDOutput);
    rowOf<GetMsgContactsInput>(16, &NDUtils::createGetMsgContactsXmlRequest, &NDUtils::parseGetMsgContactsXmlOutput);
    rowOf<MgtMessageInfoInput>(17, &NDUtils::createMgtMessageInfoXmlRequest, &NDUtils::parseMgtMessageInfoXmlOutput);
}
