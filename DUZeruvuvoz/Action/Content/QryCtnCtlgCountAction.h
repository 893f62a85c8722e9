#pragma once
// Counts the contents and catalogs of a catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class QryCtnCtlgCountAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(QryCtnCtlgCountAction)
protected:
    QryCtnCtlgCountAction()
        : NDSingleRequestAction({"QryCtnCtlgCountAction", 37, 31, ndkey::qryCtnCtlgCountInput, "handleQryCtnCtlgCount:", ResultCode::MinusOneOnFailure, false, Completion::Strict, "ND_COMPONET_KEY_RESPONSE_INFO", true, true}) {}
};
