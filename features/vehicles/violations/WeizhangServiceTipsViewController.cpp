/*
 * Lays out a static page once, when its view loads: a centred heading and below it a text view,
 * both filled from the string table.
 */
#include "features/vehicles/violations/WeizhangServiceTipsViewController.h"

#include "features/vehicles/violations/WeizhangSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
// Constructed during static initialisation, so the class is registered under kClassName before
// main code asks for it by name.
const RegisterViewController<WeizhangServiceTipsViewController> registeredWeizhangServiceTipsViewController(
    WeizhangServiceTipsViewController::kClassName);
}  // namespace

void WeizhangServiceTipsViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("car_service_hint_title"));
    setLeftButtonHiden(false);
    auto heading = W::label({0, 0, double(width()), 50}, platform::localized("car_service_hint_title"), 16, "313131");
    heading->setTextAlignment(TextAlignment::Center);
    view()->addSubview(heading);
    // The text starts right under the heading, which is 50 high. For a height of 640 it is 576
    // high and ends at 626.
    serviceTipsView_ = std::make_shared<TextView>(Rect{margin(), 50, contentWidth(), double(height()) - 64});
    serviceTipsView_->setFont(Font::systemFontOfSize(14));
    serviceTipsView_->setTextColor(W::color("313131"));
    serviceTipsView_->setText(platform::localized("car_service_hint_content"));
    view()->addSubview(serviceTipsView_);
}
