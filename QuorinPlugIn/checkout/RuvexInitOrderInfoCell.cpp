/*
 * Binds the labels for goods name, order number and order amount to weak pointers, and registers
 * the class under its own name.
 */
#include "QuorinPlugIn/checkout/RuvexInitOrderInfoCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void RuvexInitOrderInfoCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblGoodName", lblGoodName_);
    c.outlet("lblOrderNo", lblOrderNo_);
    c.outlet("lblOrderAmount", lblOrderAmount_);
}

namespace {
const platform::RegisterView<RuvexInitOrderInfoCell> registeredRuvexInitOrderInfoCell("RuvexInitOrderInfoCell");
}
