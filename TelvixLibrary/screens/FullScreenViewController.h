#pragma once
// The container the video player presents for full screen: a black view
// that fades in, landscape only unless portrait is allowed too.
#include <memory>

#include "platform/ui/ViewController.h"

class FullScreenView;

class FullScreenViewController : public platform::ViewController {
public:
    static constexpr const char* kClassName = "FullScreenViewController";

    FullScreenViewController();
    const char* className() const override { return kClassName; }
    void loadView() override;
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation orientation) const override;

    bool allowPortraitFullscreen() const { return allowPortraitFullscreen_; }
    void setAllowPortraitFullscreen(bool allow) { allowPortraitFullscreen_ = allow; }
    const std::shared_ptr<FullScreenView>& fullScreenView() const { return fullScreenView_; }
    void setFullScreenView(std::shared_ptr<FullScreenView> view) { fullScreenView_ = std::move(view); }

private:
    bool allowPortraitFullscreen_ = false;
    std::shared_ptr<FullScreenView> fullScreenView_;
};
