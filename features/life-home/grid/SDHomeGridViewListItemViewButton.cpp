/*
 * Styles the tile's name as centred 13-point text and, on each layout pass, places image and title
 * by frames computed from the bounds.
 */
#include "features/life-home/grid/SDHomeGridViewListItemViewButton.h"

#include "app/UIColorExtend.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

SDHomeGridViewListItemViewButton::SDHomeGridViewListItemViewButton(const Rect& frame) : Button(frame) {
    setTitleColorForState(UIColorExtend::getColor("313131"));
    titleLabel()->setFont(Font::systemFontOfSize(13));
    titleLabel()->setTextAlignment(TextAlignment::Center);
}

void SDHomeGridViewListItemViewButton::layoutSubviews() {
    // The base pass runs first, so that the frames set below are the ones that stay.
    Button::layoutSubviews();
    const double w = bounds().size.width, h = bounds().size.height;
    imageView()->setFrame({(w - 30) / 2, (h - 30) / 2, 30, 30});
    titleLabel()->setFrame({0, (h - 53) / 2 + 40, w, 13});
}
