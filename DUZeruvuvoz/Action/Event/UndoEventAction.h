#pragma once
// Undoes a timeline event.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class UndoEventAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UndoEventAction)
protected:
    UndoEventAction()
        : NDSingleRequestAction({"UndoEventAction", 73, 43, ndkey::undoEventInput, "handleUndoEvent:", ResultCode::MinusOneOnFailure, false, Completion::Strict, nullptr, true, true}) {}
};
