#pragma once
// Asks the feedback service for an upload slot for one file; inside the file
// attachment it then prepares the ranged upload to that slot.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class FeedbackFileUploadAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(FeedbackFileUploadAction)
protected:
    FeedbackFileUploadAction()
        : NDSingleRequestAction({"FeedbackFileUploadAction", 92, 62, ndkey::feedbackFileUploadInput,
                                 "handleFeedbackFileUpload:", ResultCode::MinusOneOnFailure, false, Completion::Strict,
                                 ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
    void afterSuccessfulCallback(const std::shared_ptr<NDOperationSession>& session,
                                 const std::shared_ptr<FXDictionary>& reply) const override;
};
