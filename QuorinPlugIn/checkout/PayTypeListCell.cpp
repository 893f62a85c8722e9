#include "QuorinPlugIn/checkout/PayTypeListCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void PayTypeListCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("bankNameUILabel", bankNameUILabel_);
    c.outlet("cardTypeUILabel", cardTypeUILabel_);
    c.outlet("btnSelectedFlag", btnSelectedFlag_);
    c.outlet("btnArrowRight", btnArrowRight_);
    c.outlet("btnInfo", btnInfo_);
}

namespace {
const platform::RegisterView<PayTypeListCell> registeredPayTypeListCell(PayTypeListCell::kClassName);
}
