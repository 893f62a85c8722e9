/*
 * Keeps a slider and the shared output volume equal in both directions, and lays the slider out
 * beside a button. A value set on the slider is written to SystemVolume, whose notification brings
 * the slider back in step.
 */
#include "platform/device/media/MPVolumeView.h"

#include "platform/device/media/SystemVolume.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"

namespace platform {

MPVolumeSlider::MPVolumeSlider() {
    Slider::setValueAnimated(SystemVolume::shared().outputVolume(), false);
    NotificationCenter::defaultCenter().addObserver(
        SystemVolumeDidChangeNotification,
        [this](const Notification&) {
            following_ = true;
            Slider::setValueAnimated(SystemVolume::shared().outputVolume(), false);
            following_ = false;
        },
        this, &SystemVolume::shared());
}

// The observer captures this, so it must be gone before the slider is.
MPVolumeSlider::~MPVolumeSlider() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

void MPVolumeSlider::setValueAnimated(double v, bool animated) {
    Slider::setValueAnimated(v, animated);
    // Reads value() back instead of passing v, so the volume gets what the base setter kept.
    if (!following_) SystemVolume::shared().setOutputVolume(value());
}

MPVolumeView::MPVolumeView() { build(); }
MPVolumeView::MPVolumeView(const Rect& frame) : View(frame) { build(); }

void MPVolumeView::build() {
    slider_ = std::make_shared<MPVolumeSlider>();
    routeButton_ = std::make_shared<Button>();
    addSubview(slider_);
    addSubview(routeButton_);
}

void MPVolumeView::setShowsRouteButton(bool v) {
    showsRouteButton_ = v;
    routeButton_->setHidden(!v);
}

void MPVolumeView::setShowsVolumeSlider(bool v) {
    showsVolumeSlider_ = v;
    slider_->setHidden(!v);
}

void MPVolumeView::layoutSubviews() {
    View::layoutSubviews();
    // The button is as wide as the view is high: 200 by 30 leaves the slider 170.
    double w = bounds().width(), h = bounds().height(), button = showsRouteButton_ ? h : 0;
    slider_->setFrame({0, 0, std::max(0.0, w - button), h});
    routeButton_->setFrame({w - button, 0, button, h});
}

}  // namespace platform
