#pragma once
// Reads one stored message with its receipt reports.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class GetUniMsgByIDAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetUniMsgByIDAction)
protected:
    GetUniMsgByIDAction()
        : NDSingleRequestAction({"GetUniMsgByIDAction", 19, 15, ndkey::getUniMsgByIDInput, "handleGetUniMsgByID:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDRequestContentIdArray, true, true, nullptr, kSessionNil, false}) {}
};
