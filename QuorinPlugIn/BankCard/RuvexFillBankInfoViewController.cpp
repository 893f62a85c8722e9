#include "QuorinPlugIn/BankCard/RuvexFillBankInfoViewController.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutConstraint.h"

void RuvexFillBankInfoViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("viewContainer", viewContainer_);
    c.outlet("viewConstraintHeight", viewConstraintHeight_);
}

namespace {
const platform::RegisterViewController<RuvexFillBankInfoViewController> registration(
    RuvexFillBankInfoViewController::kClassName);
}
