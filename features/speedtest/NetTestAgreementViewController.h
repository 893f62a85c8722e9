#pragma once
// The speed test's agreement: one text view of fifteen pieces, the even ones bold.
#include <memory>

#include "shell/PelixBaseViewController.h"

namespace platform {
class TextView;
}

class NetTestAgreementViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "NetTestAgreementViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }

private:
    void initViews();
    std::shared_ptr<platform::TextView> textView_;
};
