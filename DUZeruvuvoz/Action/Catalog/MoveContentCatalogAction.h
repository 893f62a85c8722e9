#pragma once
// Moves contents and catalogs into another catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class MoveContentCatalogAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MoveContentCatalogAction)
    void handleMoveContentCatalog(const FXId& reply) { handleReply(reply); }
protected:
    MoveContentCatalogAction();
};
