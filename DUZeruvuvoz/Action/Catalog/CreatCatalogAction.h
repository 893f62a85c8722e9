#pragma once
// Creates one catalog and answers it as a CatalogInfo.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class CreatCatalogAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CreatCatalogAction)
    void handleCreatCatalog(const FXId& reply) { handleReply(reply); }

protected:
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
    CreatCatalogAction();
};
