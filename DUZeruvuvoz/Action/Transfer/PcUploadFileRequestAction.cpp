#include "DUZeruvuvoz/Action/Transfer/PcUploadFileRequestAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Action/Transfer/TransferSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Dispatch.h"

namespace {
constexpr std::int32_t kPcUploadRequestType = 55;
}

PcUploadFileRequestAction::PcUploadFileRequestAction() {
    expose<&PcUploadFileRequestAction::handlePcUploadFile>();
    expose<&PcUploadFileRequestAction::sendAfterDigest>();
    expose<&PcUploadFileRequestAction::reportAssetFailure>();
}

void PcUploadFileRequestAction::sendAfterDigest(const FXId& sessionObject, const FXId&) {
    auto session = FXCast<NDOperationSession>(sessionObject);
    if (session && !session->isCanceled()) startPcUploadFileRequestWithSessionOperation(session, session->currentOperation);
}

void PcUploadFileRequestAction::reportAssetFailure(const FXId& session, const FXId& code) {
    if (auto failure = ndtransfer::assetFailureOf(session, code))
        handleAssetAccessFailureWithResultCode(failure->session, failure->resultCode);
}

void PcUploadFileRequestAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = NDManagerOperation::operationWithTypeAndSequence(kPcUploadRequestType, session->mainOpSequence());
    session->currentOperation = operation;
    const auto sequence = session->mainOpSequence();
    auto put = std::dynamic_pointer_cast<PutFileInput>(session->requestBaseData);
    auto request = session->record(ndkey::pcUploadFileRequestInput);
    auto self = std::static_pointer_cast<PcUploadFileRequestAction>(shared_from_this());
    if (!put) {
        // A complete request from the caller: sent as it is.
        if (!session->isCanceled()) startPcUploadFileRequestWithSessionOperation(session, operation);
        return;
    }
    if (!ndtransfer::isAssetPath(put->localPath)) {
        auto path = put->localPath.value_or("");
        platform::Dispatch::global().async([self, session, request, path, sequence] {
            if (request && !request->uploadContentList.empty() && request->uploadContentList.front()) {
                request->uploadContentList.front()->digest =
                    NDUtils::getFileMD5HashWithPathForSessionWithPcUploadFileRequestCallbackInfo(
                        path, session, self->dicWithPcUploadFileRequestCallbackInfoForSession(session));
            }
            if (!session->isCanceled()) ndtransfer::continueStep(*self, sequence, fxSelector<&PcUploadFileRequestAction::sendAfterDigest>(), FXId{});
        });
        return;
    }
    auto path = *put->localPath;
    platform::ALAssetsLibrary library;
    library.assetForURLResultBlockFailureBlock(
        path,
        [self, session, request, sequence](std::shared_ptr<platform::ALAsset> asset) {
            if (!asset) return ndtransfer::continueStep(*self, sequence, fxSelector<&PcUploadFileRequestAction::reportAssetFailure>(), FXId(std::string("8")));
            auto representation = asset->defaultRepresentation();
            if (request) {
                request->totalSize = representation->size();
                if (!request->uploadContentList.empty() && request->uploadContentList.front()) {
                    auto& first = request->uploadContentList.front();
                    first->contentSize = request->totalSize;
                    first->digest = NDUtils::getFileMD5WithRepresentationForSessionWithPcUploadFileRequestCallbackInfo(
                        representation, session, self->dicWithPcUploadFileRequestCallbackInfoForSession(session));
                }
            }
            if (!session->isCanceled()) ndtransfer::continueStep(*self, sequence, fxSelector<&PcUploadFileRequestAction::sendAfterDigest>(), FXId{});
        },
        [self, path, sequence](const platform::Error& error) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory,
                    "get data:%@ from ALAssetsLibrary failed! errorCode:%d, description:%@", path, error.code,
                    error.message);
            ndtransfer::continueStep(*self, sequence, fxSelector<&PcUploadFileRequestAction::reportAssetFailure>(), FXId(std::string("9438")));
        });
}

std::shared_ptr<FXDictionary> PcUploadFileRequestAction::dicWithPcUploadFileRequestCallbackInfoForSession(
    const std::shared_ptr<NDOperationSession>& session) {
    auto operation = NDManagerOperation::operationWithTypeAndSequence(kPcUploadRequestType, session->mainOpSequence());
    operation->isSuccess = true;
    operation->resultCode.emplace(1, '0');
    auto dict = FXDictionary::dictionary();
    dict->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    dict->setObjectForKey(session->recordObject(ndkey::pcUploadFileRequestInput), ND_COMPONET_KEY_REQUEST_INFO);
    dict->setObjectForKey(FXWrap(std::make_shared<PcUploadFileRequestOutput>()), ND_COMPONET_KEY_RESPONSE_INFO);
    return dict;
}

void PcUploadFileRequestAction::startPcUploadFileRequestWithSessionOperation(
    const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<NDManagerOperation>& operation) {
    auto sequence = NDServiceIFAccessor::defaultAccessor()->pcUploadFileRequestWithTargetWithActionWithObject(
        session->recordObject(ndkey::pcUploadFileRequestInput), shared_from_this(), fxSelector<&PcUploadFileRequestAction::handlePcUploadFile>(), FXWrap(operation));
    session->currentAccessorSequence = sequence;
    session->currentOperation = operation;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "PcUploadFileAction start, session.mainOpSequnce=%d, accessor.sequence=%d",
            session->mainOpSequence(), sequence);
}

void PcUploadFileRequestAction::handlePcUploadFile(const FXId& replyObject) {
    auto held = ndtransfer::useSession(*this, replyObject);
    auto session = held.session;
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    auto operation = held.operation;
    bool transported = ndtransfer::replySucceeded(reply);
    auto code = ndtransfer::serviceResultCode(reply);
    operation->isSuccess = transported;
    operation->resultCode = code;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "%@ callBack resultCode:%@", ndtransfer::className(*this), code);

    auto request = session->record(ndkey::pcUploadFileRequestInput);
    std::int64_t total = request ? request->totalSize : 0;
    auto output = reply->objectForKeyAs<PcUploadFileRequestOutput>(kNDPcUploadFileRequestOut);
    if (output) {
        output->llDigestCurrentSize = total;
        session->setRecord(ndkey::pcUploadFileRequestOutput, output);
    } else {
        output = std::make_shared<PcUploadFileRequestOutput>();
        output->llDigestCurrentSize = total;
    }
    ndtransfer::performCallback(session, operation, FXWrap(request), FXWrap(output));

    if (transported && code == "0") {
        if (auto result = output->uploadResult) {
            std::string contentID, contentName;
            if (result->newcontentIDList.empty() || !result->newcontentIDList.front()) {
                FXTRACE(FXTraceLevelError, kNDTraceCategory, "newcontentIDList is empty in uploadResult!");
            } else {
                contentID = result->newcontentIDList.front()->contentID.value_or("");
                contentName = result->newcontentIDList.front()->contentName.value_or("");
            }
            if (auto upload = session->record(ndkey::pcUploadFileInput)) {
                // The name goes into a header value: no line breaks may pass.
                std::string safeName;
                for (char c : contentName)
                    if (c != '\r' && c != '\n') safeName += c;
                upload->contentType = "name=" + safeName;
                upload->url = result->redirectionUrl;
                FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "upload url:%@", result->redirectionUrl);
                upload->uploadtaskID = result->uploadTaskID;
                FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "upload taskid:%@", result->uploadTaskID);
                upload->contentSize = std::to_string(total);
                upload->localFileOffset = 0;
                upload->contentLength = upload->contentSize;
            }
            saveTransRecordInfoWithUrlContentIDContentNameFileSizeTaskID(session, result->redirectionUrl, contentID,
                                                                          contentName, total, result->uploadTaskID);
        }
        ndtransfer::succeed(*this, session);
    } else {
        ndtransfer::traceRequestFailed(*this, code);
        ndtransfer::fail(*this, session, "PcUploadFile", code);
    }
    ndtransfer::endUsing(*this, session);
}

void PcUploadFileRequestAction::handleAssetAccessFailureWithResultCode(const std::shared_ptr<NDOperationSession>& session,
                                                                       const std::string& resultCode) {
    auto operation = NDManagerOperation::operationWithTypeAndSequence(kPcUploadRequestType, session->mainOpSequence());
    operation->isSuccess = true;
    operation->resultCode = resultCode;
    ndtransfer::performCallback(session, operation, session->recordObject(ndkey::pcUploadFileRequestInput), FXId{});
    ndtransfer::fail(*this, session, "PcUploadFile", resultCode);
}

void PcUploadFileRequestAction::saveTransRecordInfoWithUrlContentIDContentNameFileSizeTaskID(
    const std::shared_ptr<NDOperationSession>& session, const std::optional<std::string>& url,
    const std::string& contentID, const std::string& contentName, std::int64_t fileSize,
    const std::optional<std::string>& taskID) {
    // The record of an upload whose user has signed out meanwhile belongs to
    // that user's database, closed now; the upload goes on without it. The
    // hold checks that with each statement of the save, in its transaction.
    NDDatabaseManager::TenureHold ownDatabase(session->databaseMark);
    if (!NDDatabaseManager::shareInstance()->isCurrentMark(session->databaseMark)) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the database was closed since the upload began, its record is not kept");
        return;
    }
    auto put = std::dynamic_pointer_cast<PutFileInput>(session->requestBaseData);
    if (!put) return;
    auto request = session->record(ndkey::pcUploadFileRequestInput);
    auto node = std::make_shared<TransNode>();
    node->url = url;
    node->localPath = put->localPath;
    node->type = 0;
    node->taskID = taskID;
    auto file = std::make_shared<FileNode>();
    file->name = contentName;
    file->size = fileSize;
    file->fileNodeID = contentID;
    file->parentID = request ? request->parentCatalogID : std::nullopt;
    file->remotePath = put->remotePathOrID;
    file->localPath = put->localPath;
    file->path = request ? request->path : std::nullopt;
    if (request && !request->uploadContentList.empty() && request->uploadContentList.front())
        file->digest = request->uploadContentList.front()->digest;
    file->createTime = ndtransfer::nowText();
    node->file = file;
    if (!NDDatabaseManager::shareInstance()->saveTransNodeInfo(node) && !ownDatabase.refused())
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "saveTransNodeInfo failed! transNode:%@", node->description());
}
