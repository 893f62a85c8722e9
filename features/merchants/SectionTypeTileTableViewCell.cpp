/*
 * Keeps a fixed set of picture buttons and rebinds them on each fill. The concrete cell adds tiles
 * through addTile(), and the order of those calls decides which sorted item a tile shows and
 * reports. Button and picture are stored at the same index, so both vectors must grow together.
 */
#include "features/merchants/SectionTypeTileTableViewCell.h"

#include "app/UIColorExtend.h"
#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/Button.h"

using namespace platform;

SectionTypeTileTableViewCell::~SectionTypeTileTableViewCell() = default;

void SectionTypeTileTableViewCell::addTile(const Rect& frame, long imageTag) {
    auto button = std::make_shared<Button>(frame);
    // Read before the push below, so the first tile gets 0 and the sixth 5.
    button->setTag(long(buttonArray_.size()));
    button->addTargetActionForControlEvents(weakCell<SectionTypeTileTableViewCell>(),
                                            &SectionTypeTileTableViewCell::buttonClick, ControlEventTouchUpInside);
    auto image = std::make_shared<EMAsyncImageView>(Rect{0, 0, frame.size.width, frame.size.height});
    image->setTag(imageTag);
    button->addSubview(image);
    contentView()->addSubview(button);
    buttonArray_.push_back(button);
    images_.push_back(image);
}

void SectionTypeTileTableViewCell::addDivider(const Rect& frame, const char* colour) {
    auto line = std::make_shared<View>(frame);
    line->setBackgroundColor(UIColorExtend::getColor(colour));
    contentView()->addSubview(line);
}

void SectionTypeTileTableViewCell::updateCellData(const MerchantSection& record) {
    SectionTypeBaseTableViewCell::updateCellData(record);
    const auto& items = modelArray();
    for (std::size_t slot = 0; slot < images_.size(); ++slot) {
        // Reset for every slot: with one item on a six-tile cell, slots 1 to 5 lose the picture of
        // the earlier fill.
        images_[slot]->setImageUrl(std::nullopt);
        if (slot < items.size()) images_[slot]->setImageUrl(items[slot].imgUrl());
        // A tile is a picture: its item's name says what it is.
        if (slot < buttonArray_.size())
            buttonArray_[slot]->setAccessibilityLabel(slot < items.size() ? items[slot].name() : "");
    }
    layoutSubviews();
}

void SectionTypeTileTableViewCell::layoutSubviews() {
    SectionTypeBaseTableViewCell::layoutSubviews();
    layoutContent(contentHeight());
}
