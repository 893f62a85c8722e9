#pragma once
// Lists an owner's correspondents with their message counts.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetMsgContactsAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetMsgContactsAction)
protected:
    GetMsgContactsAction()
        : NDSingleRequestAction({"GetMsgContactsAction", 20, 16, ndkey::getMsgContactsInput, "handleGetMsgContacts:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};
