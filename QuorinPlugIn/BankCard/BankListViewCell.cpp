#include "QuorinPlugIn/BankCard/BankListViewCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void BankListViewCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblText", lblText_);
    c.outlet("ivLine", ivLine_);
}

namespace {
const platform::RegisterView<BankListViewCell> registeredBankListViewCell(BankListViewCell::kClassName);
}
