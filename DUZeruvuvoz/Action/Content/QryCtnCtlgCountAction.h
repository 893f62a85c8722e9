#pragma once
// Counts the contents and catalogs of a catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class QryCtnCtlgCountAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(QryCtnCtlgCountAction)
    void handleQryCtnCtlgCount(const FXId& reply) { handleReply(reply); }
protected:
    QryCtnCtlgCountAction();
};
