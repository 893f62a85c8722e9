#include "QuorinPlugIn/checkout/SelectEcouponCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void SelectEcouponCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("ivCheck", ivCheck_);
    c.outlet("lblAmount", lblAmount_);
    c.outlet("lblName", lblName_);
    c.outlet("lblValidDate", lblValidDate_);
}

namespace {
const platform::RegisterView<SelectEcouponCell> registeredSelectEcouponCell("SelectEcouponCell");
}
