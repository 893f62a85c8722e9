#pragma once
// Closes the application lock.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class AppLogoutAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AppLogoutAction)
    void handleAppLogout(const FXId& reply) { handleReply(reply); }
protected:
    AppLogoutAction();
};
