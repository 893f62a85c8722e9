#pragma once
// Lists a public account's publishing records.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetPubAccModRecordAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetPubAccModRecordAction)
    void handleGetPubAccModRecord(const FXId& reply) { handleReply(reply); }
protected:
    GetPubAccModRecordAction();
};
