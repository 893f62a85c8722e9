/*
 * Binds the cell's one amount label to a weak pointer and registers the class under its name.
 */
#include "QuorinPlugIn/checkout/RuvexInitAmountCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void RuvexInitAmountCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("labAmount", labAmount_);
}

namespace {
const platform::RegisterView<RuvexInitAmountCell> registeredRuvexInitAmountCell("RuvexInitAmountCell");
}
