#pragma once
// Reports operations that count towards the rank.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class ReportRankOprAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ReportRankOprAction)
    void handleReportRankOpr(const FXId& reply) { handleReply(reply); }
protected:
    ReportRankOprAction();
};
