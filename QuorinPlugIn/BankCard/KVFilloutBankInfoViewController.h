#pragma once
// The bank-details form of a quick-pay card payment. The pay dialog opens it
// with the card whose details are missing; the bank-card screens fill in its
// page. It hears a verified pay password from the add-card page.
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"

struct RuvexBankInfoData;

class KVFilloutBankInfoViewController : public RuvexBaseViewController, public AddBankCardViewControllerDelegate {
public:
    static constexpr const char* kClassName = "KVFilloutBankInfoViewController";
    KVFilloutBankInfoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }

    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoDataQuick() const { return aBankInfoDataQuick_; }
    void setABankInfoDataQuick(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoDataQuick_ = std::move(card); }

    bool isQuorinRegister() const { return isQuorinRegister_; }
    void setIsQuorinRegister(bool value) { isQuorinRegister_ = value; }

    void accountWCYMPay(AddBankCardViewController&) override {}

private:
    bool isFromDialog_ = false;
    bool isQuorinRegister_ = false;
    std::shared_ptr<RuvexBankInfoData> aBankInfoDataQuick_;
};
