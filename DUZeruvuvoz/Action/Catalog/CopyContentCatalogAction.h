#pragma once
// Copies contents and catalogs into another catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class CopyContentCatalogAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CopyContentCatalogAction)
protected:
    CopyContentCatalogAction()
        : NDSingleRequestAction({"CopyContentCatalogAction", 30, 27, ndkey::cpyContentCatalogInput, "handleCopyContentCatalog:", ResultCode::AsInReply, true, Completion::Lenient, "CopyContentCatalogOutput", false, true}) {}
};
