#pragma once
// Hands the service a batch of user-behaviour log entries.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class RecordOprLogExAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RecordOprLogExAction)
    void handleRecordOprLogEx(const FXId& reply) { handleReply(reply); }
protected:
    RecordOprLogExAction();
};
