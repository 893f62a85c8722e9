#pragma once
// Asks the feedback service for an upload slot for one file; inside the file
// attachment it then prepares the ranged upload to that slot.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class FeedbackFileUploadAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(FeedbackFileUploadAction)
    void handleFeedbackFileUpload(const FXId& reply) { handleReply(reply); }
protected:
    FeedbackFileUploadAction();
    void afterSuccessfulCallback(const std::shared_ptr<NDOperationSession>& session,
                                 const std::shared_ptr<FXDictionary>& reply) const override;
};
