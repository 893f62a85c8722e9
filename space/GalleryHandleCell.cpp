/*
 * Extends the plain photo row with a strip of two buttons below it. The buttons carry only tags
 * here; the gallery screen attaches the actions when it creates the cell.
 */
#include "space/GalleryHandleCell.h"

#include "app/UIColorExtend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "space/SpaceViews.h"

using namespace platform;

GalleryHandleCell::GalleryHandleCell() : GalleryTableCell(kIdentifier) {
    expandImageView->setImage(Image::named("ic_expand_up"));
    line->setHidden(true);
    // The strip covers 60 to 120, the lower half of the 120-high expanded row, while groupCentreY
    // keeps the photo in the upper half.
    expandView = std::make_shared<View>(Rect{0, 60, 320, 60});
    expandView->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    downloadButton = handleButton("下载", "下载");
    downloadButton->setTag(1);
    const auto remove = spaceui::localized("dialog_delete");
    deleteButton = handleButton(remove, remove);
    deleteButton->setTag(3);
    expandView->addSubview(downloadButton);
    expandView->addSubview(deleteButton);
    contentView()->addSubview(expandView);
}

void GalleryHandleCell::layoutSubviews() {
    GalleryTableCell::layoutSubviews();
    line->setHidden(true);
    const double W = contentView()->bounds().width();
    expandView->setFrame({0, 60, W, 60});
    // The centres lie at one and two thirds of the width: about 107 and 213 on a 320-wide row.
    downloadButton->setCenter({W / 3, 30});
    deleteButton->setCenter({W * 2 / 3, 30});
}
