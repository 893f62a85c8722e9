#pragma once
// Deletes catalogs and contents.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class DelCatalogContentAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelCatalogContentAction)
    void handleDelCatalogContent(const FXId& reply) { handleReply(reply); }
protected:
    DelCatalogContentAction();
};
