#include "QuorinPlugIn/base/FocusedImageView.h"

#include "platform/ui/ClassRegistry.h"

void FocusedImageView::setImageAndFocusedImage(platform::ImagePtr normal, platform::ImagePtr focused) {
    normalImage_ = std::move(normal);
    focusedImage_ = std::move(focused);
    setImage(normalImage_);
}

void FocusedImageView::touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) {
    setImage(focusedImage_);
    platform::ImageView::touchesBeganWithEvent(touches, event);
}

void FocusedImageView::touchesEndedWithEvent(const platform::TouchSet& touches, const platform::Event& event) {
    setImage(normalImage_);
    platform::ImageView::touchesEndedWithEvent(touches, event);
}

void FocusedImageView::touchesCancelledWithEvent(const platform::TouchSet& touches, const platform::Event& event) {
    setImage(normalImage_);
    platform::ImageView::touchesCancelledWithEvent(touches, event);
}

namespace {
const platform::RegisterView<FocusedImageView> registeredFocusedImageView("FocusedImageView");
}
