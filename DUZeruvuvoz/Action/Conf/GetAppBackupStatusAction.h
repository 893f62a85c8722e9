#pragma once
// Asks which of the given applications are backed up.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetAppBackupStatusAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAppBackupStatusAction)
protected:
    GetAppBackupStatusAction()
        : NDSingleRequestAction({"GetAppBackupStatusAction", 86, 56, ndkey::getAppBackupStatusInput, "handleGetAppBackupStatus:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};
