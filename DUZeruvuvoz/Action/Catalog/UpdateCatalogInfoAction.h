#pragma once
// Renames a catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class UpdateCatalogInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UpdateCatalogInfoAction)
    void handleUpdateCatalogInfo(const FXId& reply) { handleReply(reply); }
protected:
    UpdateCatalogInfoAction();
};
