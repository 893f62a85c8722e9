#pragma once
// The result of a done top-up or withdrawal: amount, bank and the card's
// last digits; confirm leaves the wallet mode. Laid out by its interface
// file.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/Account/Wallet/RuvexVesquinViewController.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
struct RuvexBankInfoData;

class RuvexCashResultViewController : public RuvexVesquinViewController {
public:
    static constexpr const char* kClassName = "RuvexCashResultViewController";
    RuvexCashResultViewController() : RuvexVesquinViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    // 1 top-up, 2 withdrawal.
    std::int64_t intoPerfect() const { return intoPerfect_; }
    void setIntoPerfect(std::int64_t kind) { intoPerfect_ = kind; }
    const std::string& amount() const { return amount_; }
    void setAmount(std::string amount) { amount_ = std::move(amount); }
    const std::shared_ptr<RuvexBankInfoData>& bankCard() const { return bankCard_; }
    void setBankCard(std::shared_ptr<RuvexBankInfoData> card) { bankCard_ = std::move(card); }
    const std::string& finishTime() const { return finishTime_; }

    std::shared_ptr<platform::Label> lblTextResult() const { return lblTextResult_.lock(); }
    std::shared_ptr<platform::Label> lblCashAmount() const { return lblCashAmount_.lock(); }
    std::shared_ptr<platform::Label> lblCashBankName() const { return lblCashBankName_.lock(); }
    std::shared_ptr<platform::Label> lblCashCardNo() const { return lblCashCardNo_.lock(); }
    std::shared_ptr<platform::Button> btnOK() const { return btnOK_.lock(); }

    void actionBtnOK(platform::Control&) { backToVesquinNoAlert(); }

private:
    std::int64_t intoPerfect_ = 0;
    std::string amount_, finishTime_;
    std::shared_ptr<RuvexBankInfoData> bankCard_;
    std::weak_ptr<platform::Label> lblTextResult_, lblCashAmount_, lblTextBank_, lblCashBankName_, lblTextCardNo_,
        lblCashCardNo_, lblTextTime_, lblFinishTime_;
    std::weak_ptr<platform::Button> btnOK_;
};
