#pragma once
// Closes the application lock.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class AppLogoutAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AppLogoutAction)
protected:
    AppLogoutAction()
        : NDSingleRequestAction({"AppLogoutAction", 104, 73, ndkey::appLogoutInput, "handleAppLogout:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, "AppLogout", kOperationCanceled, true}) {}
};
