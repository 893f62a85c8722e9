/*
 * Binds the cell's title label to a weak pointer and registers the class under its own name.
 */
#include "QuorinPlugIn/checkout/RuvexNewCardPayTypeCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void RuvexNewCardPayTypeCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblTitle", lblTitle_);
}

namespace {
const platform::RegisterView<RuvexNewCardPayTypeCell> registeredRuvexNewCardPayTypeCell("RuvexNewCardPayTypeCell");
}
