#include "QuorinPlugIn/Account/ResetPayPWCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void ResetPayPWCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblText", lblText_);
    c.outlet("bottomDividerUIView", bottomDividerUIView_);
}

namespace {
const platform::RegisterView<ResetPayPWCell> registeredResetPayPWCell(ResetPayPWCell::kClassName);
const platform::RegisterView<ResetPayPWHeaderView> registeredResetPayPWHeaderView(ResetPayPWHeaderView::kClassName);
}  // namespace
