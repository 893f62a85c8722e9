#pragma once
// The system volume view: a route button and a volume slider (class name
// "MPVolumeSlider") bound to SystemVolume both ways. The slider shows the
// output volume and follows its changes; a value set on it, by a finger or
// by code, becomes the output volume.
#include <memory>

#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

namespace platform {

class MPVolumeSlider : public Slider {
public:
    MPVolumeSlider();
    ~MPVolumeSlider() override;
    const char* className() const override { return "MPVolumeSlider"; }
    void setValueAnimated(double v, bool animated) override;

private:
    bool following_ = false;  // taking the volume's own change, not making one
};

class MPVolumeView : public View {
public:
    MPVolumeView();
    explicit MPVolumeView(const Rect& frame);
    const char* className() const override { return "MPVolumeView"; }

    bool showsRouteButton() const { return showsRouteButton_; }
    void setShowsRouteButton(bool v);
    bool showsVolumeSlider() const { return showsVolumeSlider_; }
    void setShowsVolumeSlider(bool v);
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<View> routeButton_;
    std::shared_ptr<MPVolumeSlider> slider_;
    bool showsRouteButton_ = true, showsVolumeSlider_ = true;
};

}  // namespace platform
