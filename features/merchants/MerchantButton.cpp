/*
 * Shows a picture over the whole of a button and refits it at every layout, with touches left to
 * the button itself.
 */
#include "features/merchants/MerchantButton.h"

#include "app/widgets/EMAsyncImageView.h"

using namespace platform;

MerchantButton::MerchantButton(const Rect& frame) : Button(frame) {
    iconView_ = std::make_shared<EMAsyncImageView>(Rect{0, 0, frame.width(), frame.height()});
    iconView_->setContentMode(ContentMode::ScaleAspectFit);
    iconView_->setUserInteractionEnabled(false);
}

void MerchantButton::layoutSubviews() {
    Button::layoutSubviews();
    // Attached at the first layout; the superview check stops later ones adding it again.
    if (!iconView_->superview()) addSubview(iconView_);
    iconView_->setFrame(bounds());
}

void MerchantButton::setImageURL(const std::optional<std::string>& url) { iconView_->setImageUrl(url); }
