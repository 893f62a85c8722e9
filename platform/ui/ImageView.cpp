/*
 * Keeps a layer's contents in step with the chosen image, highlight state and tint. The setters
 * that affect the picture go through refresh, while frame animation runs separately under the
 * layer's "contents" key.
 */
#include "platform/ui/ImageView.h"

namespace platform {

ImageView::ImageView() : ImageView(Rect{}) {}

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

// A null image leaves the frame empty.
ImageView::ImageView(ImagePtr image) : ImageView(Rect{}) {
    setImage(image);
    if (image) setFrame({{0, 0}, image->size()});
}

void ImageView::refresh() {
    // Without a highlighted image, the normal one stays even when highlighted.
    ImagePtr shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    if (shown && shown->renderingMode() == ImageRenderingMode::AlwaysTemplate) shown = shown->imageWithTintColor(tintColor());
    layer()->setContents(shown);
    setNeedsDisplay();
}

void ImageView::setImage(ImagePtr image) {
    image_ = std::move(image);
    refresh();
}

void ImageView::setHighlightedImage(ImagePtr image) {
    highlightedImage_ = std::move(image);
    refresh();
}

void ImageView::setHighlighted(bool h) {
    highlighted_ = h;
    refresh();
}

void ImageView::startAnimating() {
    if (animationImages_.empty()) return;
    auto anim = KeyframeAnimation::animationWithKeyPath("contents");
    for (auto& i : animationImages_) anim->values.push_back(i);
    anim->calculationMode = CalculationMode::Discrete;
    anim->setTimingFunction(TimingFunction::Linear);
    // With no duration set, each image gets a thirtieth of a second: 15 images take 0.5 seconds.
    anim->setDuration(animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0);
    anim->setRepeatCount(repeatCount_ > 0 ? repeatCount_ : Animation::RepeatForever);
    layer()->addAnimationForKey(anim, "contents");
}

void ImageView::stopAnimating() { layer()->removeAnimationForKey("contents"); }

bool ImageView::isAnimating() const { return layer()->animationForKey("contents") != nullptr; }

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size{0, 0}; }
// Minus one, unlike the zero of sizeThatFits, marks the absence of a natural size.
Size ImageView::intrinsicContentSize() const { return image_ ? image_->size() : Size{-1, -1}; }

std::string ImageView::outlineState() const {
    return isAnimating() ? "animating" : "";
}

}  // namespace platform
