// Bodies and replies of the share requests (invite, cancel, list, details,
// leave, reply) and of the download link of one file.
#include "DUZeruvuvoz/Model/CancelShareParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CreateFileLinkParam.h"
#include "DUZeruvuvoz/Model/GetShareInfoParam.h"
#include "DUZeruvuvoz/Model/GetShareListParam.h"
#include "DUZeruvuvoz/Model/InviteShareParam.h"
#include "DUZeruvuvoz/Model/LeaveShareParam.h"
#include "DUZeruvuvoz/Model/ReplyShareParam.h"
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
namespace hf = ndreply::share;
using Records = std::vector<C::Element>;

std::shared_ptr<NDHttpRequest> shareDocumentRequest(const char* rootName, const C::Element& request) {
    auto root = C::element(rootName);
    C::add(root, request);
    auto body = C::documentText(root) + "\n";
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "Body = %@", C::masked(body));
    return C::requestWithBody(std::move(body));
}

// A list of record entries with its `length`.
C::Element recordList(const char* name, const Records& entries) {
    auto list = C::element(name);
    list->addAttributeValue("length", std::to_string(entries.size()));
    for (const auto& entry : entries) C::add(list, entry);
    return list;
}

C::Element dirFileIDInto(C::Element element, const std::shared_ptr<DirFileID>& id) {
    auto r = C::orEmpty(id);
    C::addText(element, "objID", r->objID);
    C::addNumber(element, "objType", r->objType);
    C::addTextIfPresent(element, "name", r->name);
    return element;
}

C::Element dirFileIDs(const char* name, const std::vector<std::shared_ptr<DirFileID>>& ids) {
    Records entries;
    for (const auto& id : ids) entries.push_back(dirFileIDInto(C::element("dirFileID"), id));
    return recordList(name, entries);
}

C::Element sharees(const std::vector<std::shared_ptr<ShareeInfo>>& list) {
    Records entries;
    for (const auto& item : list) {
        auto r = C::orEmpty(item);
        auto e = C::element("shareeInfo");
        C::addText(e, "sharee", r->sharee);
        C::addNumber(e, "role", r->role);
        C::addText(e, "status", r->status);
        C::addNumber(e, "readStus", r->readStus);
        C::addNumber(e, "oprType", r->oprType);
        entries.push_back(e);
    }
    return recordList("shareeInfoList", entries);
}

// --- reading: the last child of a name counts

using ndcodec::lastText;

enum class Width { Bits32, Bits64 };
std::int64_t shareNumber(const C::Text& value, Width width) {
    return width == Width::Bits32 ? C::int32Of(value.value_or("")) : C::int64Of(value.value_or(""));
}

// The last child of that name that has content, as a map of its children's texts.
std::shared_ptr<FXDictionary> lastMap(const Node& element, ndreply::Element field) {
    auto maps = NDUtils::parseNodeToDictListSubnodeName(element, field.name);
    return maps && !maps->empty() ? FXDictionaryOf(maps->back()) : nullptr;
}

template <class T>
C::Text mapText(const std::shared_ptr<FXDictionary>& map, ndreply::Child<T> field) {
    return C::textOf(map->objectForKey(field.name));
}

std::shared_ptr<ShareeInfo> shareeOf(const std::shared_ptr<FXDictionary>& map, Width width) {
    if (!map) return nullptr;
    auto s = std::make_shared<ShareeInfo>();
    s->sharee = mapText(map, hf::sharee);
    s->role = shareNumber(mapText(map, hf::role), width);
    s->status = mapText(map, hf::status);
    s->readStus = shareNumber(mapText(map, hf::readStus), width);
    s->oprType = shareNumber(mapText(map, hf::oprType), width);
    return s;
}

// A share of the share list (`shareInfo`, 32-bit numbers, a list kept once it
// has entries) or of the share details (`shrInfo`, 64-bit numbers but the
// share type, a list kept only when something was read).
std::shared_ptr<ShrInfo> shrInfoOf(const Node& e, bool details) {
    Width width = details ? Width::Bits64 : Width::Bits32;
    auto share = std::make_shared<ShrInfo>();
    share->sharer = lastText(e, hf::sharer);
    if (auto list = ndreply::last(e, hf::shareeInfoList)) {
        auto maps = NDUtils::parseNodeToDictListSubnodeName(list, hf::shareeInfo.name);
        std::vector<std::shared_ptr<ShareeInfo>> read;
        if (maps)
            for (const auto& map : *maps) read.push_back(shareeOf(FXDictionaryOf(map), width));
        if (details ? !read.empty() : maps.has_value()) share->shareeInfoList = std::move(read);
    }
    if (auto map = lastMap(e, hf::shareRscID)) {
        auto id = std::make_shared<DirFileID>();
        id->objID = mapText(map, hf::objID);
        id->objType = shareNumber(mapText(map, hf::objType), width);
        id->name = mapText(map, hf::name);
        share->shareRscID = id;
    }
    share->shareType = shareNumber(lastText(e, hf::shareType), Width::Bits32);
    return share;
}

// Runs the root reading; on code 0 stores `make(root)` under the response key.
template <class Make>
std::int64_t shareReadOnSuccess(const NDUtils::Text& reply, const std::shared_ptr<FXDictionary>& output, const Make& make) {
    Node root;
    auto code = NDUtils::parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    output->setObjectForKey(FXWrap(make(root)), ND_COMPONET_KEY_RESPONSE_INFO);
    return 0;
}

}  // namespace

// ============================================================ builders

std::shared_ptr<NDHttpRequest> NDUtils::createInviteShareXmlRequest(const std::shared_ptr<InviteShareInput>& input) {
    auto r = C::orEmpty(input ? input->inviteShareReq : nullptr);
    auto req = C::element("inviteShareReq");
    C::addNumber(req, "ntfType", r->ntfType);
    if (const auto& info = r->inviteInfo) {
        auto e = C::element("inviteInfo");
        C::addText(e, "sharer", info->sharer);
        if (info->shareeInfoList) C::add(e, sharees(*info->shareeInfoList));
        if (info->sharingRscList) C::add(e, dirFileIDs("sharingRscList", *info->sharingRscList));
        C::add(req, e);
    }
    return shareDocumentRequest("inviteShare", req);
}

std::shared_ptr<NDHttpRequest> NDUtils::createCancelShareXmlRequest(const std::shared_ptr<CancelShareInput>& input) {
    auto r = C::orEmpty(input ? input->cancelShareReq : nullptr);
    auto req = C::element("cancelShareReq");
    C::addText(req, "sharer", r->sharer);
    if (r->sharingRscID) C::add(req, dirFileIDInto(C::element("sharingRscID"), r->sharingRscID));
    return shareDocumentRequest("cancelShare", req);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetShareListXmlRequest(const std::shared_ptr<GetShareListInput>& input) {
    auto r = C::orEmpty(input ? input->getShareListReq : nullptr);
    auto req = C::element("getShareListReq");
    C::addText(req, "account", r->account);
    C::addNumber(req, "sndRcv", r->sndRcv);
    C::addPageTokenIfPresent(req, r->pageToken);
    C::addNumber(req, "status", r->status);
    C::addNumber(req, "readStatus", r->readStatus);
    C::addNumber(req, "retrievalItem", r->retrievalItem);
    C::addNumber(req, "shrType", r->shrType);
    return shareDocumentRequest("getShareList", req);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetShareInfoXmlRequest(const std::shared_ptr<GetShareInfoInput>& input) {
    auto r = C::orEmpty(input ? input->getShareInfoReq : nullptr);
    auto req = C::element("getShareInfoReq");
    C::addText(req, "account", r->account);
    if (!r->shareRscIDList.empty()) C::add(req, dirFileIDs("shareRscIDList", r->shareRscIDList));
    return shareDocumentRequest("getShareInfo", req);
}

std::shared_ptr<NDHttpRequest> NDUtils::createLeaveShareXmlRequest(const std::shared_ptr<LeaveShareInput>& input) {
    auto r = C::orEmpty(input ? input->leaveShareReq : nullptr);
    auto req = C::element("leaveShareReq");
    C::addText(req, "account", r->account);
    if (!r->catalogIDList.empty()) C::add(req, C::list("catalogIDList", "String", r->catalogIDList));
    if (!r->contentIDList.empty()) C::add(req, C::list("contentIDList", "String", r->contentIDList));
    return shareDocumentRequest("leaveShare", req);
}

std::shared_ptr<NDHttpRequest> NDUtils::createReplyShareXmlRequest(const std::shared_ptr<ReplyShareInput>& input) {
    auto r = C::orEmpty(input ? input->replyShareReq : nullptr);
    auto req = C::element("replyShareReq");
    C::addText(req, "account", r->account);
    C::addNumber(req, "status", r->status);
    C::addNumber(req, "readStatus", r->readStatus);
    C::addNumber(req, "replyAllFlag", r->replyAllFlag);
    if (r->catalogIDList) C::add(req, C::list("catalogIDList", "String", *r->catalogIDList));
    if (r->contentIDList) C::add(req, C::list("contentIDList", "String", *r->contentIDList));
    return shareDocumentRequest("replyShare", req);
}

std::shared_ptr<NDHttpRequest> NDUtils::createCreateFileLinkXmlRequest(
    const std::shared_ptr<CreateFileLinkInput>& input) {
    auto r = C::orEmpty(input ? input->createFileLinkReq : nullptr);
    auto req = C::element("createFileLinkReq");
    C::addText(req, "account", r->account);
    C::addText(req, "contentID", r->contentID);
    C::addNumber(req, "linkType", r->linkType);
    C::addNumber(req, "expiration", r->expiration);
    C::addNumber(req, "maxDownloadTimes", r->maxDownloadTimes);
    C::addNumber(req, "interval", r->interval);
    if (r->expandParams && !r->expandParams->empty()) C::addText(req, "expandParams", r->expandParams);
    return shareDocumentRequest("createFileLink", req);
}

// ============================================================ readers

std::int64_t NDUtils::parseInviteShareXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return shareReadOnSuccess(reply, output, [](const Node& root) {
        auto res = std::make_shared<InviteShareRes>();
        auto e = ndreply::last(root, hf::inviteShareRes);
        res->shareResult = lastText(e, hf::shareResult);
        auto entries = ndreply::all(ndreply::last(e, hf::shareRspInfoList), hf::shareRspInfo);
        if (!entries.empty()) {
            res->shareRspInfoList.emplace();
            for (const auto& entry : entries) {
                auto info = std::make_shared<ShareRspInfo>();
                info->sharer = lastText(entry, hf::sharer);
                info->shareeInfo = shareeOf(lastMap(entry, hf::shareeInfo), Width::Bits32);
                info->result = lastText(entry, hf::result);
                res->shareRspInfoList->push_back(info);
            }
        }
        auto out = std::make_shared<InviteShareOutput>();
        out->inviteShareRes = res;
        return out;
    });
}

std::int64_t NDUtils::parseGetShareListXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return shareReadOnSuccess(reply, output, [](const Node& root) {
        auto rsp = std::make_shared<GetShareListRsp>();
        auto e = ndreply::last(root, hf::getShareListRsp);
        rsp->totalNums = shareNumber(lastText(e, hf::totalNums), Width::Bits32);
        auto entries = ndreply::all(ndreply::last(e, hf::detailShareRspInfoList), hf::detailShareRspInfo);
        if (!entries.empty()) {
            rsp->detailShareRspInfoList.emplace();
            for (const auto& entry : entries) {
                auto detail = std::make_shared<DetailShareRspInfo>();
                if (auto share = ndreply::last(entry, hf::shareInfo)) detail->shareInfo = shrInfoOf(share, false);
                detail->catalogInfo = parseCatalogInfoFromXml(ndreply::last(entry, ndreply::catalog::element));
                detail->contentInfo = parseContentInfoFromXml(ndreply::last(entry, ndreply::content::element));
                detail->shareTime = lastText(entry, hf::shareTime);
                rsp->detailShareRspInfoList->push_back(detail);
            }
        }
        auto out = std::make_shared<GetShareListOutput>();
        out->getShareListRsp = rsp;
        return out;
    });
}

std::int64_t NDUtils::parseGetShareInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return shareReadOnSuccess(reply, output, [](const Node& root) {
        auto res = std::make_shared<GetShareInfoRes>();
        auto list = ndreply::last(ndreply::last(root, hf::getShareInfoRes), hf::shareInfoList);
        auto entries = ndreply::all(list, hf::shrInfo);
        if (!entries.empty()) {
            res->shareInfoList.emplace();
            for (const auto& entry : entries) res->shareInfoList->push_back(shrInfoOf(entry, true));
        }
        auto out = std::make_shared<GetShareInfoOutput>();
        out->getShareInfoRes = res;
        return out;
    });
}

std::int64_t NDUtils::parseCreateFileLinkXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return shareReadOnSuccess(reply, output, [](const Node& root) {
        auto res = std::make_shared<CreateFileLinkRes>();
        auto e = ndreply::last(root, hf::createFileLinkRes);
        res->fileLink = lastText(e, hf::fileLink);
        res->extParam = lastText(e, hf::extParam);
        auto out = std::make_shared<CreateFileLinkOutput>();
        out->createFileLinkRes = res;
        return out;
    });
}

std::int64_t NDUtils::parseCancelShareXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return parseRootelementOutputElementOutputDict(reply, nullptr, output);
}

std::int64_t NDUtils::parseLeaveShareXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return parseRootelementOutputElementOutputDict(reply, nullptr, output);
}

std::int64_t NDUtils::parseReplyShareXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return parseRootelementOutputElementOutputDict(reply, nullptr, output);
}
