#pragma once
// Deletes catalogs and contents.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class DelCatalogContentAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelCatalogContentAction)
protected:
    DelCatalogContentAction()
        : NDSingleRequestAction({"DelCatalogContentAction", 29, 26, ndkey::delCatalogContentInput, "handleDelCatalogContent:", ResultCode::AsInReply, true, Completion::Lenient, nullptr, false, true}) {}
};
