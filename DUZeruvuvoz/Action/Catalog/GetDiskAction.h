#pragma once
// Lists one page of a catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetDiskAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetDiskAction)
    void handleGetDisk(const FXId& reply) { handleReply(reply); }
protected:
    GetDiskAction();
};
