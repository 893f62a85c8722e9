/*
 * Lays out a picture, two goods buttons and a bottom line in proportion to the cell's width. The
 * constructor makes the views with empty frames, and layoutSubviews() places them from left to
 * right, each from the right edge of the one before.
 */
#include "features/merchants/TopMerchantCell.h"

#include "app/UIColorExtend.h"
#include "app/widgets/EMAsyncImageView.h"
#include "features/merchants/MerchantButton.h"

using namespace platform;

TopMerchantCell::TopMerchantCell() : TableViewCell(TableViewCellStyle::Default, kIdentifier) {
    iconImageView_ = std::make_shared<EMAsyncImageView>(Rect{});
    iconImageView_->setContentMode(ContentMode::ScaleAspectFit);
    merchantButton01_ = std::make_shared<MerchantButton>(Rect{});
    merchantButton02_ = std::make_shared<MerchantButton>(Rect{});
    line_ = std::make_shared<View>(Rect{});
    line_->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
    // The casts give the braced list one element type, without which the loop could not deduce it.
    for (const std::shared_ptr<View>& v : {std::static_pointer_cast<View>(iconImageView_),
                                           std::static_pointer_cast<View>(merchantButton01_),
                                           std::static_pointer_cast<View>(merchantButton02_), line_})
        contentView()->addSubview(v);
}

void TopMerchantCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // At 375 points the buttons are 112.5 wide and 99 high, and the picture is 375 - 225 - 60 = 90
    // wide, the 60 being four gaps of 15.
    const double w = frame().width(), h = frame().height(), f = w * 0.3 * 0.88;
    iconImageView_->setFrame(Rect{15, 10, w - 2 * 0.3 * w - 60, f});
    merchantButton01_->setFrame(Rect{iconImageView_->frame().maxX() + 15, 10, 0.3 * w, f});
    merchantButton02_->setFrame(Rect{merchantButton01_->frame().maxX() + 15, 10, 0.3 * w, f});
    line_->setFrame(Rect{0, h - 0.5, w, 0.5});
}
