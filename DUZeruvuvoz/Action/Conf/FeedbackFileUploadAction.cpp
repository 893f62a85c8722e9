#include "DUZeruvuvoz/Action/Conf/FeedbackFileUploadAction.h"

#include "DUZeruvuvoz/Action/Conf/ConfSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/FeedbackFileUploadParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"

FeedbackFileUploadAction::FeedbackFileUploadAction()
    : NDSingleRequestAction(repliesTo<&FeedbackFileUploadAction::handleFeedbackFileUpload>,
                            {92, 62, ndkey::feedbackFileUploadInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil,
                             false}) {}

void FeedbackFileUploadAction::afterSuccessfulCallback(const std::shared_ptr<NDOperationSession>& session,
                                                       const std::shared_ptr<FXDictionary>& reply) const {
    auto output = reply->objectForKeyAs<FeedbackFileUploadOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    auto upload = session->record(ndkey::pcUploadFileInput);
    auto slot = session->record(ndkey::feedbackFileUploadInput);
    if (!output || !upload || !slot) return;
    auto result = output->result ? output->result : std::make_shared<Result>();
    upload->contentType = "name=" + slot->fileName.value_or("");
    // The upload itself follows only web addresses, so a slot of another kind
    // fails there before any byte goes out.
    upload->url = result->url;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "upload url:%@", result->url);
    upload->uploadtaskID = result->taskId;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "upload taskid:%@", result->taskId);
    upload->contentSize = std::to_string(slot->fileSize);
    upload->localFileOffset = 0;
    upload->contentLength = upload->contentSize;
    upload->callbackContext = result->fileId ? FXId(*result->fileId) : FXId{};
}
