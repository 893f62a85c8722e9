#pragma once
// Reads several catalogs and contents by ID; only an exchange answered "0" ends the step with success.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class MultiGetCatalogFileInfosAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MultiGetCatalogFileInfosAction)
protected:
    MultiGetCatalogFileInfosAction()
        : NDSingleRequestAction({"MultiGetCatalogFileInfosAction", 33, 24, ndkey::multiGetCatalogInfosInput, "handlemultiGetCatalogInfos:", ResultCode::MinusOneOnFailure, false, Completion::Strict, "MultiGetCatalogInfosOutput", false, true}) {}
};
