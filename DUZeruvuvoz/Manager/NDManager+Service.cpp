// The manager's single-request operations on events, shares, user information,
// account services, rank, public accounts and feedback, and the two-step
// feedback upload.
#include <filesystem>

#include "DUZeruvuvoz/Action/AccountActionRegistry.h"
#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "DUZeruvuvoz/Action/LinkActionRegistry.h"
#include "DUZeruvuvoz/Action/Transfer/HttpUploadFileAction.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileOutput.h"
#include "DUZeruvuvoz/Model/CancelShareParam.h"
#include "DUZeruvuvoz/Model/CreateFileLinkParam.h"
#include "DUZeruvuvoz/Model/CrtSubPubAccParam.h"
#include "DUZeruvuvoz/Model/DelLoginRecParam.h"
#include "DUZeruvuvoz/Model/FeedbackFileUploadParam.h"
#include "DUZeruvuvoz/Model/FeedbackParam.h"
#include "DUZeruvuvoz/Model/FeedbackUploadParam.h"
#include "DUZeruvuvoz/Model/GetAppBackupListParam.h"
#include "DUZeruvuvoz/Model/GetAppBackupStatusParam.h"
#include "DUZeruvuvoz/Model/GetEventsParam.h"
#include "DUZeruvuvoz/Model/GetLevelParam.h"
#include "DUZeruvuvoz/Model/GetLoginRecParam.h"
#include "DUZeruvuvoz/Model/GetPubAccModRecordParam.h"
#include "DUZeruvuvoz/Model/GetPubAccParam.h"
#include "DUZeruvuvoz/Model/GetShareInfoParam.h"
#include "DUZeruvuvoz/Model/GetShareListParam.h"
#include "DUZeruvuvoz/Model/GetSvcSettingParam.h"
#include "DUZeruvuvoz/Model/GetUsrRankParam.h"
#include "DUZeruvuvoz/Model/GetUsrTaskParam.h"
#include "DUZeruvuvoz/Model/InviteShareParam.h"
#include "DUZeruvuvoz/Model/LeaveShareParam.h"
#include "DUZeruvuvoz/Model/NewEventParam.h"
#include "DUZeruvuvoz/Model/QueryUserInfosParam.h"
#include "DUZeruvuvoz/Model/RecordOprLogExParam.h"
#include "DUZeruvuvoz/Model/ReplyShareParam.h"
#include "DUZeruvuvoz/Model/ReportRankOprParam.h"
#include "DUZeruvuvoz/Model/SendNotifyEmailParam.h"
#include "DUZeruvuvoz/Model/SendNotifySMSParam.h"
#include "DUZeruvuvoz/Model/SetSvcSettingParam.h"
#include "DUZeruvuvoz/Model/UndoEventParam.h"
#include "DUZeruvuvoz/Model/UpdateAppBackupListParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Action/FXNoCallbackThisTime.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {
using ndtext::given;
}  // namespace

std::uint32_t NDManager::newEventError(const std::shared_ptr<NewEventInput>& input, platform::Error* error) {
    return startOperation<NewEventAction>(ndkey::eventNewInput, input, input && input->req && given(input->req->account), error, fxSelector<&NDManager::newEventError>(),
                          "IllegalInputParam, account in newEventReq is Illegal.");
}

std::uint32_t NDManager::getEventsError(const std::shared_ptr<GetEventsInput>& input, platform::Error* error) {
    return startOperation<GetEventsAction>(ndkey::getEventsInput, input, input && input->getEventsReq && given(input->getEventsReq->account), error, fxSelector<&NDManager::getEventsError>(),
                          "IllegalInputParam, account in getEventsReq is Illegal.");
}

std::uint32_t NDManager::undoEventError(const std::shared_ptr<UndoEventInput>& input, platform::Error* error) {
    return startOperation<UndoEventAction>(ndkey::undoEventInput, input, input && input->undoEventReq && given(input->undoEventReq->account), error, fxSelector<&NDManager::undoEventError>(),
                          "IllegalInputParam, account in undoEventReq is Illegal.");
}

std::uint32_t NDManager::queryUserInfosError(const std::shared_ptr<QueryUserInfosReq>& input, platform::Error* error) {
    auto in = input ? input : std::make_shared<QueryUserInfosReq>();
    return startOperation<QueryUserInfosAction>(ndkey::queryUserInfosIn, in, true, error, fxSelector<&NDManager::queryUserInfosError>());
}

std::uint32_t NDManager::inviteShareError(const std::shared_ptr<InviteShareInput>& input, platform::Error* error) {
    return startOperation<InviteShareAction>(ndkey::inviteShareInput, input, input && input->inviteShareReq && input->inviteShareReq->inviteInfo != nullptr, error, fxSelector<&NDManager::inviteShareError>(),
                          "IllegalInputParam, inviteInfo in inviteShareReq is Illegal.");
}

std::uint32_t NDManager::cancelShareError(const std::shared_ptr<CancelShareInput>& input, platform::Error* error) {
    return startOperation<CancelShareAction>(ndkey::cancelShareInput, input, input && input->cancelShareReq && given(input->cancelShareReq->sharer), error, fxSelector<&NDManager::cancelShareError>(),
                          "IllegalInputParam, sharer in cancelShareReq is Illegal.");
}

std::uint32_t NDManager::getShareListError(const std::shared_ptr<GetShareListInput>& input, platform::Error* error) {
    return startOperation<GetShareListAction>(ndkey::getShareListInput, input, input && input->getShareListReq && given(input->getShareListReq->account), error, fxSelector<&NDManager::getShareListError>(),
                          "IllegalInputParam, account in getShareListReq is Illegal.");
}

std::uint32_t NDManager::getShareInfoError(const std::shared_ptr<GetShareInfoInput>& input, platform::Error* error) {
    return startOperation<GetShareInfoAction>(ndkey::getShareInfoInput, input, input && input->getShareInfoReq && given(input->getShareInfoReq->account), error, fxSelector<&NDManager::getShareInfoError>(),
                          "IllegalInputParam, account in getShareInfoReq is Illegal.");
}

std::uint32_t NDManager::leaveShareError(const std::shared_ptr<LeaveShareInput>& input, platform::Error* error) {
    return startOperation<LeaveShareAction>(ndkey::leaveShareInput, input, input && input->leaveShareReq && given(input->leaveShareReq->account), error, fxSelector<&NDManager::leaveShareError>(),
                          "IllegalInputParam, account in leaveShareReq is Illegal.");
}

std::uint32_t NDManager::replyShareError(const std::shared_ptr<ReplyShareInput>& input, platform::Error* error) {
    return startOperation<ReplyShareAction>(ndkey::replyShareInput, input, input && input->replyShareReq && given(input->replyShareReq->account), error, fxSelector<&NDManager::replyShareError>(),
                          "IllegalInputParam, account in replyShareReq is Illegal.");
}

std::uint32_t NDManager::createFileLinkError(const std::shared_ptr<CreateFileLinkInput>& input, platform::Error* error) {
    return startOperation<CreateFileLinkAction>(ndkey::createFileLinkInput, input, input && input->createFileLinkReq && given(input->createFileLinkReq->account), error, fxSelector<&NDManager::createFileLinkError>(),
                          "IllegalInputParam, account in createFileLinkReq is Illegal.");
}

std::uint32_t NDManager::setSvcSettingError(const std::shared_ptr<SetSvcSettingInput>& input, platform::Error* error) {
    return startOperation<SetSvcSettingAction>(ndkey::setSvcSettingInput, input, input && input->setSvcSettingReq && given(input->setSvcSettingReq->account), error, fxSelector<&NDManager::setSvcSettingError>(),
                          "IllegalInputParam, account in setSvcSettingReq is Illegal.");
}

std::uint32_t NDManager::getSvcSettingError(const std::shared_ptr<GetSvcSettingInput>& input, platform::Error* error) {
    return startOperation<GetSvcSettingAction>(ndkey::getSvcSettingInput, input, input && input->getSvcSettingReq && given(input->getSvcSettingReq->account), error, fxSelector<&NDManager::getSvcSettingError>(),
                          "IllegalInputParam, account in getSvcSettingReq is Illegal.");
}

std::uint32_t NDManager::getLoginRecError(const std::shared_ptr<GetLoginRecInput>& input, platform::Error* error) {
    return startOperation<GetLoginRecAction>(ndkey::getLoginRecInput, input, input && input->getLoginRecReq && given(input->getLoginRecReq->account), error, fxSelector<&NDManager::getLoginRecError>(),
                          "IllegalInputParam, account in getLoginRecReq is Illegal.");
}

std::uint32_t NDManager::delLoginRecError(const std::shared_ptr<DelLoginRecInput>& input, platform::Error* error) {
    return startOperation<DelLoginRecAction>(ndkey::delLoginRecInput, input, input && input->delLoginRecReq && given(input->delLoginRecReq->account), error, fxSelector<&NDManager::delLoginRecError>(),
                          "IllegalInputParam, account in delLoginRecReq is Illegal.");
}

std::uint32_t NDManager::getAppBackupStatusError(const std::shared_ptr<GetAppBackupStatusInput>& input, platform::Error* error) {
    return startOperation<GetAppBackupStatusAction>(ndkey::getAppBackupStatusInput, input, input && input->getAppBackupStatusReq && given(input->getAppBackupStatusReq->account), error, fxSelector<&NDManager::getAppBackupStatusError>(),
                          "IllegalInputParam, account in getAppBackupStatusReq is Illegal.");
}

std::uint32_t NDManager::updateAppBackupListError(const std::shared_ptr<UpdateAppBackupListInput>& input, platform::Error* error) {
    return startOperation<UpdateAppBackupListAction>(ndkey::updateAppBackupListInput, input, input && input->updateAppBackupListReq && given(input->updateAppBackupListReq->account), error, fxSelector<&NDManager::updateAppBackupListError>(),
                          "IllegalInputParam, account in updateAppBackupListReq is Illegal.");
}

std::uint32_t NDManager::getAppBackupListError(const std::shared_ptr<GetAppBackupListInput>& input, platform::Error* error) {
    return startOperation<GetAppBackupListAction>(ndkey::getAppBackupListInput, input, input && input->getAppBackupListReq && given(input->getAppBackupListReq->account), error, fxSelector<&NDManager::getAppBackupListError>(),
                          "IllegalInputParam, account in getAppBackupListReq is Illegal.");
}

std::uint32_t NDManager::sendNotifySMSError(const std::shared_ptr<SendNotifySMSInput>& input, platform::Error* error) {
    return startOperation<SendNotifySMSAction>(ndkey::sendNotifySMSInput, input, input && input->sendNotifySMSReq && given(input->sendNotifySMSReq->account), error, fxSelector<&NDManager::sendNotifySMSError>(),
                          "IllegalInputParam, account in sendNotifySMSReq is Illegal.");
}

std::uint32_t NDManager::sendNotifyEmailError(const std::shared_ptr<SendNotifyEmailInput>& input, platform::Error* error) {
    return startOperation<SendNotifyEmailAction>(ndkey::sendNotifyEmailInput, input, input && input->sendNotifyEmailReq && given(input->sendNotifyEmailReq->account), error, fxSelector<&NDManager::sendNotifyEmailError>(),
                          "IllegalInputParam, account in sendNotifyEmailReq is Illegal.");
}

std::uint32_t NDManager::recordOprLogExError(const std::shared_ptr<RecordOprLogExInput>& input, platform::Error* error) {
    return startOperation<RecordOprLogExAction>(ndkey::recordOprLogExInput, input, input && !input->userBehaviorLog.empty(), error, fxSelector<&NDManager::recordOprLogExError>(),
                          "IllegalInputParam, userBehaviorLog in recordOprLogExInput is empty.");
}

std::uint32_t NDManager::getUsrRankError(const std::shared_ptr<GetUsrRankInput>& input, platform::Error* error) {
    return startOperation<GetUsrRankAction>(ndkey::getUsrRankInput, input, input && given(input->account), error, fxSelector<&NDManager::getUsrRankError>(),
                          "IllegalInputParam, account in getUsrRankInput is empty.");
}

std::uint32_t NDManager::getLevelError(const std::shared_ptr<GetLevelInput>& input, platform::Error* error) {
    auto in = input ? input : std::make_shared<GetLevelInput>();
    return startOperation<GetLevelAction>(ndkey::getLevelInput, in, true, error, fxSelector<&NDManager::getLevelError>());
}

std::uint32_t NDManager::getUsrTaskError(const std::shared_ptr<GetUsrTaskInput>& input, platform::Error* error) {
    return startOperation<GetUsrTaskAction>(ndkey::getUsrTaskInput, input, input && input->getUsrTaskReq && given(input->getUsrTaskReq->account), error, fxSelector<&NDManager::getUsrTaskError>(),
                          "IllegalInputParam, account in getUsrTaskReq is empty.");
}

std::uint32_t NDManager::reportRankOprError(const std::shared_ptr<ReportRankOprInput>& input, platform::Error* error) {
    return startOperation<ReportRankOprAction>(ndkey::reportRankOprInput, input, input && input->reportRankOprReq && given(input->reportRankOprReq->account) && !input->reportRankOprReq->rankOprs.empty(), error, fxSelector<&NDManager::reportRankOprError>(),
                          "IllegalInputParam, account or rankOpr in reportRankOprReq is empty.");
}

std::uint32_t NDManager::getPubAccError(const std::shared_ptr<GetPubAccInput>& input, platform::Error* error) {
    return startOperation<GetPubAccAction>(ndkey::getPubAccInput, input, input && input->getPubAccReq && given(input->getPubAccReq->account), error, fxSelector<&NDManager::getPubAccError>(),
                          "IllegalInputParam, account in getPubAccInput is empty.");
}

std::uint32_t NDManager::crtSubPubAccError(const std::shared_ptr<CrtSubPubAccInput>& input, platform::Error* error) {
    return startOperation<CrtSubPubAccAction>(ndkey::crtSubPubAccInput, input, input && input->crtSubPubAccReq && given(input->crtSubPubAccReq->account) && !input->crtSubPubAccReq->pubaccount.empty(), error, fxSelector<&NDManager::crtSubPubAccError>(),
                          "IllegalInputParam, account or pubaccount in crtSubPubAccInput is empty.");
}

std::uint32_t NDManager::getPubAccModRecordError(const std::shared_ptr<GetPubAccModRecordInput>& input, platform::Error* error) {
    return startOperation<GetPubAccModRecordAction>(ndkey::getPubAccModRecordInput, input, input && input->getPubAccModRecordReq, error, fxSelector<&NDManager::getPubAccModRecordError>(),
                          "IllegalInputParam, getPubAccModRecordReq is empty.");
}

std::uint32_t NDManager::feedbackFileUploadError(const std::shared_ptr<FeedbackFileUploadInput>& input, platform::Error* error) {
    return startOperation<FeedbackFileUploadAction>(ndkey::feedbackFileUploadInput, input, input && given(input->feedbackFileUploadURL), error, fxSelector<&NDManager::feedbackFileUploadError>(),
                          "IllegalInputParam, feedbackFileUploadURL in feedbackFileUploadInput is empty.");
}

std::uint32_t NDManager::feedbackError(const std::shared_ptr<FeedbackInput>& input, platform::Error* error) {
    return startOperation<FeedbackAction>(ndkey::feedbackInput, input, input && given(input->feedbackURL), error, fxSelector<&NDManager::feedbackError>(),
                          "IllegalInputParam, feedbackURL in feedbackInput is empty.");
}

std::uint32_t NDManager::feedbackUploadError(const std::shared_ptr<FeedbackUploadInput>& input, platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*input->localPath, ec)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "LocalFile:%@ NotFound!", input->localPath);
        return refuse(error, "", 8);
    }
    auto size = std::filesystem::file_size(*input->localPath, ec);
    auto announce = std::make_shared<FeedbackFileUploadInput>();
    announce->feedbackFileUploadURL = input->feedbackUploadURL;
    announce->product = std::string("nimbra");
    announce->tokenType = std::string("chatra");
    announce->token = NDUtils::getConfigInfo()->strToken;
    announce->fileName = input->fileName;
    announce->fileSize = ec ? 0 : static_cast<std::int64_t>(size);
    announce->uploadType = std::string("pc");
    auto upload = std::make_shared<PcUploadFileInput>();
    upload->localFilePath = input->localPath;

    auto first = actionOf<FeedbackFileUploadAction>();
    auto second = fxActionOf<HttpUploadFileAction>();
    auto session = std::dynamic_pointer_cast<NDOperationSession>(requestOperationSessionWithActions(
        {FXActionExecutingItem::itemWithAction(first), FXActionExecutingItem::itemWithAction(second)},
        fxSelector<&NDManager::feedbackUploadError>()));
    if (!session) return 0;
    session->requestBaseData = input;
    session->setRecord(ndkey::feedbackFileUploadInput, announce);
    session->setRecord(ndkey::pcUploadFileInput, upload);
    session->setCallbackTarget(input->callbackTarget.lock());
    session->setCallbackSelector(input->callbackSelector);
    addDefaultDoneLogicforActionWithSession(first, session);
    addDefaultDoneLogicforActionWithSession(second, session);
    session->addFinalLogicWithTarget(fxSelector<&NDManager::finalLogic>(), shared_from_this());
    auto reshape = [input](const std::shared_ptr<NDManagerOperation>& operation,
                           const std::shared_ptr<FeedbackUploadOutput>& output) {
        auto dict = FXDictionary::dictionary();
        if (operation) {
            operation->type = 94;
            dict->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
        }
        dict->setObjectForKey(FXWrap(input), ND_COMPONET_KEY_REQUEST_INFO);
        dict->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
        return FXWrap(dict);
    };
    session->addCallbackAdapterForAction(
        [reshape](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
            auto dict = FXDictionaryOf(callback);
            auto operation = dict ? dict->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
            if (operation && operation->resultCode == "0") return FXNoCallbackThisTime::marker();
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "FeedbackFileUploadAction failed! resultCode:%@, resultDesc:%@",
                    operation ? operation->resultCode : std::nullopt, operation ? operation->resultDesc : std::nullopt);
            return reshape(operation, std::make_shared<FeedbackUploadOutput>());
        },
        first);
    session->addCallbackAdapterForAction(
        [reshape, upload](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
            auto dict = FXDictionaryOf(callback);
            auto operation = dict ? dict->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
            auto progress = dict ? dict->objectForKeyAs<PcUploadFileOutput>(ND_COMPONET_KEY_RESPONSE_INFO) : nullptr;
            auto output = std::make_shared<FeedbackUploadOutput>();
            if (progress) {
                output->llCurrentSize = progress->llCurrentSize;
                output->llTotalSize = progress->llTotalSize;
                output->bIsFinish = progress->bIsFinish;
            }
            if (auto fileId = FXCast<std::string>(upload->callbackContext)) output->fileId = *fileId;
            return reshape(operation, output);
        },
        second);
    return runActionsWithSession(session);
}
