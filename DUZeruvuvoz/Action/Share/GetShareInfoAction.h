#pragma once
// Reads the details of given shares.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetShareInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetShareInfoAction)
    void handleGetShareInfo(const FXId& reply) { handleReply(reply); }
protected:
    GetShareInfoAction();
};
