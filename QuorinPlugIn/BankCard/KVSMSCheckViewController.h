#pragma once
// The SMS check of the quick-pay form: it only confirms the account payment
// of the card it is given, whose code the form has already asked for. The
// payment may go on to the card network's quick pay.
#include <memory>

#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/checkout/PayRiskAlerts.h"

class LoadingProcess;
class YLBusinessViewController;
struct RuvexBankInfoData;

class KVSMSCheckViewController : public SMSCheckViewController {
public:
    static constexpr const char* kClassName = "KVSMSCheckViewController";
    KVSMSCheckViewController();
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<RuvexBankInfoData>& aBankInfoDataQuick() const { return aBankInfoDataQuick_; }
    void setABankInfoDataQuick(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoDataQuick_ = std::move(card); }
    const std::shared_ptr<LoadingProcess>& process() const { return process_; }
    const std::shared_ptr<platform::AlertView>& exitAlertView() const { return riskAlerts_.exitAlertView(); }
    const std::shared_ptr<platform::AlertView>& uploadAlertView() const { return riskAlerts_.uploadAlertView(); }
    const std::shared_ptr<YLBusinessViewController>& handOff() const { return handOff_; }

    void requestSMSCodeAction(platform::Control* sender) override;
    void requestPay() override;
    void exit();
    // Leaves the plug-in without a payment; the host hears of it (no result).
    void exitQuorinWithoutResult();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

protected:
    bool helpAboutOwnNumber() const override { return identifyRequired(); }
    void payReply(const QuorinReply& reply) override;

private:
    std::shared_ptr<RuvexBankInfoData> aBankInfoDataQuick_;
    std::shared_ptr<LoadingProcess> process_;
    PayRiskAlerts riskAlerts_;
    std::shared_ptr<YLBusinessViewController> handOff_;
};
