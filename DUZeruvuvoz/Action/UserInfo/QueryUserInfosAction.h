#pragma once
// Reads the user's profile and disk figures.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class QueryUserInfosAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(QueryUserInfosAction)
protected:
    QueryUserInfosAction()
        : NDSingleRequestAction({"QueryUserInfosAction", 74, 44, ndkey::queryUserInfosIn, "handleQueryUserInfo:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDQueryUserInfosOut, true, true, nullptr, kOperationCanceled, true}) {}
};
