#pragma once
// Stores up to 200 messages in one request; the reply names each by its oID.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class AddMultiMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AddMultiMsgAction)
protected:
    AddMultiMsgAction()
        : NDSingleRequestAction({"AddMultiMsgAction", 16, 12, ndkey::addMultiMsgInput, "handleAddMultiMsg:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDRequestContentIdArray, true, true, nullptr, kSessionNil, false}) {}
};
