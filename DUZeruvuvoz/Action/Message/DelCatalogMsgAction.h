#pragma once
// Deletes stored messages and message folders by ID.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class DelCatalogMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelCatalogMsgAction)
    void handleDelCatalogMsg(const FXId& reply) { handleReply(reply); }
protected:
    DelCatalogMsgAction();
};
