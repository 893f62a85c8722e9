/*
 * Adds the switch button's outlet to those of the base bar and registers both bar views by class
 * name, so that interface files can create them.
 */
#include "QuorinPlugIn/base/PayNavView.h"

#include "QuorinPlugIn/base/PayTypeListNavView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"

void PayNavView::declareConnections(platform::InterfaceConnections& c) {
    BaseNavView::declareConnections(c);
    c.outlet("btnSwitch", btnSwitch_);
}

namespace {
const platform::RegisterView<PayNavView> registeredPayNavView("PayNavView");
const platform::RegisterView<PayTypeListNavView> registeredPayTypeListNavView("PayTypeListNavView");
}  // namespace
