#include "QuorinPlugIn/base/DialogPayNavView.h"

#include "QuorinPlugIn/base/FocusedImageView.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"

void DialogPayNavView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("titleUILabel", titleUILabel_);
    c.outlet("returnUIButton", returnUIButton_);
    c.outlet("containView", containView_);
    c.outlet("backImageView", backImageView_);
}

void DialogPayNavView::awakeFromNib() {
    if (auto arrow = backImageView_.lock())
        arrow->setImageAndFocusedImage(ImageTools::bundleImage(kBackImage), ImageTools::bundleImage(kBackImageFocused));
    if (auto back = returnUIButton_.lock())
        platform::LayoutCheck::allow(back, platform::LayoutCheck::MayBeBlank, "a touch area over the back arrow laid beside it");
}

namespace {
const platform::RegisterView<DialogPayNavView> registeredDialogPayNavView("DialogPayNavView");
}
