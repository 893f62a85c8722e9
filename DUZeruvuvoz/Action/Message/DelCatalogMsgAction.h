#pragma once
// Deletes stored messages and message folders by ID.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class DelCatalogMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelCatalogMsgAction)
protected:
    DelCatalogMsgAction()
        : NDSingleRequestAction({"DelCatalogMsgAction", 17, 13, ndkey::delCatalogMsgInput, "handleDelCatalogMsg:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}
};
