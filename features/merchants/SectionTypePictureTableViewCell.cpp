/*
 * Shows the first item's picture across the whole cell and reports slot 0 when it is tapped.
 * buildViews() makes the image view once, updateCellData() rebinds it from the base's sorted
 * items, and layoutSubviews() hands the concrete cell's height to the base.
 */
#include "features/merchants/SectionTypePictureTableViewCell.h"

#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

SectionTypePictureTableViewCell::~SectionTypePictureTableViewCell() = default;

void SectionTypePictureTableViewCell::buildViews() {
    topImageview_ = std::make_shared<EMAsyncImageView>(Rect{0, 0, double(width()), contentHeight()});
    topImageview_->setTag(0);
    topImageview_->setUserInteractionEnabled(true);
    auto tap = std::make_shared<TapGestureRecognizer>();
    // The capture is weak because the cell owns this view and, through it, the recognizer; a
    // strong one would be a cycle.
    tap->addAction([weak = weakCell<SectionTypePictureTableViewCell>()](GestureRecognizer& g) {
        if (auto self = weak.lock(); self && g.state() == GestureRecognizerStateRecognized) self->buttonClick();
    });
    topImageview_->addGestureRecognizer(tap);
    contentView()->addSubview(topImageview_);
}

void SectionTypePictureTableViewCell::updateCellData(const MerchantSection& record) {
    SectionTypeBaseTableViewCell::updateCellData(record);
    // Cleared first, so that a refill without items keeps no earlier picture.
    topImageview_->setImageUrl(std::nullopt);
    if (!modelArray().empty()) topImageview_->setImageUrl(modelArray()[0].imgUrl());
}

void SectionTypePictureTableViewCell::layoutSubviews() {
    SectionTypeBaseTableViewCell::layoutSubviews();
    layoutContent(contentHeight());
}
