#pragma once
// Reads the user's profile and disk figures.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class QueryUserInfosAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(QueryUserInfosAction)
    void handleQueryUserInfo(const FXId& reply) { handleReply(reply); }
protected:
    QueryUserInfosAction();
};
