// Bodies and replies of the search requests (simple and advanced search,
// counts, catalog information) and of the timeline events.
#include "DUZeruvuvoz/Model/AdvanceSearchParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/GetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/GetEventsParam.h"
#include "DUZeruvuvoz/Model/NewEventParam.h"
#include "DUZeruvuvoz/Model/QryCtnCtlgCountParam.h"
#include "DUZeruvuvoz/Model/SimpleSearchParam.h"
#include "DUZeruvuvoz/Model/UndoEventParam.h"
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
namespace sf = ndreply::search;
namespace msf = ndreply::message;
namespace hf = ndreply::share;
namespace ef = ndreply::event;

std::shared_ptr<NDHttpRequest> searchDocumentRequest(const NDXmlCodec::Element& root) {
    auto body = C::documentText(root);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "Body = %@", body);
    return C::requestWithBody(std::move(body));
}

// "The X child" of these replies is the last child named X.
using ndcodec::lastText;
using ndcodec::lastInt32;

std::shared_ptr<ShareInfo> shareInfoOf(const Node& hit) {
    auto share = std::make_shared<ShareInfo>();
    auto e = ndreply::last(hit, hf::shareInfo);
    if (!e) return share;
    share->shareFlag = lastInt32(e, hf::shareFlag);
    share->readFlag = lastInt32(e, hf::readFlag);
    share->shareTime = lastText(e, hf::shareTime);
    share->owner = lastText(e, hf::owner);
    share->donee = lastText(e, hf::donee);
    share->cmntFlag = lastInt32(e, hf::cmntFlag);
    share->dlFlag = lastInt32(e, hf::dlFlag);
    return share;
}

std::shared_ptr<SearchMsgInfo> messageOf(const Node& e) {
    auto m = std::make_shared<SearchMsgInfo>();
    m->msgID = lastText(e, msf::msgID);
    m->rcv = lastText(e, msf::rcv);
    m->snd = lastText(e, msf::snd);
    m->ttl = lastText(e, msf::ttl);
    m->mType = lastInt32(e, msf::mType);
    m->drct = lastInt32(e, msf::drct);
    m->t = lastText(e, msf::t);
    m->osz = lastInt32(e, msf::osz);
    m->txt = lastText(e, msf::txt);
    m->txtType = lastInt32(e, msf::txtType);
    m->state = lastInt32(e, msf::state);
    m->cNum = lastInt32(e, msf::cNum);
    m->cc = lastText(e, msf::cc);
    m->bcc = lastText(e, msf::bcc);
    m->ctlg = lastText(e, msf::ctlg);
    m->impt = lastInt32(e, msf::impt);
    m->cmnt = lastText(e, msf::cmnt);
    m->duration = lastInt32(e, sf::duration);
    m->channel = lastText(e, sf::channel);
    return m;
}

// The simple and the advanced search answer with the same result shape.
template <class Res>
std::shared_ptr<Res> searchResultOf(const Node& result) {
    auto res = std::make_shared<Res>();
    if (!result) return res;
    res->count = lastInt32(result, sf::count);
    if (auto list = ndreply::last(result, sf::srchCtlgList)) {
        auto hits = ndreply::all(list, sf::srchCtlgInfo);
        if (!hits.empty()) {
            res->srchCtlgList.emplace();
            for (const auto& hit : hits) {
                auto info = std::make_shared<SrchCtlgInfo>();
                info->catalogInfo = NDUtils::parseCatalogInfoFromXml(ndreply::last(hit, ndreply::catalog::element));
                info->shareInfo = shareInfoOf(hit);
                res->srchCtlgList->push_back(info);
            }
        }
    }
    if (auto list = ndreply::last(result, sf::srchCntList)) {
        auto hits = ndreply::all(list, sf::srchCntInfo);
        if (!hits.empty()) {
            res->srchCntList.emplace();
            for (const auto& hit : hits) {
                auto info = std::make_shared<SrchCntInfo>();
                info->contentInfo = NDUtils::parseContentInfoFromXml(ndreply::last(hit, ndreply::content::element));
                info->shareInfo = shareInfoOf(hit);
                res->srchCntList->push_back(info);
            }
        }
    }
    // Unlike the other two lists, a present but empty message list stays.
    if (auto list = ndreply::last(result, sf::srchMsgList)) {
        res->srchMsgInfoList.emplace();
        for (const auto& message : ndreply::all(list, sf::searchMsgInfo)) res->srchMsgInfoList->push_back(messageOf(message));
    }
    return res;
}

// Runs the root reading; on success stores `make(root)` under the response key.
template <class Make>
std::int32_t searchReadOnSuccess(const NDUtils::Text& reply, const std::shared_ptr<FXDictionary>& output, const Make& make) {
    std::shared_ptr<FXXmlNode> root;
    auto code = NDUtils::parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return static_cast<std::int32_t>(code);
    output->setObjectForKey(make(root), ND_COMPONET_KEY_RESPONSE_INFO);
    return 0;
}

}  // namespace

// ============================================================ type 30, simple search

std::shared_ptr<NDHttpRequest> NDUtils::createSimpleSearchXmlRequest(const std::shared_ptr<SimpleSearchInput>& input) {
    auto root = C::element("simpleSearch");
    auto req = C::element("simpleSearchReq");
    auto r = input && input->simpleSearchReq ? input->simpleSearchReq : std::make_shared<SimpleSearchReq>();
    C::addText(req, "account", r->account);
    C::addText(req, "scope", r->scope);
    C::addText(req, "keyword", r->keyword);
    C::addNumber(req, "startNum", r->startNum);
    C::addNumber(req, "endNum", r->endNum);
    C::add(root, req);
    return searchDocumentRequest(root);
}

std::int32_t NDUtils::parseSimpleSearchXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return searchReadOnSuccess(reply, output, [](const Node& root) {
        auto out = std::make_shared<SimpleSearchOutput>();
        out->simpleSearchRes = searchResultOf<SimpleSearchRes>(ndreply::last(root, sf::simpleSearchRes));
        return FXWrap(out);
    });
}

// ============================================================ type 31, counts

std::shared_ptr<NDHttpRequest> NDUtils::createQryCtnCtlgCountXmlRequest(
    const std::shared_ptr<QryCtnCtlgCountInput>& input) {
    auto root = C::element("qryCtnCtlgCount");
    auto in = input ? input : std::make_shared<QryCtnCtlgCountInput>();
    C::addText(root, "MSISDN", in->MSISDN);
    C::addText(root, "catalogID", in->catalogID);
    C::addNumber(root, "contentType", in->contentType);
    return searchDocumentRequest(root);
}

std::int32_t NDUtils::parseQryCtnCtlgCountXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return searchReadOnSuccess(reply, output, [](const Node& root) {
        auto counts = std::make_shared<UserCtnCtlg>();
        if (auto e = ndreply::last(root, sf::userCtnCtlg)) {
            counts->ctnCount = lastInt32(e, sf::ctnCount);
            counts->ctlgCount = lastInt32(e, sf::ctlgCount);
            counts->ctlgSpcCnt = lastInt32(e, sf::ctlgSpcCnt);
        }
        auto out = std::make_shared<QryCtnCtlgCountOutput>();
        out->ctnCltgCount = counts;
        return FXWrap(out);
    });
}

// ============================================================ type 32, advanced search

std::shared_ptr<NDHttpRequest> NDUtils::createAdvanceSearchXmlRequest(const std::shared_ptr<AdvanceSearchInput>& input) {
    auto root = C::element("advanceSearch");
    auto req = C::element("advanceSearchReq");
    auto r = input && input->advanceSearchReq ? input->advanceSearchReq : std::make_shared<AdvanceSearchReq>();
    C::addText(req, "account", r->account);
    C::addNumber(req, "scope", r->scope);
    C::addNumber(req, "startNum", r->startNum);
    C::addNumber(req, "endNum", r->endNum);
    if (const auto& f = r->fileCond) {
        auto e = C::element("fileCond");
        C::addText(e, "prtCtlgID", f->prtCtlgID);
        C::addText(e, "name", f->name);
        C::addText(e, "text", f->text);
        C::addText(e, "type", f->type);
        C::addText(e, "desc", f->desc);
        C::addText(e, "etag", f->etag);
        C::addText(e, "cmnt", f->cmnt);
        C::add(req, e);
    }
    if (const auto& c = r->ctlgCond) {
        auto e = C::element("ctlgCond");
        C::addText(e, "prtCtlgID", c->prtCtlgID);
        C::addText(e, "name", c->name);
        C::add(req, e);
    }
    if (const auto& m = r->msgCond) {
        auto e = C::element("msgCond");
        C::addText(e, "snd", m->snd);
        C::addText(e, "rcv", m->rcv);
        C::addText(e, "cc", m->cc);
        C::addText(e, "bcc", m->bcc);
        C::addText(e, "type", m->type);
        C::addText(e, "ttl", m->ttl);
        C::addText(e, "txt", m->txt);
        C::addText(e, "cmnt", m->cmnt);
        C::addText(e, "attInfo", m->attInfo);
        C::add(req, e);
    }
    C::add(root, req);
    return searchDocumentRequest(root);
}

std::int32_t NDUtils::parseAdvanceSearchXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return searchReadOnSuccess(reply, output, [](const Node& root) {
        auto out = std::make_shared<AdvanceSearchOutput>();
        out->advanceSearchRes = searchResultOf<AdvanceSearchRes>(ndreply::last(root, sf::advanceSearchRes));
        return FXWrap(out);
    });
}

// ============================================================ type 33, catalog information

std::shared_ptr<NDHttpRequest> NDUtils::createGetCatalogInfosXmlRequest(
    const std::shared_ptr<GetCatalogInfosInput>& input) {
    auto root = C::element("getCatalogInfos");
    auto req = C::element("getCatalogInfosReq");
    auto r = input && input->getCatalogInfosReq ? input->getCatalogInfosReq : std::make_shared<GetCatalogInfosReq>();
    C::addText(req, "account", r->account);
    C::addText(req, "ctlgID", r->ctlgID);
    C::addPageTokenIfPresent(req, r->pageToken);
    C::add(root, req);
    return searchDocumentRequest(root);
}

std::int32_t NDUtils::parseGetCatalogInfosXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return searchReadOnSuccess(reply, output, [](const Node& root) {
        auto res = std::make_shared<GetCatalogInfosRes>();
        if (auto list = ndreply::last(ndreply::last(root, sf::getCatalogInfosRes), sf::catalogInfoList)) {
            res->catalogInfoList.emplace();
            for (const auto& catalog : ndreply::all(list, ndreply::catalog::element))
                res->catalogInfoList->push_back(parseCatalogInfoFromXml(catalog));
        }
        auto out = std::make_shared<GetCatalogInfosOutput>();
        out->getCatalogInfosRes = res;
        return FXWrap(out);
    });
}

// ============================================================ types 41 to 43, timeline events

std::shared_ptr<NDHttpRequest> NDUtils::createNewEventXmlRequest(const std::shared_ptr<NewEventInput>& input) {
    auto root = C::element("newEvent");
    auto req = C::element("newEventReq");
    auto r = input && input->req ? input->req : std::make_shared<NewEventReq>();
    C::addTextIfPresent(req, "account", r->account);
    C::addNumber(req, "eventType", r->eventType);
    C::addTextIfPresent(req, "space", r->space);
    // Character data through the writer, which splits any "]]>" across sections.
    if (r->subObjects) C::add(req, FXXmlComposer::elementCDATAValue("subObjects", *r->subObjects));
    C::addNumber(req, "objectNum", r->objectNum);
    if (r->clientType && !r->clientType->empty()) C::addText(req, "clientType", r->clientType);
    C::addTextIfPresent(req, "extInfo", r->extInfo);
    C::add(root, req);
    return searchDocumentRequest(root);
}

std::int32_t NDUtils::parseNewEventXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return static_cast<std::int32_t>(code);
    if (auto id = ndreply::last(ndreply::last(root, ef::newEventRes), ef::eventID)) output->setObjectForKey(*id, ef::eventID.name);
    return 0;
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetEventsXmlRequest(const std::shared_ptr<GetEventsInput>& input) {
    auto root = C::element("getEvents");
    auto req = C::element("getEventsReq");
    auto r = input && input->getEventsReq ? input->getEventsReq : std::make_shared<GetEventsReq>();
    C::addTextIfPresent(req, "account", r->account);
    C::addTextIfPresent(req, "eventSort", r->eventSort);
    if (!r->eventIDs.empty()) C::add(req, C::list("eventIDs", "item", r->eventIDs));
    C::addNumber(req, "spaceSort", r->spaceSort);
    C::addTextIfPresent(req, "spaceOwner", r->spaceOwner);
    C::addNumber(req, "bNum", r->bNum);
    C::addNumber(req, "eNum", r->eNum);
    C::addTextIfPresent(req, "bTime", r->bTime);
    C::addTextIfPresent(req, "eTime", r->eTime);
    C::add(root, req);
    return searchDocumentRequest(root);
}

std::int32_t NDUtils::parseGetEventsXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return static_cast<std::int32_t>(code);
    auto res = ndreply::last(root, ef::getEventsRes);
    if (auto count = ndreply::last(res, ef::count)) output->setObjectForKey(*count, ef::count.name);
    if (auto list = parseNodeToDictListSubnodeName(ndreply::last(res, ef::eventList), ef::eventInfo.name))
        output->setObjectForKey(*list, ef::eventList.name);
    return 0;
}

std::shared_ptr<NDHttpRequest> NDUtils::createUndoEventXmlRequest(const std::shared_ptr<UndoEventInput>& input) {
    auto root = C::element("undoEvent");
    auto req = C::element("undoEventReq");
    auto r = input && input->undoEventReq ? input->undoEventReq : std::make_shared<UndoEventReq>();
    C::addTextIfPresent(req, "account", r->account);
    C::addTextIfPresent(req, "eventOwner", r->eventOwner);
    C::addTextIfPresent(req, "eventID", r->eventID);
    C::add(root, req);
    return searchDocumentRequest(root);
}

std::int32_t NDUtils::parseUndoEventXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return static_cast<std::int32_t>(parseRootelementOutputElementOutputDict(reply, nullptr, output));
}
