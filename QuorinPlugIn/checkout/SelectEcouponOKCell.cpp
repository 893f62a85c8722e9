#include "QuorinPlugIn/checkout/SelectEcouponOKCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"

void SelectEcouponOKCell::declareConnections(platform::InterfaceConnections& c) { c.outlet("btnOK", btnOK_); }

namespace {
const platform::RegisterView<SelectEcouponOKCell> registeredSelectEcouponOKCell("SelectEcouponOKCell");
}
