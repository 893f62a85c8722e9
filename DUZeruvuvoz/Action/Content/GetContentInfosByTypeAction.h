#pragma once
// Lists the user's contents of one content type, page by page.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetContentInfosByTypeAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetContentInfosByTypeAction)
protected:
    GetContentInfosByTypeAction()
        : NDSingleRequestAction({"GetContentInfosByTypeAction", 1, 1, ndkey::getContentInfosByTypeInput, "handleGetContentInfosByType:", ResultCode::AsInReply, true, Completion::Lenient, "GetContentInfosByTypeOutput", false, true}) {}
};
