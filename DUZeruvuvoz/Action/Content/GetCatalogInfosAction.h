#pragma once
// Reads the catalog information of one catalog, one page at a time.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetCatalogInfosAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetCatalogInfosAction)
protected:
    GetCatalogInfosAction()
        : NDSingleRequestAction({"GetCatalogInfosAction", 39, 33, ndkey::getCatalogInfosInput, "handleGetCatalogInfos:", ResultCode::MinusOneOnFailure, false, Completion::Strict, "ND_COMPONET_KEY_RESPONSE_INFO", true, true}) {}
};
