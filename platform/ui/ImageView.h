#pragma once
// Shows an image (or its highlighted one) by the content mode, and can play
// a list of images as a frame loop on the run loop's clock.
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    explicit ImageView(ImagePtr image);
    const char* className() const override { return "ImageView"; }

    ImagePtr image() const { return image_; }
    void setImage(ImagePtr image);
    // An image on its way (a view that loads it by address): the view will
    // show a picture, it has only not arrived yet.
    virtual bool isLoadingImage() const { return false; }
    ImagePtr highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);
    // One-colour drawing of template images.
    void tintColorDidChange() { refresh(); }

    const std::vector<ImagePtr>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<ImagePtr> images) { animationImages_ = std::move(images); }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double d) { animationDuration_ = d; }
    int animationRepeatCount() const { return repeatCount_; }  // 0: forever
    void setAnimationRepeatCount(int n) { repeatCount_ = n; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    std::string outlineState() const override;

private:
    void refresh();
    ImagePtr image_, highlightedImage_;
    bool highlighted_ = false;
    std::vector<ImagePtr> animationImages_;
    double animationDuration_ = 0;
    int repeatCount_ = 0;
};

}  // namespace platform
