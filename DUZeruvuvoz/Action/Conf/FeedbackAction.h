#pragma once
// Sends one feedback to the feedback service.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class FeedbackAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(FeedbackAction)
protected:
    FeedbackAction()
        : NDSingleRequestAction({"FeedbackAction", 93, 63, ndkey::feedbackInput, "handleFeedback:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};
