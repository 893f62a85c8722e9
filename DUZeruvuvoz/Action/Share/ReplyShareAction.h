#pragma once
// Answers invitations; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class ReplyShareAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ReplyShareAction)
protected:
    ReplyShareAction()
        : NDSingleRequestAction({"ReplyShareAction", 80, 50, ndkey::replyShareInput, "handleReplyShare:", ResultCode::MinusOneOnFailure, false, Completion::Strict, nullptr, true, true}) {}
};
