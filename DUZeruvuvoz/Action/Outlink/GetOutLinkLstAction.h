#pragma once
// Reads one page of the user's public links; the callback carries them with
// the total the service reports.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetOutLinkLstAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetOutLinkLstAction)
    void handleGetOutLinkLst(const FXId& reply) { handleReply(reply); }
protected:
    GetOutLinkLstAction();
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
};
