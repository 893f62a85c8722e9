#pragma once
// The gold-coin park: the user's flow-coin balance, whose block opens the
// coin earnings, and the donate button, which opens the donation with that
// balance.
#include "app/shell/PelixBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class MissionMain2ViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "MissionMain2ViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<platform::Button>& balanceBlock() const { return balanceBlock_; }
    const std::shared_ptr<platform::Label>& balanceLabel() const { return balanceLabel_; }
    const std::shared_ptr<platform::Button>& donateButton() const { return donateButton_; }

private:
    void balanceTapped(platform::Control&);
    void donateTapped(platform::Control&);

    std::shared_ptr<platform::Button> balanceBlock_;
    std::shared_ptr<platform::Label> balanceLabel_;
    std::shared_ptr<platform::Button> donateButton_;
};
