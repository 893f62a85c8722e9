#include <filesystem>

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Transfer/DelUploadTaskAction.h"
#include "DUZeruvuvoz/Action/Transfer/SyncUploadTaskInfoAction.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Action/Transfer/TransferSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DelUploadTaskParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/SyncUploadTaskInfoParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/device/photos/ALAssetsLibrary.h"

namespace {
constexpr std::int32_t kSyncType = 57;
constexpr std::int32_t kDeleteType = 58;
}  // namespace

// ============================================================ the task query

SyncUploadTaskInfoAction::SyncUploadTaskInfoAction() {
    expose<&SyncUploadTaskInfoAction::handleSyncUploadTaskInfo>();
    expose<&SyncUploadTaskInfoAction::sendWithAssetSize>();
    expose<&SyncUploadTaskInfoAction::reportAssetFailure>();
}

void SyncUploadTaskInfoAction::sendWithAssetSize(const FXId& sessionObject, const FXId& sizeObject) {
    auto session = FXCast<NDOperationSession>(sessionObject);
    auto size = FXCast<std::int64_t>(sizeObject);
    auto upload = session ? session->record(ndkey::pcUploadFileInput) : nullptr;
    if (!upload || !size) return;
    upload->contentSize = std::to_string(*size);
    send(session);
}

void SyncUploadTaskInfoAction::reportAssetFailure(const FXId& session, const FXId& code) {
    if (auto failure = ndtransfer::assetFailureOf(session, code))
        handleAssetAccessFailureWithResultCode(failure->session, failure->resultCode);
}

void SyncUploadTaskInfoAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(kSyncType, session->mainOpSequence());
    auto upload = session->record(ndkey::pcUploadFileInput);
    if (!upload) return send(session);
    if (!ndtransfer::isAssetPath(upload->localFilePath)) {
        std::error_code ec;
        auto size = std::filesystem::file_size(upload->localFilePath.value_or(""), ec);
        upload->contentSize = std::to_string(ec ? 0 : static_cast<std::int64_t>(size));
        return send(session);
    }
    auto path = *upload->localFilePath;
    auto self = std::static_pointer_cast<SyncUploadTaskInfoAction>(shared_from_this());
    const auto sequence = session->mainOpSequence();
    platform::ALAssetsLibrary library;
    library.assetForURLResultBlockFailureBlock(
        path,
        [self, sequence](std::shared_ptr<platform::ALAsset> asset) {
            if (!asset) return ndtransfer::continueStep(*self, sequence, fxSelector<&SyncUploadTaskInfoAction::reportAssetFailure>(), FXId(std::string("8")));
            ndtransfer::continueStep(*self, sequence, fxSelector<&SyncUploadTaskInfoAction::sendWithAssetSize>(),
                                     FXId(std::int64_t(asset->defaultRepresentation()->size())));
        },
        [self, path, sequence](const platform::Error& error) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory,
                    "get data:%@ from ALAssetsLibrary failed! errorCode:%d, description:%@", path, error.code,
                    error.message);
            ndtransfer::continueStep(*self, sequence, fxSelector<&SyncUploadTaskInfoAction::reportAssetFailure>(), FXId(std::string("9438")));
        });
}

void SyncUploadTaskInfoAction::send(const std::shared_ptr<NDOperationSession>& session) {
    if (session->isCanceled()) return;
    auto input = session->record(ndkey::syncUploadTaskInfoInput);
    if (auto put = std::dynamic_pointer_cast<PutFileInput>(session->requestBaseData); put && input)
        for (const auto& [name, value] : put->requestHeader) input->requestHeader[name] = value;
    auto operation = session->currentOperation;
    auto sequence = NDServiceIFAccessor::defaultAccessor()->syncUploadTaskInfoWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&SyncUploadTaskInfoAction::handleSyncUploadTaskInfo>(), FXWrap(operation));
    session->currentAccessorSequence = sequence;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory,
            "SyncUploadTaskInfoAction start, session.mainOpSequnce=%d, accessor.sequence=%d", session->mainOpSequence(),
            sequence);
}

void SyncUploadTaskInfoAction::handleSyncUploadTaskInfo(const FXId& replyObject) {
    auto held = ndtransfer::useSession(*this, replyObject);
    auto session = held.session;
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    bool transported = ndtransfer::replySucceeded(reply);
    auto code = ndtransfer::serviceResultCode(reply);
    held.operation->isSuccess = transported;
    held.operation->resultCode = code;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "%@ callBack resultCode:%@", ndtransfer::className(*this), code);
    auto output = reply->objectForKeyAs<SyncUploadTaskInfoOutput>(kNDSyncUploadTaskInfoOut);
    ndtransfer::performCallback(session, held.operation, session->recordObject(ndkey::syncUploadTaskInfoInput), FXWrap(output));
    if (transported && code == "0") {
        if (output && !output->UploadInfos.empty() && output->UploadInfos.front()) {
            auto task = output->UploadInfos.front();
            std::string name, contentID;
            std::int64_t received = 0;
            if (task->fileUploadInfos.empty() || !task->fileUploadInfos.front()) {
                FXTRACE(FXTraceLevelError, kNDTraceCategory, "fileUploadInfos is empty in uploadTaskInfo!");
            } else {
                const auto& info = task->fileUploadInfos.front();
                name = info->fName.value_or("");
                received = ndtransfer::longLongValue(info->pgs);
                contentID = info->contentID.value_or("");
            }
            if (auto upload = session->record(ndkey::pcUploadFileInput)) {
                upload->url = task->uploadURL;
                FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "upload url:%@", task->uploadURL);
                upload->uploadtaskID = task->taskID;
                FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "upload taskid:%@", task->taskID);
                std::string safeName;
                for (char c : name)
                    if (c != '\r' && c != '\n') safeName += c;
                upload->contentType = "name=" + safeName;
                upload->localFileOffset = received;
                upload->contentLength = std::to_string(ndtransfer::longLongValue(upload->contentSize) - received);
                FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "upload task, beginPos:%lld, fileSize:%lld", received,
                        ndtransfer::longLongValue(upload->contentSize));
            }
            auto db = NDDatabaseManager::shareInstance();
            // The resumed upload's record is refreshed in its user's database only.
            NDDatabaseManager::TenureHold ownDatabase(session->databaseMark);
            auto node = std::make_shared<TransNode>();
            if (db->getTransNodeInfoToTransNode(task->taskID, node) && node->file) {
                node->url = task->uploadURL;
                if (!name.empty()) node->file->name = name;
                node->file->fileNodeID = contentID;
                node->file->createTime = ndtransfer::nowText();
                if (!db->saveTransNodeInfo(node))
                    FXTRACE(FXTraceLevelError, kNDTraceCategory, "saveTransNodeInfo failed! transNode:%@", node->description());
            }
        }
        ndtransfer::succeed(*this, session);
    } else {
        ndtransfer::traceRequestFailed(*this, code);
        ndtransfer::fail(*this, session, "SyncUploadTaskInfo", code);
    }
    ndtransfer::endUsing(*this, session);
}

void SyncUploadTaskInfoAction::handleAssetAccessFailureWithResultCode(const std::shared_ptr<NDOperationSession>& session,
                                                                      const std::string& resultCode) {
    auto operation = NDManagerOperation::operationWithTypeAndSequence(kSyncType, session->mainOpSequence());
    operation->isSuccess = true;
    operation->resultCode = resultCode;
    ndtransfer::performCallback(session, operation, session->recordObject(ndkey::syncUploadTaskInfoInput), FXId{});
    ndtransfer::fail(*this, session, "SyncUploadTaskInfo", resultCode);
}

// ============================================================ the task deletion

DelUploadTaskAction::DelUploadTaskAction()
    : NDTransferRequestAction(repliesTo<&DelUploadTaskAction::handleDelUploadTask>,
                              {kDeleteType, &NDServiceIFAccessor::delUploadTaskWithTargetWithActionWithObject,
                               ndkey::delUploadtaskInput, "DelUploadTask"}) {}

FXId DelUploadTaskAction::outputOf(const std::shared_ptr<FXDictionary>& reply) {
    return reply->objectForKey(kNDDelUploadtaskOut);
}

namespace {
std::optional<std::string> uploadTaskIDOf(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::delUploadtaskInput);
    return input ? input->uploadTaskID : std::nullopt;
}
}  // namespace

void DelUploadTaskAction::afterSuccess(const std::shared_ptr<NDOperationSession>& session, const FXId&) {
    auto taskID = uploadTaskIDOf(session);
    if (!NDDatabaseManager::shareInstance()->deleteTransNodeInfo(taskID))
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "deleteTransNodeInfo failed! taskID:%@", taskID);
}

void DelUploadTaskAction::afterFailure(const std::shared_ptr<NDOperationSession>& session) {
    auto taskID = uploadTaskIDOf(session);
    if (!NDDatabaseManager::shareInstance()->updateTransferStateWithState(taskID, 10000))
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "updateTransferState failed! taskID:%@, state:%d", taskID, 10000);
}
