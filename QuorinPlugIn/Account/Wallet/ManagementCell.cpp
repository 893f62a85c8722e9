/*
 * Connects a table cell's five outlets and, once the nib has loaded, rounds its portrait and its
 * frame view.
 */
#include "QuorinPlugIn/Account/Wallet/ManagementCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void ManagementCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("Imgportrait", Imgportrait_);
    c.outlet("Management", Management_);
    c.outlet("Lbcar", Lbcar_);
    c.outlet("Lbnumber", Lbnumber_);
    c.outlet("views", views_);
}

void ManagementCell::awakeFromNib() {
    if (auto icon = Imgportrait()) {
        // Half the height is the radius, so a 40 by 40 portrait gets 20 and shows as a circle; the
        // clipping below cuts the picture to that shape.
        icon->layer()->setCornerRadius(icon->frame().height() / 2);
        icon->setClipsToBounds(true);
        icon->setContentMode(platform::ContentMode::ScaleAspectFill);
        icon->setBackgroundColor(platform::Color::white());
    }
    // A missing outlet skips just its own styling.
    if (auto frame = views()) {
        frame->layer()->setCornerRadius(4);
        frame->setClipsToBounds(true);
    }
}

namespace {
const platform::RegisterView<ManagementCell> registeredManagementCell(ManagementCell::kClassName);
}
