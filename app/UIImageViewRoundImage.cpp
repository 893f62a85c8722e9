#include "app/UIImageViewRoundImage.h"

#include "app/UIButtonButtonStyle.h"

void UIImageViewRoundImage::setRoundImage(platform::ImageView& view, const platform::Color& color) {
    view.setClipsToBounds(true);
    view.setImage(UIButtonButtonStyle::buttonImageFromColorFrame(color, view.frame()));
    view.layer()->setCornerRadius(view.bounds().width() / 2);
    view.layer()->setBorderWidth(0);
}
