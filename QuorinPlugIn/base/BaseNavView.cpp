#include "QuorinPlugIn/base/BaseNavView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void BaseNavView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("btnBack", btnBack_);
    c.outlet("btnRight", btnRight_);
    c.outlet("lblTitle", lblTitle_);
}

namespace {
const platform::RegisterView<BaseNavView> registeredBaseNavView("BaseNavView");
}
