#pragma once
// Answers invitations; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class ReplyShareAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ReplyShareAction)
    void handleReplyShare(const FXId& reply) { handleReply(reply); }
protected:
    ReplyShareAction();
};
