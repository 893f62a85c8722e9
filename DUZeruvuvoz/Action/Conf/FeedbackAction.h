#pragma once
// Sends one feedback to the feedback service.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class FeedbackAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(FeedbackAction)
    void handleFeedback(const FXId& reply) { handleReply(reply); }
protected:
    FeedbackAction();
};
