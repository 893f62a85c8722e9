#include "QuorinPlugIn/checkout/RuvexZendalPayCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

void RuvexZendalPayCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblZendalPay", lblZendalPay_);
    c.outlet("constraintZendalpayWidth", constraintZendalpayWidth_);
    c.outlet("lblSubhead", lblSubhead_);
    c.outlet("btnRecommend", btnRecommend_);
}

namespace {
const platform::RegisterView<RuvexZendalPayCell> registeredRuvexZendalPayCell("RuvexZendalPayCell");
}
