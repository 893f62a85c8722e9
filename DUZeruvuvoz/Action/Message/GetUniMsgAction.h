#pragma once
// Lists one page of the stored messages with their folders.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class GetUniMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetUniMsgAction)
protected:
    GetUniMsgAction()
        : NDSingleRequestAction({"GetUniMsgAction", 18, 14, ndkey::getUniMsgInput, "handleGetUniMsg:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDRequestContentIdArray, true, true, nullptr, kSessionNil, false}) {}
};
