// The upload-and-download service's messages (request types 34 to 40): each
// input record written as an XML request and each reply read into the
// reply dictionary; and the digest of a photo-library asset.
#include <algorithm>

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DelUploadTaskParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DownloadRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/Offline.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/SyncUploadTaskInfoParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/UpdateOffLineTask.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/device/photos/ALAsset.h"

namespace {

using Element = std::shared_ptr<FXXmlElement>;
using Node = std::shared_ptr<FXXmlNode>;
using Text = std::optional<std::string>;

Element textElement(const std::string& name, const Text& value) { return FXXmlComposer::elementValue(name, value.value_or("")); }
Element numberElement(const std::string& name, std::int64_t value) { return FXXmlComposer::elementValue(name, std::to_string(value)); }
Element wide(const std::string& name, std::uint64_t value) { return numberElement(name, static_cast<std::int64_t>(value)); }

std::shared_ptr<NDHttpRequest> request(const Element& root, const char* trace, bool post) {
    auto made = std::make_shared<NDHttpRequest>();
    made->strBody = FXFormat("<%@>%@", "?xml version='1.0' encoding='UTF-8' standalone='no' ?", root->xmlString());
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, trace, *made->strBody);
    if (post) made->strMethod = std::string("POST");
    made->makeDefaultHead();
    return made;
}

Text childText(const Node& node, const std::string& name) {
    auto child = node ? node->xmlNode(name) : nullptr;
    return child ? Text(child->stringValue()) : std::nullopt;
}
std::int64_t childNumber(const Node& node, const std::string& name) { return ndtransfer::longLongValue(childText(node, name)); }

std::vector<Node> children(const Node& node, const std::string& name) {
    auto all = node ? node->xmlNodes(name) : std::nullopt;
    return all ? *all : std::vector<Node>{};
}

struct ParseTraces {
    const char* received;
    const char* result;  // nullptr: the type traces no result
    const char* failed;
};

// The common reading of a reply: the code, and the output built only for an exact "0".
std::int64_t parse(const Text& xml, const std::shared_ptr<FXDictionary>& output, const ParseTraces& traces,
                   const std::function<void(const Node& root)>& build) {
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, traces.received, xml);
    std::int64_t code = -1;
    Node root = xml ? FXXmlParser(*xml).rootNode() : nullptr;
    if (!root) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, traces.failed, -1);
    } else {
        auto attribute = ndreply::read(root, ndreply::frame::resultCode);
        if (traces.result) FXTRACE(FXTraceLevelInfo, kNDTraceCategory, traces.result, attribute);
        code = attribute ? NDUtils::resultCodeValue(*attribute) : 0;
        if (attribute && *attribute == "0") build(root);
    }
    if (output) output->setObjectForKey(std::to_string(code), kNDReplyResultCode);
    return code;
}

std::shared_ptr<Offline> readOffline(const Node& node) {
    auto entry = std::make_shared<Offline>();
    entry->contentID = childText(node, "contentID");
    entry->ctnName = childText(node, "ctnName");
    entry->dlUrl = childText(node, "dlUrl");
    entry->decodeUrl = childText(node, "decodeUrl");
    entry->urlHash = childText(node, "urlHash");
    entry->state = childNumber(node, "state");
    entry->totalSize = static_cast<std::uint64_t>(childNumber(node, "totalSize"));
    entry->revSize = static_cast<std::uint64_t>(childNumber(node, "revSize"));
    entry->priority = childNumber(node, "priority");
    entry->createTime = childText(node, "createTime");
    entry->startTime = childText(node, "startTime");
    entry->endTime = childText(node, "endTime");
    return entry;
}

template <class T>
std::shared_ptr<T> inputOf(const FXId& input) {
    return FXCast<T>(input);
}

}  // namespace

// ============================================================ requests

std::shared_ptr<NDHttpRequest> NDUtils::createUpLoadFileXml(const std::shared_ptr<PcUploadFileRequestInput>& in) {
    if (!in) return nullptr;
    std::vector<Element> contents;
    for (const auto& item : in->uploadContentList) {
        if (!item) continue;
        auto entry = FXXmlComposer::element("uploadContentInfo");
        entry->addChild(textElement("contentName", item->contentName))
            .addChild(numberElement("contentSize", item->contentSize))
            .addChild(textElement("contentDesc", item->contentDesc))
            .addChild(textElement("contentTAGList", item->contentTAGList))
            .addChild(numberElement("comlexFlag", item->comlexFlag));
        if (item->comlexFlag == 1) {
            entry->addChild(textElement("comlexCID", item->comlexCID));
            for (const auto& id : item->resCID) entry->addChild(textElement("resCID", id));
        } else {
            entry->addChild(textElement("comlexCID", std::nullopt));
            auto empty = FXXmlComposer::element("resCID");
            empty->addAttributeValue("length", "0");
            entry->addChild(empty);
        }
        entry->addChild(textElement("digest", item->digest))
            .addChild(textElement("updateContentID", item->updateContentID))
            .addChild(wide("fileEtag", item->fileEtag))
            .addChild(wide("fileVersion", item->fileVersion));
        if (item->exif) {
            auto exif = FXXmlComposer::element("exif");
            if (!ndtransfer::isEmpty(item->exif->createTime)) exif->addChild(textElement("createTime", item->exif->createTime));
            entry->addChild(exif);
        }
        contents.push_back(entry);
    }
    auto list = FXXmlComposer::element("uploadContentList");
    list->addAttributeValue("length", std::to_string(in->uploadContentList.size())).addChildrenArr(contents);
    auto root = FXXmlComposer::element("pcUploadFileRequest");
    root->addChild(textElement("ownerMSISDN", in->ownerMSISDN))
        .addChild(numberElement("fileCount", in->fileCount))
        .addChild(numberElement("totalSize", in->totalSize))
        .addChild(list)
        .addChild(textElement("newCatalogName", in->newcatalogName))
        .addChild(textElement("parentCatalogID", in->parentCatalogID))
        .addChild(numberElement("operation", in->operation))
        .addChild(textElement("path", in->path))
        .addChild(numberElement("manualRename", in->manualRename));
    return request(root, "createUpLoadFileXml, XMLString:%@", false);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetUpLoadTaskXml(const std::shared_ptr<SyncUploadTaskInfoInput>& in) {
    if (!in) return nullptr;
    std::vector<Element> tasks;
    for (const auto& task : in->taskList) {
        if (!task) continue;
        auto entry = FXXmlComposer::element("liteTaskInfo");
        entry->addChild(textElement("taskID", task->taskID)).addChild(textElement("contentID", task->contentID)).addChild(textElement("path", task->path));
        tasks.push_back(entry);
    }
    auto list = FXXmlComposer::element("taskList");
    list->addAttributeValue("length", std::to_string(in->taskList.size())).addChildrenArr(tasks);
    auto root = FXXmlComposer::element("syncUploadTaskInfo");
    root->addChild(textElement("account", in->account)).addChild(list);
    return request(root, "createGetUpLoadTaskXml, XMLString:%@", true);
}

std::shared_ptr<NDHttpRequest> NDUtils::createDelUpLoadTaskXml(const std::shared_ptr<DelUploadtaskInput>& in) {
    if (!in) return nullptr;
    auto root = FXXmlComposer::element("delUploadTask");
    root->addChild(textElement("account", in->account)).addChild(textElement("taskID", in->uploadTaskID)).addChild(textElement("fileName", in->fileName));
    if (in->path) root->addChild(textElement("path", in->path));
    return request(root, "createDelUpLoadTaskXml, XMLString:%@", true);
}

std::shared_ptr<NDHttpRequest> NDUtils::createDownLoadFileXml(const std::shared_ptr<DownloadRequestInput>& in) {
    if (!in) return nullptr;
    auto root = FXXmlComposer::element("downloadRequest");
    root->addChild(textElement("appName", in->appName))
        .addChild(textElement("MSISDN", in->msisdn))
        .addChild(textElement("contentID", in->contentID))
        .addChild(textElement("ownerMSISDN", in->ownerMsisdn))
        .addChild(textElement("entryShareCatalogID", in->entryShareCatalogID))
        .addChild(numberElement("operation", in->operation))
        .addChild(wide("fileVersion", in->fileVersion));
    if (in->path) root->addChild(textElement("path", in->path));
    return request(root, "createDownLoadFileXml, XMLString:%@", true);
}

std::shared_ptr<NDHttpRequest> NDUtils::createAddOfflineTaskXml(const std::shared_ptr<AddOffLineTaskInput>& in) {
    if (!in) return nullptr;
    auto root = FXXmlComposer::element("addOffLineTask");
    root->addChild(textElement("MSISDN", in->msisdn)).addChild(textElement("url", in->url)).addChild(textElement("catalogID", in->catalogID));
    return request(root, "Body = %@", true);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetOfflineTaskXml(const std::shared_ptr<GetOffLineTaskInput>& in) {
    if (!in) return nullptr;
    auto root = FXXmlComposer::element("getOffLine");
    root->addChild(textElement("MSISDN", in->msisdn))
        .addChild(numberElement("status", in->status))
        .addChild(numberElement("startNumber", in->startNumber))
        .addChild(numberElement("endNumber", in->endNumber));
    return request(root, "createGetOfflineTaskXml, XMLString:%@", true);
}

std::shared_ptr<NDHttpRequest> NDUtils::createUpDateOffLineTaskXml(const std::shared_ptr<UpdateOffLineTaskInput>& in) {
    if (!in) return nullptr;
    std::vector<Element> entries;
    for (const auto& task : in->offLine) {
        if (!task) continue;
        auto entry = FXXmlComposer::element("offline");
        entry->addChild(textElement("contentID", task->contentID))
            .addChild(textElement("ctnName", task->ctnName))
            .addChild(textElement("dlUrl", task->dlUrl))
            .addChild(textElement("decodeUrl", task->decodeUrl))
            .addChild(textElement("urlHash", task->urlHash))
            .addChild(numberElement("state", task->state))
            .addChild(wide("totalSize", task->totalSize))
            .addChild(wide("revSize", task->revSize))
            .addChild(numberElement("priority", task->priority))
            .addChild(textElement("createTime", task->createTime))
            .addChild(textElement("startTime", task->startTime))
            .addChild(textElement("endTime", task->endTime));
        entries.push_back(entry);
    }
    auto list = FXXmlComposer::element("array");
    list->addAttributeValue("length", std::to_string(in->offLine.size())).addChildrenArr(entries);
    auto root = FXXmlComposer::element("updateOffLineTask");
    root->addChild(textElement("MSISDN", in->msisdn)).addChild(list).addChild(numberElement("state", in->state));
    return request(root, "createUpDateOffLineTaskXml, XMLString:%@", true);
}

// ============================================================ replies

std::int64_t NDUtils::parseUpLoadFileXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output) {
    return parse(xml, output,
                 {"parseUpLoadFileXml, strXml:%@.", "PCUpLoadRequest result, resultCode:%@.",
                  "parseUpLoadFileXml faild,error[%d]."},
                 [&](const Node& root) {
                     namespace f = ndreply::upload;
                     auto out = std::make_shared<PcUploadFileRequestOutput>();
                     out->uploadResult = std::make_shared<UploadResult>();
                     auto result = ndreply::first(root, f::result);
                     if (result) {
                         out->uploadResult->uploadTaskID = ndreply::first(result, f::taskID);
                         out->uploadResult->redirectionUrl = ndreply::first(result, f::redirectionUrl);
                     }
                     for (const auto& node : ndreply::all(ndreply::first(result, f::newContentList), f::newContent)) {
                         auto content = std::make_shared<NewContent>();
                         content->contentID = ndreply::first(node, f::contentID);
                         content->contentName = convertStringFromEncodingToEncoding(ndreply::first(node, f::contentName),
                                                                                    "ISO-8859-1", "UTF-8");
                         content->isNeedUpload = ndreply::first(node, f::isNeedUpload);
                         content->fileEtag = static_cast<std::uint64_t>(ndtransfer::longLongValue(ndreply::first(node, f::fileEtag)));
                         content->fileVersion =
                             static_cast<std::uint64_t>(ndtransfer::longLongValue(ndreply::first(node, f::fileVersion)));
                         out->uploadResult->newcontentIDList.push_back(content);
                     }
                     if (output) output->setObjectForKey(FXWrap(out), kNDPcUploadFileRequestOut);
                 });
}

std::int64_t NDUtils::parseGetUpLoadTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output) {
    return parse(xml, output,
                 {"parseGetUpLoadTaskXml, strXml:%@.", "GetUpLoadTask result, resultCode:%@.",
                  "parseGetUpLoadTaskXml faild,error[%d]."},
                 [&](const Node& root) {
                     auto array = root->xmlNode("array");
                     if (!array) return;
                     auto out = std::make_shared<SyncUploadTaskInfoOutput>();
                     for (const auto& node : children(array, "uploadTaskInfo")) {
                         auto task = std::make_shared<UploadTaskInfo>();
                         task->taskID = childText(node, "taskID");
                         task->uploadURL = childText(node, "uploadURL");
                         for (const auto& info : children(node->xmlNode("fileUploadInfos"), "fileUploadInfo")) {
                             auto file = std::make_shared<FileUploadInfo>();
                             file->fName = childText(info, "fName");
                             file->pgs = childText(info, "pgs");
                             file->contentID = childText(info, "contentID");
                             task->fileUploadInfos.push_back(file);
                         }
                         out->UploadInfos.push_back(task);
                     }
                     if (output) output->setObjectForKey(FXWrap(out), kNDSyncUploadTaskInfoOut);
                 });
}

std::int64_t NDUtils::parseDelUpLoadTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output) {
    return parse(xml, output,
                 {"parseDelUpLoadTaskXml, strXml:%@.", "DelUpLoadTask result, resultCode:%@.",
                  "parseDelUpLoadTaskXml faild,error[%d]."},
                 [&](const Node&) {
                     if (output) output->setObjectForKey(FXWrap(std::make_shared<DelUploadtaskOutput>()), kNDDelUploadtaskOut);
                 });
}

std::int64_t NDUtils::parseDownLoadFileXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output) {
    return parse(xml, output, {"parseDownLoadFileXml, strXml:%@.", nullptr, "parseDownLoadFileXml faild,error[%d]."},
                 [&](const Node& root) {
                     auto out = std::make_shared<DownloadRequestOutput>();
                     out->downloadURL = childText(root, "String");
                     if (output) output->setObjectForKey(FXWrap(out), kNDDownLoadRequestOut);
                 });
}

std::int64_t NDUtils::parseAddOfflineTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output) {
    return parse(xml, output,
                 {"parseAddOfflineTaskXml, strXml:%@.", "AddOfflineTask result, resultCode:%@.",
                  "parseAddOfflineTaskXml faild, error[%d]."},
                 [](const Node&) {});
}

std::int64_t NDUtils::parseGetOfflineTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output) {
    return parse(xml, output,
                 {"parseGetOfflineTaskXml, strXml:%@.", "GetOfflineTask result, resultCode:%@.",
                  "parseGetOfflineTaskXml faild,error[%d]."},
                 [&](const Node& root) {
                     FXArray list;
                     for (const auto& node : children(root->xmlNode("array"), "offLine")) list.push_back(FXWrap(readOffline(node)));
                     if (output) output->setObjectForKey(FXId(list), "TransferResultArray");
                 });
}

std::int64_t NDUtils::parseUpDateOffLineTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output) {
    return parse(xml, output,
                 {"parseUpDateOffLineTaskXml, strXml:%@.", "UpdateOfflineTask result, resultCode:%@.",
                  "parseUpDateOffLineTaskXml faild,error[%d]."},
                 [](const Node&) {});
}

void NDUtils::installTransferCodec() {
    using Accessor = NDServiceIFAccessor;
    Accessor::setBuilderForRequestType(34, [](const FXId& in) { return createUpLoadFileXml(inputOf<PcUploadFileRequestInput>(in)); });
    Accessor::setBuilderForRequestType(35, [](const FXId& in) { return createGetUpLoadTaskXml(inputOf<SyncUploadTaskInfoInput>(in)); });
    Accessor::setBuilderForRequestType(36, [](const FXId& in) { return createDelUpLoadTaskXml(inputOf<DelUploadtaskInput>(in)); });
    Accessor::setBuilderForRequestType(37, [](const FXId& in) { return createDownLoadFileXml(inputOf<DownloadRequestInput>(in)); });
    Accessor::setBuilderForRequestType(38, [](const FXId& in) { return createAddOfflineTaskXml(inputOf<AddOffLineTaskInput>(in)); });
    Accessor::setBuilderForRequestType(39, [](const FXId& in) { return createGetOfflineTaskXml(inputOf<GetOffLineTaskInput>(in)); });
    Accessor::setBuilderForRequestType(40, [](const FXId& in) { return createUpDateOffLineTaskXml(inputOf<UpdateOffLineTaskInput>(in)); });
    Accessor::setReaderForRequestType(34, [](const Text& r, const std::shared_ptr<FXDictionary>& d) { parseUpLoadFileXmlOutput(r, d); });
    Accessor::setReaderForRequestType(35, [](const Text& r, const std::shared_ptr<FXDictionary>& d) { parseGetUpLoadTaskXmlOutput(r, d); });
    Accessor::setReaderForRequestType(36, [](const Text& r, const std::shared_ptr<FXDictionary>& d) { parseDelUpLoadTaskXmlOutput(r, d); });
    Accessor::setReaderForRequestType(37, [](const Text& r, const std::shared_ptr<FXDictionary>& d) { parseDownLoadFileXmlOutput(r, d); });
    Accessor::setReaderForRequestType(38, [](const Text& r, const std::shared_ptr<FXDictionary>& d) { parseAddOfflineTaskXmlOutput(r, d); });
    Accessor::setReaderForRequestType(39, [](const Text& r, const std::shared_ptr<FXDictionary>& d) { parseGetOfflineTaskXmlOutput(r, d); });
    Accessor::setReaderForRequestType(40, [](const Text& r, const std::shared_ptr<FXDictionary>& d) { parseUpDateOffLineTaskXmlOutput(r, d); });
}

// ============================================================ the digest of an asset

std::string NDUtils::getFileMD5WithRepresentationForSessionWithPcUploadFileRequestCallbackInfo(
    const std::shared_ptr<platform::ALAssetRepresentation>& representation,
    const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& callbackInfo) {
    if (!representation) return "";
    auto output = callbackInfo ? callbackInfo->objectForKeyAs<PcUploadFileRequestOutput>(ND_COMPONET_KEY_RESPONSE_INFO) : nullptr;
    auto request = session ? session->record(ndkey::pcUploadFileRequestInput) : nullptr;
    std::int64_t total = request ? request->totalSize : 0;
    platform::Digest md5(platform::DigestAlgorithm::MD5);
    std::vector<std::uint8_t> buffer(1048576);
    std::int64_t offset = 0;
    for (;;) {
        auto n = representation->getBytesFromOffsetLength(buffer.data(), offset, buffer.size());
        if (n == 0) break;
        md5.update(std::string_view(reinterpret_cast<const char*>(buffer.data()), n));
        offset += static_cast<std::int64_t>(n);
        if (output) output->llDigestCurrentSize = std::min(offset, total);
        compareTimeToReportProgressWithDicWithFinish(session, callbackInfo, false);
    }
    compareTimeToReportProgressWithDicWithFinish(session, callbackInfo, true);
    return platform::Hex::encode(md5.finish());
}
