// Bodies and replies of the catalog requests: disk info, content info,
// catalog search, several catalogs at once, move, multi-get, synchronisation,
// listing, the whole tree, creation, renaming, deletion, copy and the virtual
// folder; and the dictionary-input family with its readers.
#include <libxml/tree.h>

#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CopyContentCatalogParam.h"
#include "DUZeruvuvoz/Model/CreatCatalogParam.h"
#include "DUZeruvuvoz/Model/CreatMultiCatalogParam.h"
#include "DUZeruvuvoz/Model/DelCatalogContentParam.h"
#include "DUZeruvuvoz/Model/GetContentInfoParam.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/GetWholeCatalogParam.h"
#include "DUZeruvuvoz/Model/MgtVirDirInfoParam.h"
#include "DUZeruvuvoz/Model/MoveContentCatalogParam.h"
#include "DUZeruvuvoz/Model/MultiGetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/SearchCtlgCntntParam.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateCatalogInfoParam.h"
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
namespace opf = ndreply::catalogOps;

template <class Record>
std::vector<std::shared_ptr<Record>> recordsOf(const Node& list, const char* entry,
                                               std::shared_ptr<Record> (*read)(const Node&)) {
    std::vector<std::shared_ptr<Record>> out;
    for (const auto& child : C::children(list, entry)) out.push_back(read(child));
    return out;
}

std::vector<std::shared_ptr<CatalogInfo>> catalogsOf(const Node& list) {
    return recordsOf<CatalogInfo>(list, ndreply::catalog::element.name, &NDUtils::parseCatalogInfoFromXml);
}
std::vector<std::shared_ptr<NDContentInfo>> contentsOf(const Node& list) {
    return recordsOf<NDContentInfo>(list, ndreply::content::element.name, &NDUtils::parseContentInfoFromXml);
}

// A dictionary value as text; absent keys write empty elements.
NDXmlCodec::Text keyText(const std::shared_ptr<FXDictionary>& input, const char* key) {
    return input ? C::textOf(input->objectForKey(key)) : std::nullopt;
}
std::vector<std::string> keyList(const std::shared_ptr<FXDictionary>& input, const char* key) {
    std::vector<std::string> out;
    if (!input) return out;
    if (auto list = input->objectForKeyAs<std::vector<std::string>>(key)) return *list;
    if (auto list = input->objectForKeyAs<FXArray>(key))
        for (const auto& value : *list)
            if (auto text = C::textOf(value)) out.push_back(*text);
    return out;
}

std::shared_ptr<NDHttpRequest> catalogDeclaredRequest(const NDXmlCodec::Element& root) {
    auto body = C::declaredText(root);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "Body = %@", body);
    return C::requestWithBody(std::move(body));
}

// The dictionary readers that store nothing beyond the root reading.
std::int64_t rootOnly(const NDUtils::Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return NDUtils::parseRootelementOutputElementOutputDict(reply, nullptr, output);
}

}  // namespace

// ============================================================ type 0, disk info

std::shared_ptr<NDHttpRequest> NDUtils::createGetDiskInfoXmlRequest(const std::shared_ptr<FXDictionary>& input) {
    auto root = C::element("getDiskInfo");
    C::addText(root, "MSISDN", keyText(input, "MSISDN"));
    auto body = C::documentText(root);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "Body = %@", body);
    return C::requestWithBody(std::move(body));
}

std::int64_t NDUtils::parseGetDiskInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    if (!reply || !output) return 0;
    FXXmlParser parser(*reply);
    auto root = parser.rootNode();
    if (!root) return 0;
    auto code = ndreply::read(root, ndreply::frame::resultCode);
    if (code) output->setObjectForKey(*code, kNDReplyResultCode);
    std::int64_t result = C::int32Of(code.value_or(""));
    if (result != 0) {
        if (auto desc = ndreply::first(root, ndreply::frame::descChild)) {
            output->setObjectForKey(*desc, kNDReplyDesc);
            FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "description = %@", *desc);
        }
        return result;
    }
    namespace f = ndreply::diskInfo;
    if (auto info = ndreply::first(root, f::element)) {
        getXmlNodeOutputForKey(info, output, f::freeDiskSize.name);
        getXmlNodeOutputForKey(info, output, f::diskSize.name);
    }
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "reslutcode =%@ , freeSize = %@ , diskSize = %@ ",
            output->objectForKey(kNDReplyResultCode), output->objectForKey(f::freeDiskSize.name),
            output->objectForKey(f::diskSize.name));
    return result;
}

// ============================================================ type 3, content info

std::string NDUtils::creatGetContentInfoXmlRequest(const std::shared_ptr<GetContentInfoInput>& input) {
    auto root = C::element("getContentInfo");
    if (input) {
        C::addText(root, "contentID", input->contentID);
        C::addText(root, "entryShareCatalogID", input->entryShareCatalogID);
        C::addText(root, "ownerMSISDN", input->ownerMSISDN);
        C::addTextIfPresent(root, "path", input->path);
    }
    return C::documentText(root);
}

void NDUtils::parseGetCententInfoXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto out = std::make_shared<GetContentInfoOutput>();
    if (auto content = ndreply::first(root, ndreply::content::element)) out->contentInfo = parseContentInfoFromXml(content);
    output->setObjectForKey(FXWrap(out), "GetContentInfoOutput");
}

// ============================================================ type 18, catalog search

std::string NDUtils::searchCtlgCntntXmlRequest(const std::shared_ptr<SearchCtlgCntntInput>& input) {
    auto root = C::element("searchCtlgCntnt");
    auto req = C::element("searchCtlgCntntReq");
    auto r = input ? input->searchCtlgCntntReq : nullptr;
    if (!r) r = std::make_shared<SearchCtlgCntntReq>();
    C::addText(req, "account", r->account);
    C::addText(req, "parentCtlgID", r->parentCtlgID);
    auto keys = C::element("keyList");
    keys->addAttributeValue("length", std::to_string(r->keyList.size()));
    for (const auto& key : r->keyList) {
        auto k = C::element("key");
        C::addText(k, "keyWord", key ? key->keyWord : std::nullopt);
        C::addNumber(k, "searchType", key ? key->searchType : 0);
        C::add(keys, k);
    }
    C::add(req, keys);
    C::addNumber(req, "depth", r->depth);
    C::addNumber(req, "objType", r->objType);
    C::addNumber(req, "order", r->order);
    C::addText(req, "orderField", r->orderField);
    C::addNumber(req, "startNum", r->startNum);
    C::addNumber(req, "endNum", r->endNum);
    C::add(root, req);
    return C::documentText(root);
}

void NDUtils::parseSearchCtlgCntntXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto res = std::make_shared<SearchCtlgCntntRes>();
    namespace f = ndreply::search;
    if (auto total = ndreply::firstOnPath(root, f::inFolder, f::totalCount)) res->totalCount = C::int32Of(total->stringValue());
    if (auto list = ndreply::firstOnPath(root, f::inFolder, f::contentList)) res->contentList = contentsOf(list);
    auto out = std::make_shared<SearchCtlgCntntOutput>();
    out->searchCtlgCntntRes = res;
    output->setObjectForKey(FXWrap(out), "SearchCtlgCntntOutput");
}

// ============================================================ type 22, several catalogs

std::string NDUtils::creatMultiCatalogXmlRequest(const std::shared_ptr<CreatMultiCatalogInput>& input) {
    auto root = C::element("creatMultiCatalog");
    auto req = C::element("creatMultiCatalogReq");
    auto r = input ? input->creatMultiCatalogReq : nullptr;
    if (!r) r = std::make_shared<CreatMultiCatalogReq>();
    C::addText(req, "account", r->account);
    auto list = C::element("newCtlgLst");
    list->addAttributeValue("length", std::to_string(r->newctlgLst.size()));
    for (const auto& entry : r->newctlgLst) {
        auto e = C::element("newCtlg");
        C::addText(e, "prtCtlgID", entry ? entry->prtCtlgID : std::nullopt);
        C::add(e, C::list("childCtlgNmLst", "item", entry ? entry->childCtlgNmLst : std::vector<std::string>{}));
        C::add(list, e);
    }
    C::add(req, list);
    C::add(root, req);
    return C::documentText(root);
}

void NDUtils::parseCreatMultiCatalogXmlResponseWithDic(const Text& reply,
                                                       const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto res = std::make_shared<CreatMultiCatalogRes>();
    res->ctlgNodeList.emplace();
    if (auto list = ndreply::first(ndreply::first(root, opf::madeResult), opf::madeNodes))
        for (const auto& node : ndreply::all(list, ndreply::node::element))
            res->ctlgNodeList->push_back(parseCreatMultiCtgListGXMLElement(node));
    auto out = std::make_shared<CreatMultiCatalogOutput>();
    out->creatMultiCatalogRes = res;
    output->setObjectForKey(FXWrap(out), "CreatMultiCatalogOutput");
}

// ============================================================ type 23, move

std::string NDUtils::moveContentCatalogXmlRequest(const std::shared_ptr<MoveContentCatalogInput>& input) {
    auto root = C::element("moveContentCatalog");
    auto in = input ? input : std::make_shared<MoveContentCatalogInput>();
    C::addText(root, "msisdn", in->msisdn);
    C::add(root, C::list("contentInfoList", "ID", in->contentInfoList));
    C::add(root, C::list("catalogInfoList", "ID", in->catalogInfoList));
    C::addText(root, "newCatalogID", in->newcatalogID);
    return C::documentText(root);
}

void NDUtils::parseMoveContentCatalogXmlResponseWithDic(const Text& reply,
                                                        const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto res = std::make_shared<MoveContentCatalogRes>();
    if (auto moved = ndreply::first(root, opf::movedResult)) {
        res->liteContentInfoList = setLiteContentInfoListWith(moved);
        res->liteCatalogInfoList = setLiteCatalogInfoListWith(moved);
    }
    auto out = std::make_shared<MoveContentCatalogOutput>();
    out->moveContentCatalogRes = res;
    output->setObjectForKey(FXWrap(out), "MoveContentCatalogOutput");
}

// ============================================================ type 24, multi-get

std::string NDUtils::multiGetCatalogInfosXmlRequest(const std::shared_ptr<MultiGetCatalogInfosInput>& input) {
    auto root = C::element("multiGetCatalogFileInfos");
    auto req = C::element("multiGetCatalogFileInfosReq");
    auto r = input ? input->multiGetCatalogInfosReq : nullptr;
    if (!r) r = std::make_shared<MultiGetCatalogInfosReq>();
    C::addText(req, "account", r->account);
    C::add(req, C::list("ctlgIDList", "String", r->ctlgIDList));
    C::add(req, C::list("fileIDList", "String", r->fileIDList));
    C::add(root, req);
    return C::documentText(root);
}

void NDUtils::parseMultiGetCatalogInfosXmlResponseWithDic(const Text& reply,
                                                          const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto out = std::make_shared<MultiGetCatalogInfosOutput>();
    if (auto found = ndreply::first(root, opf::describedResult)) {
        auto res = std::make_shared<MultiGetCatalogInfosRes>();
        if (auto list = ndreply::first(found, opf::describedCatalogs)) res->catalogInfoList = catalogsOf(list);
        if (auto list = ndreply::first(found, opf::describedContents)) res->fileInfoList = contentsOf(list);
        out->multiGetCatalogInfosRes = res;
    }
    output->setObjectForKey(FXWrap(out), "MultiGetCatalogInfosOutput");
}

// ============================================================ type 25, synchronisation

std::string NDUtils::creatSyncDirFileInfoXmlRequest(const std::shared_ptr<SyncDirFileInfoInput>& input) {
    auto root = C::element("syncDirFileInfo");
    auto req = C::element("syncDirFileInfoReq");
    auto r = input ? input->syncDirFileInfoReq : nullptr;
    if (!r) r = std::make_shared<SyncDirFileInfoReq>();
    C::addText(req, "account", r->account);
    C::add(req, C::list("catalogIDList", "catalogID", r->catalogIDList));
    C::addNumber(req, "syncToken", r->syncToken);
    C::addNumber(req, "depth", static_cast<std::int32_t>(r->depth));
    C::addNumber(req, "syncFlag", static_cast<std::int32_t>(r->syncFlag));
    C::addNumber(req, "snapshotToken", r->snapshotToken);
    C::addTextIfPresent(req, "pageSize", r->pageSize);
    C::addTextIfPresent(req, "inhDelItem", r->inhDelItem);
    C::add(root, req);
    return C::documentText(root);
}

void NDUtils::parseSyncDirFileInfoXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto res = std::make_shared<SyncDirFileInfoRes>();
    namespace f = ndreply::sync;
    using ndreply::firstOnPath;
    if (auto v = firstOnPath(root, f::result, f::syncToken)) res->syncToken = C::int64Of(v->stringValue());
    if (auto v = firstOnPath(root, f::result, f::snapshotToken)) res->snapshotToken = C::int64Of(v->stringValue());
    if (auto v = firstOnPath(root, f::result, f::completed)) res->completed = C::int32Of(v->stringValue());
    if (auto list = firstOnPath(root, f::result, f::catalogList)) res->catalogInfoList = catalogsOf(list);
    if (auto list = firstOnPath(root, f::result, f::contentList)) res->contentInfoList = contentsOf(list);
    auto out = std::make_shared<SyncDirFileInfoOutput>();
    out->syncDirFileInfoRsp = res;
    output->setObjectForKey(FXWrap(out), "SyncDirFileInfoOutput");
}

// ============================================================ type 20, listing

std::string NDUtils::creatGetDiskXmlRequest(const std::shared_ptr<GetDiskInput>& input) {
    auto root = C::element("getDisk");
    auto in = input ? input : std::make_shared<GetDiskInput>();
    C::addText(root, "MSISDN", in->msisdn);
    C::addText(root, "catalogID", in->catalogID);
    C::addText(root, "entryShareCatalogID", in->entryShareCatalogID);
    C::addNumber(root, "filterType", in->filterTyp);
    C::addNumber(root, "catalogSortType", in->catalogSortType);
    C::addNumber(root, "contentType", in->contentType);
    C::addNumber(root, "contentSortType", in->contentSortType);
    C::addNumber(root, "sortDirection", in->sortDirection);
    C::addNumber(root, "startNumber", in->startNumber);
    C::addNumber(root, "endNumber", in->endNumber);
    C::addText(root, "channelList", in->channelList);
    C::addNumber(root, "catalogType", in->catalogType);
    C::addTextIfPresent(root, "path", in->path);
    return C::documentText(root);
}

void NDUtils::parseGetDiskXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto result = std::make_shared<NDGetDiskResult>();
    namespace f = ndreply::disk;
    using ndreply::firstOnPath;
    if (auto v = firstOnPath(root, f::result, f::nodeCount)) result->nodeCount = C::int32Of(v->stringValue());
    if (auto v = firstOnPath(root, f::result, f::parentCatalogID)) result->parentCatalogID = v->stringValue();
    if (auto list = firstOnPath(root, f::result, f::catalogList)) result->catalogList = catalogsOf(list);
    if (auto list = firstOnPath(root, f::result, f::contentList)) result->contentList = contentsOf(list);
    auto out = std::make_shared<GetDiskOutput>();
    out->getDiskResult = result;
    output->setObjectForKey(FXWrap(out), "GetDiskOutput");
}

// ============================================================ type 19, the whole tree

std::string NDUtils::creatGetWholeCatalogXmlRequest(const std::shared_ptr<GetWholeCatalogInput>& input) {
    auto root = C::element("getWholeCatalog");
    C::addText(root, "ownerMSISDN", input ? input->ownerMSISDN : std::nullopt);
    return C::documentText(root);
}

std::int64_t NDUtils::parseQueryWholeCatalogXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    if (auto node = ndreply::last(root, ndreply::node::element)) parseCatalogNodeOutput(node, output);
    return 0;
}

// ============================================================ type 21, one catalog

std::string NDUtils::creatCatalogXmlRequest(const std::shared_ptr<CreatCatalogInput>& input) {
    auto root = C::element("creatCatalog");
    auto in = input ? input : std::make_shared<CreatCatalogInput>();
    C::addText(root, "parentcatalogID", in->parentcatalogID);
    C::addText(root, "newcatalogName", in->newcatalogName);
    C::addText(root, "ownerMSISDN", in->ownerMSISDN);
    C::addNumber(root, "catalogType", in->catalogType);
    C::addTextIfPresent(root, "path", in->path);
    return C::documentText(root);
}

std::int64_t NDUtils::parseMkdirXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    auto info = ndreply::last(root, ndreply::catalog::element);
    if (!info) return -1;
    auto dict = FXDictionary::dictionary();
    parseElementStringValueOutput(info, dict);
    output->setObjectForKey(FXWrap(dict), ndreply::catalog::element.name);
    return 0;
}

// ============================================================ type 28, renaming

std::string NDUtils::creatUpdataCatalogInfoXmlRequest(const std::shared_ptr<UpdateCatalogInfoInput>& input) {
    auto root = C::element("updateCatalogInfo");
    auto in = input ? input : std::make_shared<UpdateCatalogInfoInput>();
    C::addText(root, "MSISDN", in->msisdn);
    C::addText(root, "catalogID", in->catalogID);
    C::addText(root, "catalogName", in->catalogName);
    C::addNumber(root, "catalogType", in->catalogType);
    C::addTextIfPresent(root, "path", in->path);
    C::addTextIfPresent(root, "manualRename", in->manualRename);
    return C::documentText(root);
}

void NDUtils::parseUpdateCatalogInfoXmlResponseWithDic(const Text& reply,
                                                       const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto res = std::make_shared<UpdateCatalogInfoRes>();
    if (auto v = ndreply::firstOnPath(root, opf::updatedResult, opf::dirEtag)) res->dirEtag = C::int64Of(v->stringValue());
    if (auto v = C::lastOnPath(root, opf::updatedResult.name, opf::catalogName.name)) res->catalogName = v->stringValue();
    auto out = std::make_shared<UpdateCatalogInfoOutput>();
    out->updateCatalogRes = res;
    output->setObjectForKey(FXWrap(out), "UpdateCatalogInfoOutput");
}

// ============================================================ types 26, 27, 29: delete, copy, virtual folder

std::string NDUtils::createRemoveXmlRequest(const std::shared_ptr<DelCatalogContentInput>& input) {
    auto root = C::element("delCatalogContent");
    auto in = input ? input : std::make_shared<DelCatalogContentInput>();
    C::addText(root, "ownerMSISDN", in->ownerMSISDN);
    C::add(root, C::list("catalogIDs", "ID", in->catalogIDs));
    C::add(root, C::list("contentIDs", "ID", in->contentIDs));
    return C::bareText(root);
}

void NDUtils::parseRemoveXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    C::readRootAttributes(reply, output);
}

std::string NDUtils::createCopyXmlRequest(const std::shared_ptr<CopyContentCatalogInput>& input) {
    auto root = C::element("copyContentCatalog");
    auto in = input ? input : std::make_shared<CopyContentCatalogInput>();
    C::addText(root, "msisdn", in->msisdn);
    C::add(root, C::list("contentInfoList", "ID", in->contentInfoList));
    C::add(root, C::list("catalogInfoList", "ID", in->catalogInfoList));
    C::addText(root, "newCatalogID", in->newcatalogID);
    return C::bareText(root);
}

void NDUtils::parseCopyContentCatalogResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    auto root = C::readRootAttributes(reply, output);
    if (!root) return;
    auto out = std::make_shared<CopyContentCatalogOutput>();
    out->newcatalogIDOrContentIDList.emplace();
    for (const auto& item : ndreply::all(ndreply::first(root, opf::copiedIDs), opf::copiedID))
        out->newcatalogIDOrContentIDList->push_back(item->stringValue());
    output->setObjectForKey(FXWrap(out), "CopyContentCatalogOutput");
}

std::string NDUtils::createMgtVirDirInfoXmlRequest(const std::shared_ptr<MgtVirDirInfoInput>& input) {
    auto root = C::element("mgtVirDirInfo");
    auto req = C::element("mgtVirDirInfoReq");
    auto r = input ? input->mgtVirDirInfoReq : nullptr;
    if (!r) r = std::make_shared<MgtVirDirInfoReq>();
    C::addText(req, "account", r->account);
    C::addText(req, "virCatalogID", r->virCatalogID);
    C::add(req, C::list("contentIDList", "contentID", r->contentIDList));
    C::add(req, C::list("catalogIDList", "catalogID", r->catalogIDList));
    C::addNumber(req, "opr", r->opr);
    C::add(root, req);
    return C::documentText(root);
}

std::int64_t NDUtils::parseMgtVirDirInfoResponseWithDic(const Text& reply,
                                                        const std::shared_ptr<FXDictionary>& output) {
    C::readRootAttributes(reply, output);
    return 0;
}

std::int64_t NDUtils::parseRemoveXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return rootOnly(reply, output);
}

std::int64_t NDUtils::parseMgtVirDirInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return rootOnly(reply, output);
}

std::int64_t NDUtils::parseCopyXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    auto array = ndreply::last(root, opf::copiedIDs);
    if (!array || !array->xmlElement() || !array->xmlElement()->children) return -1;
    // Every child node counts, whatever its name.
    std::vector<std::string> ids;
    for (xmlNodePtr child = array->xmlElement()->children; child; child = child->next) {
        xmlChar* content = xmlNodeGetContent(child);
        ids.emplace_back(content ? reinterpret_cast<const char*>(content) : "");
        if (content) xmlFree(content);
    }
    output->setObjectForKey(ids, "newCatalogIDOrContentIDList");
    return 0;
}

// ============================================================ the dictionary-input family

std::shared_ptr<NDHttpRequest> NDUtils::createQueryWholeCatalogXmlRequest(const std::shared_ptr<FXDictionary>& input) {
    auto root = C::element("getWholeCatalog");
    C::addText(root, "ownerMSISDN", keyText(input, "ownerMSISDN"));
    return catalogDeclaredRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createLsXmlRequest(const std::shared_ptr<FXDictionary>& input) {
    auto root = C::element("getDisk");
    for (const char* key : {"MSISDN", "catalogID", "entryShareCatalogID", "filterType", "catalogSortType",
                            "contentType", "contentSortType", "sortDirection", "startNumber", "endNumber",
                            "channelList", "catalogType"})
        C::addText(root, key, keyText(input, key));
    return catalogDeclaredRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createMkdirXmlRequest(const std::shared_ptr<FXDictionary>& input) {
    auto root = C::element("creatCatalog");
    for (const char* key : {"parentCatalogID", "newcatalogName", "ownerMSISDN", "catalogType"})
        C::addText(root, key, keyText(input, key));
    return catalogDeclaredRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createMoveXmlRequest(const std::shared_ptr<FXDictionary>& input) {
    auto root = C::element("moveContentCatalog");
    C::addText(root, "MSISDN", keyText(input, "MSISDN"));
    C::add(root, C::list("contentInfoList", "ID", keyList(input, "contentInfoList")));
    C::add(root, C::list("catalogInfoList", "ID", keyList(input, "catalogInfoList")));
    C::addText(root, "newCatalogID", keyText(input, "newCatalogID"));
    return catalogDeclaredRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createUpdateCatalogInfoXmlRequest(const std::shared_ptr<FXDictionary>& input) {
    auto root = C::element("updateCatalogInfo");
    for (const char* key : {"MSISDN", "catalogID", "catalogName"}) C::addText(root, key, keyText(input, key));
    return catalogDeclaredRequest(root);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetFileInfoXmlRequestFor(const std::shared_ptr<FXDictionary>& input) {
    auto root = C::element("getContentInfo");
    for (const char* key : {"ContentID", "entryShareCatalogID", "ownerMSISDN"}) C::addText(root, key, keyText(input, key));
    auto body = C::documentText(root);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "Body = %@", body);
    return C::requestWithBody(std::move(body));
}

std::int64_t NDUtils::parseLsXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    std::shared_ptr<FXXmlNode> root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    namespace f = ndreply::disk;
    auto result = ndreply::last(root, f::result);
    if (!result) return -1;
    parseElementStringValueWithNameOutput(result, f::parentCatalogID.name, output);
    parseElementStringValueWithNameOutput(result, f::nodeCount.name, output);
    if (auto list = ndreply::last(result, f::catalogList)) parseLsCatalogListOutput(list, output);
    if (auto list = ndreply::last(result, f::contentList)) parseLsContentListOutput(list, output);
    return 0;
}

std::int64_t NDUtils::parseMoveXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return rootOnly(reply, output);
}

std::int64_t NDUtils::parseUpdateCatalogInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return rootOnly(reply, output);
}

std::int64_t NDUtils::parseUpdateFileXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    return rootOnly(reply, output);
}
