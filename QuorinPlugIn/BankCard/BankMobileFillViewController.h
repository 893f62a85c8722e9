#pragma once
// The bank mobile number page of the quick-pay card road: for a bound card
// the card chosen, else a new card. Its screen comes from its interface file.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

struct QuorinBankInfoData;

class BankMobileFillViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "BankMobileFillViewController";
    BankMobileFillViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    bool isSelectedBankCard() const { return isSelectedBankCard_; }
    void setIsSelectedBankCard(bool value) { isSelectedBankCard_ = value; }
    const std::shared_ptr<QuorinBankInfoData>& selectedBankCard() const { return selectedBankCard_; }
    void setSelectedBankCard(std::shared_ptr<QuorinBankInfoData> value) { selectedBankCard_ = std::move(value); }

private:
    bool isSelectedBankCard_ = false;
    std::shared_ptr<QuorinBankInfoData> selectedBankCard_{};
};
