#include "QuorinPlugIn/checkout/SelectEcouponHeader.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void SelectEcouponHeader::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblTotalAmount", lblTotalAmount_);
    c.outlet("lblTotalCount", lblTotalCount_);
    c.outlet("lblAmountChecked", lblAmountChecked_);
    c.outlet("lblCountChecked", lblCountChecked_);
}

namespace {
const platform::RegisterView<SelectEcouponHeader> registeredSelectEcouponHeader("SelectEcouponHeader");
}
