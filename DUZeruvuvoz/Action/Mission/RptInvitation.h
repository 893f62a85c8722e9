#pragma once
// Reports an invitation code.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class RptInvitation : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RptInvitation)
protected:
    RptInvitation()
        : NDSingleRequestAction({"RptInvitation", 112, 81, ndkey::rptInvitationInput, "handleRptInvitation:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, "RptInvitationAction", kOperationCanceled, true}) {}
};
