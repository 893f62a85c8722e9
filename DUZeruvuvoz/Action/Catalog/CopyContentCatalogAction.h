#pragma once
// Copies contents and catalogs into another catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class CopyContentCatalogAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CopyContentCatalogAction)
    void handleCopyContentCatalog(const FXId& reply) { handleReply(reply); }
protected:
    CopyContentCatalogAction();
};
