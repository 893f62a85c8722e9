#pragma once
// The speed test's entry: a banner, the agreement box with its link, Next
// (which opens the test home once the box is ticked) and a hint.
#include <memory>

#include "shell/PelixBaseViewController.h"

namespace platform {
class ScrollView;
}

class NetTestViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "NetTestViewController";
    enum Tag : long { kCheckTag = 1, kAgreementTag = 2, kNextTag = 3 };

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void buttonTouch(platform::Control& sender);

    bool hasCheck() const { return hasCheck_; }
    const std::shared_ptr<platform::ScrollView>& mScrollview() const { return mScrollview_; }
    const std::shared_ptr<platform::Button>& checkButton() const { return checkButton_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::ImageView>& banner() const { return banner_; }

private:
    void initViews();

    std::shared_ptr<platform::ScrollView> mScrollview_;
    std::shared_ptr<platform::Button> checkButton_, nextButton_;
    std::shared_ptr<platform::ImageView> banner_;
    bool hasCheck_ = false;
};
