#pragma once
// Lists an owner's correspondents with their message counts.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetMsgContactsAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetMsgContactsAction)
    void handleGetMsgContacts(const FXId& reply) { handleReply(reply); }
protected:
    GetMsgContactsAction();
};
