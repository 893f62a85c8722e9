/*
 * Builds one album row and places its parts for either of two modes. The constructor creates the
 * views once with frames for a 320-wide row; layoutSubviews then sets the real frames and decides
 * which of the expand button and the choice mark shows. A subclass moves the photo group by
 * overriding groupCentreY, and the static handleButton is shared by the expanded row and the
 * gallery's bottom bar.
 */
#include "space/GalleryTableCell.h"

#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "space/SpaceViews.h"

using namespace platform;

GalleryTableCell::GalleryTableCell(const std::string& identifier)
    : TableViewCell(TableViewCellStyle::Default, identifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
    contentGroup = std::make_shared<View>(Rect{0, 0, 270, 50});
    thumbImageView = std::make_shared<EMAsyncImageView>(Rect{15, 0, 50, 50});
    thumbImageView->setBackgroundColor(UIColorExtend::getColor("eeeeee"));
    thumbImageView->setContentMode(ContentMode::ScaleAspectFit);
    contentGroup->addSubview(thumbImageView);
    nameLabel = spaceui::label({75, 0, 195, 30}, "", 16, "313131");
    contentGroup->addSubview(nameLabel);
    infoLabel = spaceui::label({75, 30, 195, 20}, "", 12, "757575");
    contentGroup->addSubview(infoLabel);
    contentView()->addSubview(contentGroup);

    expandButton = Button::buttonWithType(ButtonType::Custom);
    expandButton->setFrame({0, 0, 50, 50});
    expandButton->setAccessibilityLabel("展开");
    expandImageView = std::make_shared<ImageView>(Rect{15, 15, 20, 20});
    expandImageView->setImage(Image::named("ic_expand_down"));
    expandButton->addSubview(expandImageView);
    contentView()->addSubview(expandButton);

    selectIconView = std::make_shared<ImageView>(Rect{0, 0, 20, 20});
    selectIconView->setHidden(true);
    contentView()->addSubview(selectIconView);
    line = spaceui::line({0, 0, 320, 0.5});
    contentView()->addSubview(line);
}

// Stores the mode and asks for a layout; the visible change happens in layoutSubviews.
void GalleryTableCell::setIsSelectMode(bool selectMode) {
    isSelectMode_ = selectMode;
    setNeedsLayout();
}

double GalleryTableCell::groupCentreY() const { return contentView()->bounds().height() / 2; }

void GalleryTableCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double W = contentView()->bounds().width(), H = contentView()->bounds().height();
    const double centre = groupCentreY();
    // The texts start at 75 and end at W - 50, the right edge of the group: 195 wide on a 320-wide
    // row.
    nameLabel->setFrame({75, 0, W - 125, 30});
    infoLabel->setFrame({75, 30, W - 125, 20});
    expandButton->setHidden(isSelectMode_);
    selectIconView->setHidden(!isSelectMode_);
    // Select mode moves the group 50 to the right to clear the choice mark. At W = 320 the group
    // is 270 wide, so it then spans 50 to 320; with a centre of 30 it runs from 5 to 55.
    contentGroup->setFrame({isSelectMode_ ? 50.0 : 0.0, centre - 25, W - 50, 50});
    expandButton->setCenter({W - 32, centre});
    selectIconView->setCenter({32, H / 2});
    line->setFrame({0, H - 0.5, W, 0.5});
}

std::shared_ptr<Button> GalleryTableCell::handleButton(const std::string& title, const std::string& image) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    // The extra 20 leaves 10 on each side of the title once it is centred.
    const double w = NSStringUtils::getLabelWidthForFontSize(title, 12) + 20;
    button->setFrame({0, 0, w, 50});
    button->setTitleForState(title);
    button->setTitleColorForState(UIColorExtend::getColor("313131"));
    button->titleLabel()->setFont(Font::systemFontOfSize(12));
    auto picture = Image::named(image);
    button->setImageForState(picture);
    // A missing picture counts as width 0, so the insets below still work out.
    const double imageWidth = picture ? picture->size().width : 0;
    // The image 12.5 points up, the title 12.5 points down, each centred: the
    // image moved right by as much as it is moved from the left, at its width.
    button->setImageEdgeInsets({-12.5, w / 2 - imageWidth / 2, 12.5, -(w / 2 - imageWidth / 2)});
    // The title normally starts after the image; pulling its left edge back by the image's width
    // centres it in the button.
    button->setTitleEdgeInsets({12.5, -imageWidth, -12.5, 0});
    return button;
}
