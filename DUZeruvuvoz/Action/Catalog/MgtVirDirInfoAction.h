#pragma once
// Works on catalogs and contents relative to a virtual catalog.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class MgtVirDirInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MgtVirDirInfoAction)
protected:
    MgtVirDirInfoAction()
        : NDSingleRequestAction({"MgtVirDirInfoAction", 32, 29, ndkey::mgtVirDirInfoInput, "handleMgtVirDirInfo:", ResultCode::AsInReply, true, Completion::Lenient, nullptr, false, true}) {}
};
