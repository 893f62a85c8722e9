#include "features/prizes/FlowQuanViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<FlowQuanViewController> registeredFlowQuanViewController(
    FlowQuanViewController::kClassName);
}

void FlowQuanViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::Bundle::main()->localizedString("title_flow_coupon", "Localizable", " "));
    showEmptyMessageView(true);
}
