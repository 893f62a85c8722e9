#pragma once
// Reports operations that count towards the rank.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class ReportRankOprAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ReportRankOprAction)
protected:
    ReportRankOprAction()
        : NDSingleRequestAction({"ReportRankOprAction", 98, 67, ndkey::reportRankOprInput, "handleReportRankOpr:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}
};
