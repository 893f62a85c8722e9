#pragma once
// Reports that the user opened a marketing message.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class RptClickMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RptClickMsgAction)
protected:
    RptClickMsgAction()
        : NDSingleRequestAction({"RptClickMsgAction", 115, 84, ndkey::clickMsgInput, "rptClickMsgCallback:", ResultCode::MinusOneOnFailure, true,
                                 Completion::Strict, nullptr, true, true, nullptr, kOperationCanceled, false}) {}
};
