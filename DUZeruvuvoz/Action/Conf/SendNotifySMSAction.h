#pragma once
// Has the service text a link notice to phone numbers.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SendNotifySMSAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SendNotifySMSAction)
protected:
    SendNotifySMSAction()
        : NDSingleRequestAction({"SendNotifySMSAction", 89, 59, ndkey::sendNotifySMSInput, "handleSendNotifySMS:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}
};
