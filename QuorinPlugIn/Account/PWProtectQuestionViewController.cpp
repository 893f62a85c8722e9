#include "QuorinPlugIn/Account/PWProtectQuestionViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<PWProtectQuestionViewController> registeredPWProtectQuestionViewController(
    PWProtectQuestionViewController::kClassName);
}
