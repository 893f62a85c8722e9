#pragma once
// Fetches the user's whole catalog tree; its callback always holds a GetWholeCatalogOutput.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetWholeCatalogAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetWholeCatalogAction)
    void handleGetWholeCatalog(const FXId& reply) { handleReply(reply); }

protected:
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
    GetWholeCatalogAction();
};
