#pragma once
// Reads the catalog information of one catalog, one page at a time.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetCatalogInfosAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetCatalogInfosAction)
    void handleGetCatalogInfos(const FXId& reply) { handleReply(reply); }
protected:
    GetCatalogInfosAction();
};
