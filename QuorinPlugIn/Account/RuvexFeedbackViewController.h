#pragma once
// The feedback form, presented in a navigation controller of its own with the screenshot to attach.
// Its screen comes from its interface file in QuorinLibBundle.bundle; the
// screen's own issue fills it.
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class RuvexFeedbackViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexFeedbackViewController";
    RuvexFeedbackViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    // The screenshot to attach.
    const std::shared_ptr<platform::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<platform::Image> image) { image_ = std::move(image); }
    // The form reacts to a screenshot itself: no prompt over it.
    void userDidTakeScreenshot(const platform::Notification&) override {}

private:
    std::shared_ptr<platform::Image> image_;
};
