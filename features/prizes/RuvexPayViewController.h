#pragma once
// The payment account: it asks for the account's balances ("3.9.1") when it
// loads and opens the wallet for the signed-in number: its top-up, and its
// pay code (whose screens lead on to the monthly limit and the opening); and
// the payment plug-in's change account, whose functions a partner offers.
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"

namespace platform {
class Button;
class Control;
class Label;
}  // namespace platform

class RuvexPayViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexPayViewController";
    static constexpr const char* kMsgType = "3.9.1";
    static constexpr const char* kLoadFailed = "余额获取失败，请检查网络后重试";
    const char* className() const override { return kClassName; }

    const std::shared_ptr<platform::Button>& chargeButton() const { return charge_; }
    const std::shared_ptr<platform::Button>& payCodeButton() const { return payCode_; }
    const std::shared_ptr<platform::Button>& changeButton() const { return change_; }
    const std::shared_ptr<platform::Label>& balanceLabel() const { return balance_; }

    void viewDidLoad() override;
    void loadPayInfo();
    // Pushes the wallet's entry for the signed-in number, target "CHARGE".
    void charge(platform::Control&);
    // The same entry with the target "QRCODE": the pay code, or its opening when it is closed.
    void payCode(platform::Control&);
    // Pushes the change account's functions (PartnerWalletViewController).
    void change(platform::Control&);

private:
    void openWallet(const std::string& target);

    std::shared_ptr<platform::Label> balance_;
    std::shared_ptr<platform::Button> charge_;
    std::shared_ptr<platform::Button> payCode_;
    std::shared_ptr<platform::Button> change_;
};
