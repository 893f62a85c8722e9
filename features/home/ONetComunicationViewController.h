#pragma once
// The other-network home, first tab for users of other networks.
#include "app/shell/PelixBaseViewController.h"

namespace platform {
class Label;
}

class ONetComunicationViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "ONetComunicationViewController";
    ONetComunicationViewController();
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<platform::Label> greeting_;
};
