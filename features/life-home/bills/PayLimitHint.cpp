/*
 * Builds the pay-limit overlay as one full-size cover holding a text box, a picture and a close
 * button, and leaves adding and removing it to the caller. On a 375 by 667 screen the box spans y
 * 223.5 to 273.5, exactly where the picture begins.
 */
#include "features/life-home/bills/PayLimitHint.h"

#include "app/UIColorExtend.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<View> PayLimitHint::make(double W, double H, std::function<void()> close) {
    auto cover = std::make_shared<View>(Rect{0, 0, W, H});
    cover->setBackgroundColor(Color{0, 0, 0, 0.4});
    auto box = std::make_shared<View>(Rect{(W - 270) / 2, (H - 120) / 2 - 50, 270, 50});
    box->setBackgroundColor(Color::white());
    auto label = lifeviews::label(Rect{0, 0, 270, 50}, lifetext::localized("dialog_flow_taocan_unclear_zendal_limit"), 14);
    label->setBackgroundColor(Color::white());
    label->setTextAlignment(TextAlignment::Center);
    box->addSubview(label);
    box->addSubview(lifeviews::line(Rect{0, 49.5, 270, 0.5}));
    cover->addSubview(box);
    auto image = std::make_shared<ImageView>(Rect{(W - 270) / 2, (H - 120) / 2, 270, 120});
    image->setImage(Image::named("content"));
    cover->addSubview(image);
    // The button's centre sits on the box's top right corner: at 375 by 667 it starts at (310.5,
    // 211.5), so its centre is (322.5, 223.5).
    cover->addSubview(lifeviews::closeButton(Rect{W - (W - 270) / 2 - 12, (H - 120) / 2 - 62, 24, 24}, std::move(close)));
    return cover;
}
