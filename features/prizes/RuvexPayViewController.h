#pragma once
// The payment account: it asks for the account's balances ("3.9.1") when it
// loads and opens the wallet's top-up for the signed-in number.
#include <memory>
#include <string>

#include "app/shell/PelixBaseViewController.h"
#include "platform/foundation/Value.h"

namespace platform {
class Button;
class Control;
class Label;
}  // namespace platform

class RuvexPayViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexPayViewController";
    static constexpr const char* kMsgType = "3.9.1";
    const char* className() const override { return kClassName; }

    const std::shared_ptr<platform::Button>& chargeButton() const { return charge_; }
    const std::shared_ptr<platform::Label>& balanceLabel() const { return balance_; }

    void viewDidLoad() override;
    void loadPayInfo();
    // Pushes the wallet's entry for the signed-in number, target "CHARGE".
    void charge(platform::Control&);

private:
    std::shared_ptr<platform::Label> balance_;
    std::shared_ptr<platform::Button> charge_;
};
