#pragma once
// Reads one page of a folder inside a public link.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class GetOutLinkInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetOutLinkInfoAction)
protected:
    GetOutLinkInfoAction()
        : NDSingleRequestAction({"GetOutLinkInfoAction", 9, 8, ndkey::getOutLinkInfoInput, "handleGetOutLinkInfo:", ResultCode::MinusOneOnFailure, false, Completion::Strict, kNDRequestContentIdArray, true, true}) {}
};
