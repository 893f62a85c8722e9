#pragma once
// Reads one content's description.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetContentInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetContentInfoAction)
protected:
    GetContentInfoAction()
        : NDSingleRequestAction({"GetContentInfoAction", 2, 3, ndkey::getContentInfoInput, "handleGetContentInfo:", ResultCode::AsInReply, false, Completion::Lenient, "GetContentInfoOutput", false, true}) {}
};
