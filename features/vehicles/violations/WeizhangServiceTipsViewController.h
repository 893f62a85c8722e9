#pragma once
// A fixed hint about paying penalty notices, opened from the notice's detail.
#include <memory>

#include "shell/PelixBaseViewController.h"

namespace platform {
class TextView;
}

class WeizhangServiceTipsViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "WeizhangServiceTipsViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    const std::shared_ptr<platform::TextView>& serviceTipsView() const { return serviceTipsView_; }

private:
    std::shared_ptr<platform::TextView> serviceTipsView_;
};
