#pragma once
// Creates several catalogs, possibly nested, in one request.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class CreatMultiCatalogAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CreatMultiCatalogAction)
protected:
    CreatMultiCatalogAction()
        : NDSingleRequestAction({"CreatMultiCatalogAction", 35, 22, ndkey::creatMultiCatalogInput, "handleCreatMultiCatalog:", ResultCode::AsInReply, false, Completion::Lenient, "CreatMultiCatalogOutput", false, true}) {}
};
