#pragma once
// Moves contents and catalogs into another catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class MoveContentCatalogAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MoveContentCatalogAction)
protected:
    MoveContentCatalogAction()
        : NDSingleRequestAction({"MoveContentCatalogAction", 28, 23, ndkey::moveContentCatalogInput, "handleMoveContentCatalog:", ResultCode::AsInReply, true, Completion::Lenient, "MoveContentCatalogOutput", false, true}) {}
};
