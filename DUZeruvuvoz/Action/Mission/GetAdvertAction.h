#pragma once
// Fetches the adverts of one position.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetAdvertAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAdvertAction)
    void getAdvertCallback(const FXId& reply) { handleReply(reply); }
protected:
    GetAdvertAction();
};
