#pragma once
// Reads the thumbnail addresses of contents.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetMutiCtnThbnlURLsAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetMutiCtnThbnlURLsAction)
    void handleGetMutiCtnThbnlURLs(const FXId& reply) { handleReply(reply); }
protected:
    GetMutiCtnThbnlURLsAction();
};
