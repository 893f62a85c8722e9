#pragma once
// A row of large images, one page each, from a list of image addresses set
// before the screen shows; the pages move sideways only.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/ScrollView.h"

class ShowBigViewController : public PelixBaseViewController, public platform::ScrollViewDelegate {
public:
    static constexpr const char* kClassName = "ShowBigViewController";
    const char* className() const override { return kClassName; }

    const std::vector<std::string>& arrayOK() const { return arrayOK_; }
    void setArrayOK(std::vector<std::string> urls) { arrayOK_ = std::move(urls); }

    void viewDidLoad() override;
    void layOut();
    void leftButtonTouch(platform::Control& sender) override;

    std::shared_ptr<platform::ScrollView> scrollerview;

private:
    std::vector<std::string> arrayOK_;
};
