#include "DUZeruvuvoz/Action/Transfer/HttpUploadFileAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Action/Transfer/TransferSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Dispatch.h"

namespace {

constexpr std::int32_t kOperationType = 56;
// The length of the range in flight, 0 before the first.
std::int64_t rangeLength(const std::shared_ptr<NDOperationSession>& session) {
    return session->value(ndkey::uploadRangeLength).value_or(0);
}

}  // namespace

namespace {
// A range read from the photo library, posted back on the session's thread.
struct AssetRange {
    std::map<std::string, std::string> head;
    platform::Bytes bytes;
    std::int64_t offset = 0;
    std::int64_t length = 0;
    bool compress = false;
};

// The folder cache after an upload, by orlenta_SyncCacheOperation.
// `stored` is the deletion mark of the moment the content was stored: a delete
// of the file made after it must stay. A refresh that comes after a sign-out
// (and maybe another user's sign-on) is dropped: the cache open now is not the
// uploader's. The refresh is held to the uploader's database: its writes, and
// the operations it starts, leave the next user's alone should the change
// fall while it runs.
void refreshCache(const std::shared_ptr<FileNode>& file, std::int64_t operation, const std::shared_ptr<PutFileInput>& put,
                  NDDatabaseManager::DeletionMark stored) {
    NDDatabaseManager::TenureHold ownDatabase(stored);
    if (!NDDatabaseManager::shareInstance()->isCurrentMark(stored)) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the database was closed since the upload, no cache refresh");
        return;
    }
    if (operation == 0) {
        file->createTime = ndtransfer::nowText();
        file->updateTime = file->syncToken = file->localUpdateTime = file->dirEtagOld = std::string();
        file->eTag = 0;
        if (!NDDatabaseManager::shareInstance()->insertFolderViewFileCacheUnlessDeletedSince(file, stored))
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "insertFolderViewFileCache failed! fileNode:%@", file->description());
    } else if (operation == 1) {
        if (NDManager::shareInstance()->getFileInfoAndCatalogInfoError({file->fileNodeID.value_or("")}, {}, nullptr) == 0)
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "getFileInfo failed!");
    } else if (operation == 2 && put) {
        auto list = std::make_shared<ListDirInput>();
        list->path = ndtransfer::deletingLastPathComponent(put->remotePathOrID.value_or(""));
        list->isForceSync = 1;
        if (NDManager::shareInstance()->listDirError(list, nullptr) == 0)
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "listDir failed! catalogRemotePath:%@", list->path);
    }
}

}  // namespace

HttpUploadFileAction::HttpUploadFileAction() {
    expose<&HttpUploadFileAction::requestReceived>();
    expose<&HttpUploadFileAction::requestDoneWithResult>();
    expose<&HttpUploadFileAction::postAssetRange>();
    expose<&HttpUploadFileAction::reportAssetFailure>();
}

void HttpUploadFileAction::postAssetRange(const FXId& sessionObject, const FXId& rangeObject) {
    auto session = FXCast<NDOperationSession>(sessionObject);
    auto range = FXCast<std::shared_ptr<AssetRange>>(rangeObject);
    if (session && range && !session->isCanceled())
        session->currentAccessorSequence =
            post(session, (*range)->head, (*range)->bytes, (*range)->offset, (*range)->length, (*range)->compress);
}

void HttpUploadFileAction::reportAssetFailure(const FXId& session, const FXId& code) {
    if (auto failure = ndtransfer::assetFailureOf(session, code))
        handleAssetAccessFailureWithResultCode(failure->session, failure->resultCode);
}

void HttpUploadFileAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = NDManagerOperation::operationWithTypeAndSequence(kOperationType, session->mainOpSequence());
    session->currentOperation = operation;
    auto input = session->record(ndkey::pcUploadFileInput);
    session->llLocalOffset = input ? input->localFileOffset : 0;
    session->llTotalSize = input ? ndtransfer::longLongValue(input->contentSize) : 0;
    if (checkIsNeedUpload(session)) {
        bool resume = session->recordObject(ndkey::syncUploadTaskInfoInput).has_value();
        if (!resume || session->llLocalOffset != session->llTotalSize || session->llTotalSize == 0)
            return uploadFileWithSessionAndUploadLength(session, input ? ndtransfer::longLongValue(input->contentLength) : 0);
    } else {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the content is held by the service, no upload is needed");
    }
    finishWithoutSending(session);
}

void HttpUploadFileAction::finishWithoutSending(const std::shared_ptr<NDOperationSession>& session) {
    auto operation = session->currentOperation;
    operation->isSuccess = true;
    operation->resultCode.emplace(1, '0');
    session->isFirstStageSuccess = true;
    notifyUploadResultWithSession(operation, session);
    ProcesAfterUploadSuc(session);
    ndtransfer::succeed(*this, session);
}

bool HttpUploadFileAction::checkIsNeedUpload(const std::shared_ptr<NDOperationSession>& session) {
    if (!NDUtils::getConfigInfo()->orlenta_flashupload) return true;
    auto output = session->record(ndkey::pcUploadFileRequestOutput);
    if (!output || !output->uploadResult || output->uploadResult->newcontentIDList.empty()) return true;
    auto first = output->uploadResult->newcontentIDList.front();
    if (!first || first->isNeedUpload != "0") return true;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "uploadContentInfo.isNeedUpload isEqualTo 0");
    return false;
}

void HttpUploadFileAction::uploadFileWithSessionAndUploadLength(const std::shared_ptr<NDOperationSession>& session,
                                                                std::int64_t requested) {
    auto config = NDUtils::getConfigInfo();
    auto input = session->record(ndkey::pcUploadFileInput);
    if (!input) return handleAssetAccessFailureWithResultCode(session, "-1");
    if (!ndtransfer::isHttpUrl(input->url)) {
        // Only web addresses from the service are followed.
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "upload url invalid! url:%@", input->url);
        return handleAssetAccessFailureWithResultCode(session, "-1");
    }
    std::int64_t offset = session->llLocalOffset;
    if (requested < 0 || offset < 0) {
        // The file is shorter than what the service holds: no range can be formed.
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "upload range invalid! offset:%lld, length:%lld", offset, requested);
        return handleAssetAccessFailureWithResultCode(session, "8");
    }
    std::int64_t length = std::min<std::int64_t>(requested, std::max<std::int64_t>(config->orlenta_Upload_Size_MAX, 1));

    std::map<std::string, std::string> head;
    head["Authorization"] = NDUtils::generateAuthorizationAndToken("mobile:" + config->strUserID.value_or(""), config->strToken);
    if (input->contentType) head["Content-Type"] = *input->contentType;
    if (auto put = std::dynamic_pointer_cast<PutFileInput>(session->requestBaseData))
        for (const auto& [name, value] : put->requestHeader) head[name] = value;
    head["x-deviceid"] = NDServiceIFAccessor::deviceIDHeaderValue();
    head["Range"] = FXFormat("bytes=%lld-%lld", offset, offset + length - 1);
    if (input->rangeType) head["rangeType"] = *input->rangeType;
    if (input->contentSize) head["contentSize"] = *input->contentSize;
    if (input->uploadtaskID) head["uploadTaskID"] = *input->uploadtaskID;

    bool compress = false;
    if (config->orlenta_GZip_Upload) {
        compress = NDUtils::isNeedCompressTransferWithFileSize(input->localFilePath, session->llTotalSize);
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "upload bNeedCompress:%d. filePath:%@, fileSize:%lld", compress,
                input->localFilePath, session->llTotalSize);
    }
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "localFilePath:%@ will be upload %lld bytes from offset:%lld.",
            input->localFilePath, length, offset);

    if (!ndtransfer::isAssetPath(input->localFilePath)) {
        if (session->isCanceled()) return;
        session->currentAccessorSequence = post(session, head, std::nullopt, offset, length, compress);
        return;
    }
    auto path = *input->localFilePath;
    auto self = std::static_pointer_cast<HttpUploadFileAction>(shared_from_this());
    const auto sequence = session->mainOpSequence();
    platform::ALAssetsLibrary library;
    library.assetForURLResultBlockFailureBlock(
        path,
        [self, head, offset, length, compress, path, sequence](std::shared_ptr<platform::ALAsset> asset) {
            if (!asset) return ndtransfer::continueStep(*self, sequence, fxSelector<&HttpUploadFileAction::reportAssetFailure>(), FXId(std::string("8")));
            auto range = std::make_shared<AssetRange>();
            range->bytes.resize(static_cast<std::size_t>(length));
            platform::Error error;
            auto read = asset->defaultRepresentation()->getBytesFromOffsetLength(range->bytes.data(), offset,
                                                                                 range->bytes.size(), &error);
            if (read == 0) {
                FXTRACE(FXTraceLevelError, kNDTraceCategory,
                        "read data:%@ failed! length:%lld, errorCode:%d, description:%@", path, length, error.code,
                        error.message);
                return ndtransfer::continueStep(*self, sequence, fxSelector<&HttpUploadFileAction::reportAssetFailure>(), FXId(std::string("8")));
            }
            range->bytes.resize(read);
            range->head = head;
            range->offset = offset;
            range->length = length;
            range->compress = compress;
            ndtransfer::continueStep(*self, sequence, fxSelector<&HttpUploadFileAction::postAssetRange>(), FXId(range));
        },
        [self, path, sequence](const platform::Error& error) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory,
                    "get data:%@ from ALAssetsLibrary failed! errorCode:%d, description:%@", path, error.code,
                    error.message);
            ndtransfer::continueStep(*self, sequence, fxSelector<&HttpUploadFileAction::reportAssetFailure>(), FXId(std::string("9438")));
        });
}

std::uint32_t HttpUploadFileAction::post(const std::shared_ptr<NDOperationSession>& session,
                                         const std::map<std::string, std::string>& head,
                                         const std::optional<platform::Bytes>& body, std::int64_t offset,
                                         std::int64_t length, bool compress) {
    auto input = session->record(ndkey::pcUploadFileInput);
    auto request = FXHttpAccessorUploadRequest::request();
    request->setUrl(input->url.value_or(""));
    request->setHeader(FXHeaderMap(head.begin(), head.end()));
    request->setShouldCompressRequestBody(compress);
    request->setServiceCallbackTarget(shared_from_this());
    request->setServiceCallbackSelector(fxSelector<&HttpUploadFileAction::requestDoneWithResult>());
    request->setServiceProgressSelector(fxSelector<&HttpUploadFileAction::requestReceived>());
    request->setServiceCallbackObject(FXWrap(session->currentOperation));
    if (body) {
        request->setBodyData(*body);
    } else {
        request->setLocalFilePath(input->localFilePath.value_or(""));
        request->setOffset(static_cast<std::uint64_t>(offset));
        request->setBatchSize(static_cast<std::uint64_t>(length));
    }
    session->setValue(ndkey::uploadRangeLength, body ? static_cast<std::int64_t>(body->size()) : length);
    session->setValue(ndkey::uploadRangeCompressed, compress);
    return NDServiceIFAccessor::defaultAccessor()->sendRequest(request);
}

void HttpUploadFileAction::requestReceived(const FXId& progressObject) {
    auto held = ndtransfer::useSession(*this, progressObject);
    auto session = held.session;
    if (!session) return;
    auto progress = FXDictionaryOf(progressObject);
    auto sent = progress->objectForKeyAs<std::uint64_t>(kFXHttpRespUdCPgs);
    auto total = progress->objectForKeyAs<std::uint64_t>(kFXHttpRespUdTPgs);
    auto bodyBytes = static_cast<std::int64_t>(sent ? *sent : 0);
    if (session->value(ndkey::uploadRangeCompressed).value_or(false)) {
        // The counts are of the gzipped body; the offset moves by the range's own bytes.
        std::int64_t length = rangeLength(session);
        std::int64_t wire = static_cast<std::int64_t>(total ? *total : 0);
        bodyBytes = wire <= 0 || bodyBytes >= wire ? length : static_cast<std::int64_t>(
                                                                  static_cast<long double>(bodyBytes) * length / wire);
    }
    session->llCurrntSize = session->llLocalOffset + bodyBytes;
    double ratio = session->llTotalSize < 1 ? 0.0
                                             : static_cast<double>(session->llCurrntSize) / static_cast<double>(session->llTotalSize);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "upload progress:%f, current:%lld, total:%lld", ratio,
            session->llCurrntSize, session->llTotalSize);
    held.operation->isSuccess = true;
    held.operation->resultCode.emplace(1, '0');
    auto output = std::make_shared<PcUploadFileOutput>();
    output->llCurrentSize = session->llCurrntSize;
    output->llTotalSize = session->llTotalSize;
    ndtransfer::performCallback(session, held.operation, session->recordObject(ndkey::pcUploadFileInput), FXWrap(output));
    ndtransfer::endUsing(*this, session);
}

void HttpUploadFileAction::requestDoneWithResult(const FXId& replyObject) {
    auto held = ndtransfer::useSession(*this, replyObject);
    auto session = held.session;
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    bool transported = ndtransfer::replySucceeded(reply);
    auto code = ndtransfer::httpResultCode(reply);
    held.operation->isSuccess = transported;
    held.operation->resultCode = code;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "upload done callBack, isSuccess:%d, errorCode:%d, resultCode:%@",
            transported, ndtransfer::replyStatus(reply), code);
    if (transported && code == "0") {
        // An accepted range is stored whole, whatever the progress reports reached.
        session->llCurrntSize = std::max(session->llCurrntSize, session->llLocalOffset + rangeLength(session));
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "success uploaded %lld bytes in %lld bytes!", session->llCurrntSize,
                session->llTotalSize);
        if (session->llCurrntSize >= session->llTotalSize) {
            notifyUploadResultWithSession(held.operation, session);
            ProcesAfterUploadSuc(session);
            ndtransfer::succeed(*this, session);
        } else {
            session->llLocalOffset = session->llCurrntSize;
            uploadFileWithSessionAndUploadLength(session, session->llTotalSize - session->llCurrntSize);
        }
    } else {
        notifyUploadResultWithSession(held.operation, session);
        ndtransfer::traceRequestFailed(*this, code);
        ndtransfer::fail(*this, session, fxActionName<HttpUploadFileAction>(), code);
    }
    ndtransfer::endUsing(*this, session);
}

void HttpUploadFileAction::notifyUploadResultWithSession(const std::shared_ptr<NDManagerOperation>& operation,
                                                         const std::shared_ptr<NDOperationSession>& session) {
    if (session->isFirstStageSuccess) session->llCurrntSize = session->llTotalSize;
    auto output = std::make_shared<PcUploadFileOutput>();
    output->llCurrentSize = session->llCurrntSize;
    output->llTotalSize = session->llTotalSize;
    output->bIsFinish = true;
    output->isFirstStageSuccess = session->isFirstStageSuccess;
    ndtransfer::performCallback(session, operation, session->recordObject(ndkey::pcUploadFileInput), FXWrap(output));
}

void HttpUploadFileAction::ProcesAfterUploadSuc(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session ? session->record(ndkey::pcUploadFileInput) : nullptr;
    if (!input || ndtransfer::isEmpty(input->uploadtaskID)) return;
    auto db = NDDatabaseManager::shareInstance();
    // Begun for a user who has signed out since: the database open now, if
    // any, holds neither its record nor its folder, and the settings are the
    // next user's. Each read and write below is held to the uploader's
    // database, so that a sign-out falling during this work changes nothing
    // of the next user's either.
    NDDatabaseManager::TenureHold ownDatabase(session->databaseMark);
    if (!db->isCurrentMark(session->databaseMark)) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the database was closed since the upload began, no cache refresh");
        return;
    }
    // The setting is read before the record: a record still found is the
    // uploader's, and so then was the setting, since a sign-out closes the
    // database before the next user's settings come.
    auto operation = NDUtils::getConfigInfo()->orlenta_SyncCacheOperation;
    auto node = std::make_shared<TransNode>();
    auto stored = db->getTransNodeInfoToTransNode(input->uploadtaskID, node) && node->file
                      ? db->cacheDeletionMarkWithin(session->databaseMark)
                      : std::nullopt;
    if (stored) {
        auto file = node->file;
        auto put = std::dynamic_pointer_cast<PutFileInput>(session->requestBaseData);
        platform::Dispatch::global().async([file, operation, put, stored = *stored] {
            // A refresh that cannot run (its operation refused, its action missing) only traces.
            try {
                refreshCache(file, operation, put, stored);
            } catch (const std::exception& e) {
                FXTRACE(FXTraceLevelError, kNDTraceCategory, "refresh after upload failed! %@", std::string(e.what()));
            }
        });
    }
    if (!db->deleteTransNodeInfo(input->uploadtaskID) && !ownDatabase.refused())
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "deleteTransNodeInfo failed by taskID:%@", input->uploadtaskID);
    if (ownDatabase.refused()) return;
    NDManager::shareInstance()->clearHistoryTransTask();
}

void HttpUploadFileAction::handleAssetAccessFailureWithResultCode(const std::shared_ptr<NDOperationSession>& session,
                                                                  const std::string& resultCode) {
    auto operation = session->currentOperation;
    operation->isSuccess = false;
    operation->resultCode = resultCode;
    notifyUploadResultWithSession(operation, session);
    ndtransfer::traceRequestFailed(*this, resultCode);
    ndtransfer::fail(*this, session, fxActionName<HttpUploadFileAction>(), resultCode);
}
