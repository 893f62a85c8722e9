#pragma once
// Stores one message in the cloud message store.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class AddMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AddMsgAction)
protected:
    AddMsgAction()
        : NDSingleRequestAction({"AddMsgAction", 15, 11, ndkey::addMsgInput, "handleAddMsg:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDRequestContentIdArray, true, true, nullptr, kSessionNil, false}) {}
};
