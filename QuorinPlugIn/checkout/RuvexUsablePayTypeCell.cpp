#include "QuorinPlugIn/checkout/RuvexUsablePayTypeCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void RuvexUsablePayTypeCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("imageViewLogo", imageViewLogo_);
    c.outlet("lblTitle", lblTitle_);
    c.outlet("btnSelectedFlag", btnSelectedFlag_);
}

namespace {
const platform::RegisterView<RuvexUsablePayTypeCell> registeredRuvexUsablePayTypeCell("RuvexUsablePayTypeCell");
}
