#pragma once
// Lists a public account's publishing records.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetPubAccModRecordAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetPubAccModRecordAction)
protected:
    GetPubAccModRecordAction()
        : NDSingleRequestAction({"GetPubAccModRecordAction", 101, 70, ndkey::getPubAccModRecordInput, "handleGetPubAccModRecord:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};
