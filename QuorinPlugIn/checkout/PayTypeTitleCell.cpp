#include "QuorinPlugIn/checkout/PayTypeTitleCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void PayTypeTitleCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("titleLabel", titleLabel_);
    c.outlet("btnSelectedFlag", btnSelectedFlag_);
}

namespace {
const platform::RegisterView<PayTypeTitleCell> registeredPayTypeTitleCell(PayTypeTitleCell::kClassName);
}
