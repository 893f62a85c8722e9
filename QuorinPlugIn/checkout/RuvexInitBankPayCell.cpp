/*
 * Binds the two images and two labels of the bank-card row to weak pointers by outlet name, and
 * registers the class through a file-scope object.
 */
#include "QuorinPlugIn/checkout/RuvexInitBankPayCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void RuvexInitBankPayCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("imageBankIcon", imageBankIcon_);
    c.outlet("lblBankCard", lblBankCard_);
    c.outlet("lblText", lblText_);
    c.outlet("imageViewAllow", imageViewAllow_);
}

namespace {
const platform::RegisterView<RuvexInitBankPayCell> registeredRuvexInitBankPayCell("RuvexInitBankPayCell");
}
