#pragma once
// Reads the thumbnail addresses of contents.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetMutiCtnThbnlURLsAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetMutiCtnThbnlURLsAction)
protected:
    GetMutiCtnThbnlURLsAction()
        : NDSingleRequestAction({"GetMutiCtnThbnlURLsAction", 4, 5, ndkey::getMultiCtnThbnlURLsInput, "handleGetMutiCtnThbnlURLs:", ResultCode::AsInReply, false, Completion::Lenient, "GetMultiCtnThbnlURLsOutput", false, true}) {}
};
