#pragma once
// Reads one page of the app backup list.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetAppBackupListAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAppBackupListAction)
protected:
    GetAppBackupListAction()
        : NDSingleRequestAction({"GetAppBackupListAction", 88, 58, ndkey::getAppBackupListInput, "handleGetAppBackupList:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};
