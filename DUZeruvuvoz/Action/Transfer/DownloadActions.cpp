#include "DUZeruvuvoz/Action/Transfer/DownloadActions.h"


#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Action/Transfer/TransferSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DownloadRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcDownloadFile.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include <filesystem>

namespace {
constexpr std::int32_t kDownloadRequestType = 59;
constexpr std::int32_t kDownloadType = 60;

bool localFileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}
}  // namespace

// ============================================================ the address of a content

DownloadRequestAction::DownloadRequestAction()
    : NDTransferRequestAction(repliesTo<&DownloadRequestAction::handleDownloadRequest>,
                              {kDownloadRequestType, &NDServiceIFAccessor::downloadRequestWithTargetWithActionWithObject,
                               ndkey::downLoadRequestInput, "DownloadRequest", ResultCode::ServiceOrStatus, true}) {}

FXId DownloadRequestAction::outputOf(const std::shared_ptr<FXDictionary>& reply) {
    return FXWrap(reply->objectForKeyAs<DownloadRequestOutput>(kNDDownLoadRequestOut));
}

void DownloadRequestAction::afterSuccess(const std::shared_ptr<NDOperationSession>& session, const FXId& outputObject) {
    auto output = FXCast<DownloadRequestOutput>(outputObject);
    if (auto download = session->record(ndkey::pcDownloadFileInput)) {
        download->url = output ? output->downloadURL : std::nullopt;
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "download url:%@", download->url);
    }
}

// ============================================================ the HTTP download

HttpDownloadFileAction::HttpDownloadFileAction() {
    expose<&HttpDownloadFileAction::requestDoneWithResult>();
    expose<&HttpDownloadFileAction::requestReceived>();
}

void HttpDownloadFileAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = NDManagerOperation::operationWithTypeAndSequence(kDownloadType, session->mainOpSequence());
    session->currentOperation = operation;
    auto input = session->record(ndkey::pcDownloadFileInput);
    bool compress = NDUtils::getConfigInfo()->orlenta_GZip_Download;
    if (session->isCanceled()) return;
    if (!input || !ndtransfer::isHttpUrl(input->url) || ndtransfer::isEmpty(input->localFilePath)) {
        // No address, or one that is not a web address: a failure, not a transfer.
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "download url invalid! url:%@", input ? input->url : std::nullopt);
        operation->isSuccess = false;
        operation->resultCode = "-1";
        auto output = std::make_shared<PcDownloadFileOutput>();
        output->bIsFinish = true;
        ndtransfer::performCallback(session, operation, FXWrap(input), FXWrap(output));
        ndtransfer::traceRequestFailed(*this, "-1");
        return ndtransfer::fail(*this, session, fxActionName<HttpDownloadFileAction>(), "-1");
    }
    auto request = FXHttpAccessorDownloadRequest::request();
    request->setUrl(*input->url);
    request->header().clear();
    request->setDestinationFilePath(*input->localFilePath);
    request->setNeedResumeFromBreak(input->localFileOffset != 0);
    request->setIsAllowCompressResponse(compress);
    request->setServiceCallbackTarget(shared_from_this());
    request->setServiceCallbackSelector(fxSelector<&HttpDownloadFileAction::requestDoneWithResult>());
    request->setServiceProgressSelector(fxSelector<&HttpDownloadFileAction::requestReceived>());
    request->setServiceCallbackObject(FXWrap(operation));
    session->currentAccessorSequence = NDServiceIFAccessor::defaultAccessor()->sendRequest(request);
}

void HttpDownloadFileAction::requestReceived(const FXId& progressObject) {
    auto held = ndtransfer::useSession(*this, progressObject);
    auto session = held.session;
    if (!session) return;
    auto progress = FXDictionaryOf(progressObject);
    auto input = session->record(ndkey::pcDownloadFileInput);
    if (session->llTotalSize == 0 && input) {
        auto temp = input->localFilePath.value_or("") + ".temp";
        if (localFileExists(temp)) FXUtils::addSkipBackupAttributeToItemAtPath(temp);
    }
    auto current = progress->objectForKeyAs<std::uint64_t>(kFXHttpRespUdCPgs);
    auto total = progress->objectForKeyAs<std::uint64_t>(kFXHttpRespUdTPgs);
    session->llCurrntSize = static_cast<std::int64_t>(current ? *current : 0);
    session->llTotalSize = static_cast<std::int64_t>(total ? *total : 0);
    double ratio = session->llTotalSize < 1 ? 0.0
                                             : static_cast<double>(session->llCurrntSize) / static_cast<double>(session->llTotalSize);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "download progress, current:%lld, total:%lld, ratio:%f",
            session->llCurrntSize, session->llTotalSize, ratio);
    held.operation->isSuccess = true;
    held.operation->resultCode.emplace(1, '0');
    auto output = std::make_shared<PcDownloadFileOutput>();
    output->llCurrentSize = session->llCurrntSize;
    output->llTotalSize = session->llTotalSize;
    ndtransfer::performCallback(session, held.operation, FXWrap(input), FXWrap(output));
    ndtransfer::endUsing(*this, session);
}

void HttpDownloadFileAction::requestDoneWithResult(const FXId& replyObject) {
    auto held = ndtransfer::useSession(*this, replyObject);
    auto session = held.session;
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    bool transported = ndtransfer::replySucceeded(reply);
    auto code = ndtransfer::httpResultCode(reply);
    held.operation->isSuccess = transported;
    held.operation->resultCode = code;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "download done callBack, isSuccess:%d, errorCode:%d, resultCode:%@",
            transported, ndtransfer::replyStatus(reply), code);
    auto input = session->record(ndkey::pcDownloadFileInput);
    auto output = std::make_shared<PcDownloadFileOutput>();
    output->llCurrentSize = session->llCurrntSize;
    output->llTotalSize = session->llTotalSize;
    output->bIsFinish = true;
    ndtransfer::performCallback(session, held.operation, FXWrap(input), FXWrap(output));
    if (transported && code == "0") {
        auto path = input ? input->localFilePath.value_or("") : std::string();
        if (localFileExists(path)) FXUtils::addSkipBackupAttributeToItemAtPath(path);
        ndtransfer::succeed(*this, session);
    } else {
        ndtransfer::traceRequestFailed(*this, code);
        ndtransfer::fail(*this, session, fxActionName<HttpDownloadFileAction>(), code);
    }
    ndtransfer::endUsing(*this, session);
}
