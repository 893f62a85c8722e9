#pragma once
// Works on catalogs and contents relative to a virtual catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class MgtVirDirInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MgtVirDirInfoAction)
    void handleMgtVirDirInfo(const FXId& reply) { handleReply(reply); }
protected:
    MgtVirDirInfoAction();
};
