#pragma once
// Lists one page of a catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetDiskAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetDiskAction)
protected:
    GetDiskAction()
        : NDSingleRequestAction({"GetDiskAction", 26, 20, ndkey::getDiskInput, "handleGetDisk:", ResultCode::MinusOneOnFailure, false, Completion::Lenient, "GetDiskOutput", false, true}) {}
};
