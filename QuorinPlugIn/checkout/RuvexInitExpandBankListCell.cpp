/*
 * Binds the expand row's label, arrow image and text-width constraint to weak pointers by outlet
 * name, and registers the class under its name through a file-scope object.
 */
#include "QuorinPlugIn/checkout/RuvexInitExpandBankListCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

void RuvexInitExpandBankListCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblText", lblText_);
    c.outlet("imageUpOrDown", imageUpOrDown_);
    c.outlet("constraintTextWidth", constraintTextWidth_);
}

namespace {
const platform::RegisterView<RuvexInitExpandBankListCell> registeredRuvexInitExpandBankListCell(
    "RuvexInitExpandBankListCell");
}
