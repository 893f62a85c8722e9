#pragma once
// Lists the user's contents by name suffix, page by page.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetAllContentInfosBySuffixAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAllContentInfosBySuffixAction)
protected:
    GetAllContentInfosBySuffixAction()
        : NDSingleRequestAction({"GetAllContentInfosBySuffixAction", 6, 2, ndkey::getAllContentInfosBySuffixInput, "handleGetAllContentInfosBySuffix:", ResultCode::AsInReply, true, Completion::Lenient, "GetAllContentInfosBySuffixOutput", false, true}) {}
};
