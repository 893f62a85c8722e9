#pragma once
// The operations the account screens offer the plug-in's interface files, each
// under the name the files call it by.
#include "QuorinPlugIn/Account/PWAuthorizationViewController.h"
#include "QuorinPlugIn/Account/PhoneResetPayPWViewController.h"
#include "QuorinPlugIn/Account/RegisterSMSCheckViewController.h"
#include "QuorinPlugIn/Account/ResetPaymentPWViewController.h"
#include "QuorinPlugIn/Account/RuvexDialogLoginView.h"
#include "QuorinPlugIn/Account/RuvexIdcardResultController.h"
#include "QuorinPlugIn/Account/RuvexLoginViewController.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/Account/SMSCheckResetPWViewController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexCashResultViewController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexPWViewController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexRechargeOrCashViewController.h"
#include "platform/ui/InterfaceFile.h"

PLATFORM_INTERFACE_ACTION(&PWAuthorizationViewController::SelectPWQuestionAction, "SelectPWQuestionAction:")
PLATFORM_INTERFACE_ACTION(&PWAuthorizationViewController::NextAction, "NextAction:")
PLATFORM_INTERFACE_ACTION(&PWAuthorizationViewController::TapAction, "TapAction:")
PLATFORM_INTERFACE_ACTION(&PhoneResetPayPWViewController::noVerifyCodeReceived, "noVerifyCodeReceived:")
PLATFORM_INTERFACE_ACTION(&PhoneResetPayPWViewController::requestSMSCodeAction, "requestSMSCodeAction:")
PLATFORM_INTERFACE_ACTION(&RegisterSMSCheckViewController::registerButtonClick, "registerButtonClick:")
PLATFORM_INTERFACE_ACTION(&RegisterSMSCheckViewController::noSMSCodeReceived, "noSMSCodeReceived:")
PLATFORM_INTERFACE_ACTION(&RegisterSMSCheckViewController::TapAction, "TapAction:")
PLATFORM_INTERFACE_ACTION(&RegisterSMSCheckViewController::requestSMSCodeAction, "requestSMSCodeAction:")
PLATFORM_INTERFACE_ACTION(&ResetPaymentPWViewController::swShowPWAction, "swShowPWAction:")
PLATFORM_INTERFACE_ACTION(&ResetPaymentPWViewController::ResetPWAction, "ResetPWAction:")
PLATFORM_INTERFACE_ACTION(&ResetPaymentPWViewController::TapAction, "TapAction:")
PLATFORM_INTERFACE_ACTION(&RuvexDialogLoginView::actionLogin, "actionLogin:")
PLATFORM_INTERFACE_ACTION(&RuvexDialogLoginView::actionForgetPayPW, "actionForgetPayPW:")
PLATFORM_INTERFACE_ACTION(&RuvexDialogLoginView::actionRegister, "actionRegister:")
PLATFORM_INTERFACE_ACTION(&RuvexDialogLoginView::actionBackKeyboard, "actionBackKeyboard:")
PLATFORM_INTERFACE_ACTION(&RuvexLoginViewController::TapAction, "TapAction:")
PLATFORM_INTERFACE_ACTION(&RuvexLoginViewController::RegisterAccountAction, "RegisterAccountAction:")
PLATFORM_INTERFACE_ACTION(&RuvexLoginViewController::gotoReset, "gotoReset:")
PLATFORM_INTERFACE_ACTION(&RuvexRegisterViewController::TapAction, "TapAction:")
PLATFORM_INTERFACE_ACTION(&SMSCheckResetPWViewController::noVerifyCodeReceived, "noVerifyCodeReceived:")
PLATFORM_INTERFACE_ACTION(&SMSCheckResetPWViewController::requestSMSCodeAction, "requestSMSCodeAction:")
PLATFORM_INTERFACE_ACTION(&RuvexCashResultViewController::actionBtnOK, "actionBtnOK:")
PLATFORM_INTERFACE_ACTION(&RuvexPWViewController::actionBtnDispalyPw, "actionBtnDispalyPw:")
PLATFORM_INTERFACE_ACTION(&RuvexPWViewController::actionBtnNext, "actionBtnNext:")
PLATFORM_INTERFACE_ACTION(&RuvexRechargeOrCashViewController::actionBtnOK, "actionBtnOK:")
PLATFORM_INTERFACE_ACTION(&RuvexRechargeOrCashViewController::Buttonbank, "Buttonbank:")

// The leave by the result's button; the class keeps the plain exitQuorin too.
inline constexpr auto kIdcardResultExitByControl =
    static_cast<void (RuvexIdcardResultController::*)(platform::Control&)>(&RuvexIdcardResultController::exitQuorin);
PLATFORM_INTERFACE_ACTION(kIdcardResultExitByControl, "exitQuorin:")

// The login by the screen's button; the class keeps the plain requestLogin too.
inline constexpr auto kRuvexLoginRequestByControl =
    static_cast<void (RuvexLoginViewController::*)(platform::Control&)>(&RuvexLoginViewController::requestLogin);
PLATFORM_INTERFACE_ACTION(kRuvexLoginRequestByControl, "requestLogin:")
