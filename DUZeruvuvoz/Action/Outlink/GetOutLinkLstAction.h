#pragma once
// Reads one page of the user's public links; the callback carries them with
// the total the service reports.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetOutLinkLstAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetOutLinkLstAction)
protected:
    GetOutLinkLstAction()
        : NDSingleRequestAction({"GetOutLinkLstAction", 8, 7, ndkey::getOutLinkLstReq, "handleGetOutLinkLst:", ResultCode::MinusOneOnFailure, false, Completion::Strict, nullptr, true, true}) {}
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
};
