#pragma once
// Creates several catalogs, possibly nested, in one request.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class CreatMultiCatalogAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CreatMultiCatalogAction)
    void handleCreatMultiCatalog(const FXId& reply) { handleReply(reply); }
protected:
    CreatMultiCatalogAction();
};
