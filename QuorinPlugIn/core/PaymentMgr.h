#pragma once
// Chooses what an order is paid with (e-coupons, the balance, a bound card,
// the wealth fund), records it in the session and opens the pay-password
// dialog, or, without a usable means, a screen to add a card.
#include <memory>

namespace platform {
class ViewController;
}

class PaymentMgr {
public:
    bool isFromInit() const { return isFromInit_; }
    void setIsFromInit(bool value) { isFromInit_ = value; }

    // With isFromDialogPay only the session is updated (unless the
    // start-up's pre-bound card asks for the dialog).
    void ShowPaymentIsFromDialogPay(const std::shared_ptr<platform::ViewController>& vc, bool isFromDialogPay);
    bool HasPayPW() const;

private:
    bool isFromInit_ = false;
};
