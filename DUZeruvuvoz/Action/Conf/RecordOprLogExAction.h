#pragma once
// Hands the service a batch of user-behaviour log entries.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class RecordOprLogExAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RecordOprLogExAction)
protected:
    RecordOprLogExAction()
        : NDSingleRequestAction({"RecordOprLogExAction", 91, 61, ndkey::recordOprLogExInput, "handleRecordOprLogEx:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}
};
