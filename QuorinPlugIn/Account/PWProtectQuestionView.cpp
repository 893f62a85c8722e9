#include "QuorinPlugIn/Account/PWProtectQuestionView.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

void PWProtectQuestionView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfQuestion", tfQuestion_);
    c.outlet("lblQuestion", lblQuestion_);
}

namespace {
const platform::RegisterView<PWProtectQuestionView> registeredPWProtectQuestionView(PWProtectQuestionView::kClassName);
}
