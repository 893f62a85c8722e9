#include "QuorinPlugIn/Account/RegisterViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TextField.h"

void RegisterViewCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfMobileNo", tfMobileNo_);
    c.outlet("tfLoginPW", tfLoginPW_);
    c.outlet("tfPayPW", tfPayPW_);
    c.outlet("nextUIButton", nextUIButton_);
    c.outlet("btnLoginPW", btnLoginPW_);
    c.outlet("btnPayPW", btnPayPW_);
}

void RegisterViewCell::awakeFromNib() {
    if (auto next = nextUIButton()) {
        next->layer()->setCornerRadius(3);
        next->setBackgroundColor(platform::Color::rgb(219, 219, 219));
    }
}

namespace {
const platform::RegisterView<RegisterViewCell> registeredRegisterViewCell(RegisterViewCell::kClassName);
}
