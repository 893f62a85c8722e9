/*
 * Binds the cell's logo, title and subhead outlets to weak pointers, and registers the class under
 * its own name through a file-scope object.
 */
#include "QuorinPlugIn/checkout/RuvexDisablePayTypeCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void RuvexDisablePayTypeCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("imageViewLogo", imageViewLogo_);
    c.outlet("lblTitle", lblTitle_);
    c.outlet("lblSubhead", lblSubhead_);
}

namespace {
const platform::RegisterView<RuvexDisablePayTypeCell> registeredRuvexDisablePayTypeCell("RuvexDisablePayTypeCell");
}
