#pragma once
// Creates public links for contents and catalogs; the callback carries the
// created links.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetOutLinksAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetOutLinksAction)
    void handleGetOutLink(const FXId& reply) { handleReply(reply); }
protected:
    GetOutLinksAction();
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
};
