#include "QuorinPlugIn/BankCard/BankListHeader.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutConstraint.h"

void BankListHeader::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("depositUIButton", depositUIButton_);
    c.outlet("creditUIButton", creditUIButton_);
    c.outlet("guideLineUIView", guideLineUIView_);
    c.outlet("guideLineMarginLeftConstraint", guideLineMarginLeftConstraint_);
}

namespace {
const platform::RegisterView<BankListHeader> registeredBankListHeader(BankListHeader::kClassName);
}
