#pragma once
// Has the service mail a link notice to addresses.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SendNotifyEmailAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SendNotifyEmailAction)
protected:
    SendNotifyEmailAction()
        : NDSingleRequestAction({"SendNotifyEmailAction", 90, 60, ndkey::sendNotifyEmailInput, "handleSendNotifyEmail:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}
};
