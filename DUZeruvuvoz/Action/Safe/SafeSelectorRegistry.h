#pragma once
// The selectors the application-lock actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/AccountActionRegistry.h"
#include "DUZeruvuvoz/Action/Safe/AppLoginAction.h"
#include "DUZeruvuvoz/Action/Safe/AppLogoutAction.h"
#include "DUZeruvuvoz/Action/Safe/FindPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/GetAppPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/GetLoginStatusAction.h"
#include "DUZeruvuvoz/Action/Safe/GetPwdQuestionAction.h"
#include "DUZeruvuvoz/Action/Safe/SetAppPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/SetPwdForgotAction.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&AppLoginAction::handleAppLogin, "handleAppLogin:")
FX_SELECTOR(&AppLogoutAction::handleAppLogout, "handleAppLogout:")
FX_SELECTOR(&FindPwdAction::handleGetPwdQuestion, "handleGetPwdQuestion:")
FX_SELECTOR(&GetAppPwdAction::handlegetAppPwd, "handlegetAppPwd:")
FX_SELECTOR(&GetLoginStatusAction::handleGetAppLoginStatus, "handleGetAppLoginStatus:")
FX_SELECTOR(&GetPwdQuestionAction::handleGetPwdQuestion, "handleGetPwdQuestion:")
FX_SELECTOR(&SetAppPwdAction::handleSetAppPwd, "handleSetAppPwd:")
FX_SELECTOR(&SetPwdForgotAction::handleSetPwdForgot, "handleSetPwdForgot:")
