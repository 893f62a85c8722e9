/*
 * Registers the screen under its class name during static initialisation, and on loading shows the
 * empty placeholder once the base class has loaded.
 */
#include "features/prizes/FlowQuanViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<FlowQuanViewController> registeredFlowQuanViewController(
    FlowQuanViewController::kClassName);
}

void FlowQuanViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("title_flow_coupon"));
    showEmptyMessageView(true);
}
