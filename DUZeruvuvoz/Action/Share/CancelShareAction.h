#pragma once
// Ends a share; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class CancelShareAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CancelShareAction)
    void handleCancelShare(const FXId& reply) { handleReply(reply); }
protected:
    CancelShareAction();
};
