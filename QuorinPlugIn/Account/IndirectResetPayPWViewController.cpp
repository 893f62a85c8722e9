#include "QuorinPlugIn/Account/IndirectResetPayPWViewController.h"

#include "QuorinPlugIn/Account/ResetPayPWTypeListViewController.h"
#include "platform/ui/ClassRegistry.h"

void IndirectResetPayPWViewController::viewDidLoad() {
    ResetStepViewController::viewDidLoad();
    setUpStep(ResetPayPWTypeListViewController::kTitle);
    ReplaceLeftTarget(&IndirectResetPayPWViewController::backPressed);
}

namespace {
const platform::RegisterViewController<IndirectResetPayPWViewController> registeredIndirectResetPayPWViewController(
    IndirectResetPayPWViewController::kClassName);
}
