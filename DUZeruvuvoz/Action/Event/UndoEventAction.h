#pragma once
// Undoes a timeline event.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class UndoEventAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UndoEventAction)
    void handleUndoEvent(const FXId& reply) { handleReply(reply); }
protected:
    UndoEventAction();
};
