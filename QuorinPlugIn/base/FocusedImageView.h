#pragma once
// An image view that shows a second image while a finger is down on it.
// It does not turn user interaction on itself.
#include <memory>

#include "platform/ui/ImageView.h"

class FocusedImageView : public platform::ImageView {
public:
    using platform::ImageView::ImageView;
    const char* className() const override { return "FocusedImageView"; }

    void setImageAndFocusedImage(platform::ImagePtr normal, platform::ImagePtr focused);
    const platform::ImagePtr& normalImage() const { return normalImage_; }
    const platform::ImagePtr& focusedImage() const { return focusedImage_; }

    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesEndedWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesCancelledWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    platform::ImagePtr normalImage_, focusedImage_;
};
