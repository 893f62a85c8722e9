/*
 * Adds a right-aligned white label to the picture cell and refreshes its text on each fill.
 */
#include "features/merchants/SectionType114TableViewCell.h"

#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

SectionType114TableViewCell::~SectionType114TableViewCell() = default;

void SectionType114TableViewCell::buildViews() {
    SectionTypePictureTableViewCell::buildViews();
    // At width 750 the label starts at y = 168 and its right edge is 40 units short of the
    // picture's.
    tipLabel_ = std::make_shared<Label>(Rect{0, double(unit(200) - unit(20) - 12), double(width() - unit(40)), 20});
    tipLabel_->setTextColor(Color::white());
    tipLabel_->setFont(Font::systemFontOfSize(12));
    tipLabel_->setTextAlignment(TextAlignment::Right);
    topImageview()->addSubview(tipLabel_);
}

void SectionType114TableViewCell::updateCellData(const MerchantSection& record) {
    // Must come first: currentDict() takes the new record only in the root class's fill.
    SectionTypePictureTableViewCell::updateCellData(record);
    tipLabel_->setText(currentDict().content());
}
