#include "QuorinPlugIn/checkout/ChoosePayAccountCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void ChoosePayAccountCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("payAccountUILabel", payAccountUILabel_);
}

namespace {
const platform::RegisterView<ChoosePayAccountCell> registeredChoosePayAccountCell("ChoosePayAccountCell");
}
