#pragma once
// Changes the app backup list; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class UpdateAppBackupListAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UpdateAppBackupListAction)
protected:
    UpdateAppBackupListAction()
        : NDSingleRequestAction({"UpdateAppBackupListAction", 87, 57, ndkey::updateAppBackupListInput, "handleUpdateAppBackupList:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}
};
