#pragma once
// Reads several catalogs and contents by ID; only an exchange answered "0" ends the step with success.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class MultiGetCatalogFileInfosAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MultiGetCatalogFileInfosAction)
    void handlemultiGetCatalogInfos(const FXId& reply) { handleReply(reply); }
protected:
    MultiGetCatalogFileInfosAction();
};
