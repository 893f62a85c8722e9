#pragma once
// Renames a catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class UpdateCatalogInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UpdateCatalogInfoAction)
protected:
    UpdateCatalogInfoAction()
        : NDSingleRequestAction({"UpdateCatalogInfoAction", 31, 28, ndkey::updateCatalogInfoInput, "handleUpdateCatalogInfo:", ResultCode::MinusOneOnFailure, false, Completion::Lenient, "UpdateCatalogInfoOutput", false, true}) {}
};
