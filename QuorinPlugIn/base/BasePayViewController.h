#pragma once
// The base of the plug-in's full-screen pay pages that ask for the pay
// password: the page head (prompt, amount, the bar with its pay-means
// switch), the split of the order over the chosen means, the answers to the
// pay-password refusals, the pay and reset-check replies, the list of means
// to switch to and the large-amount upgrade.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/BaseSMSViewController.h"
#include "QuorinPlugIn/checkout/PayTypeListViewController.h"

namespace platform {
class Label;
}
struct RuvexBankInfoData;

class BasePayViewController : public BaseSMSViewController, public PayTypeListViewControllerDelegate {
public:
    // The kinds a pick of the base's own list carries.
    enum PayKind : std::int32_t { kEcoupon = 0, kAccount = 1, kRuvexWallet = 2, kBankCard = 3 };
    static constexpr std::int32_t kPay = 5;
    static constexpr std::int32_t kCheckPassword = 4;

    using BaseSMSViewController::BaseSMSViewController;
    const char* className() const override { return "BasePayViewController"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    const std::string& strPrompt() const { return strPrompt_; }
    void setStrPrompt(std::string text) { strPrompt_ = std::move(text); }
    std::shared_ptr<platform::Label> lblPrompt() const { return lblPrompt_.lock(); }
    std::shared_ptr<platform::Label> lblOrderAmount() const { return lblOrderAmount_.lock(); }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoData() const { return aBankInfoData_; }
    void setABankInfoData(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoData_ = std::move(card); }
    const std::shared_ptr<platform::AlertView>& errorPWAlertView() const { return errorPWAlertView_; }
    const std::shared_ptr<platform::AlertView>& avPWLocked() const { return avPWLocked_; }
    const std::shared_ptr<platform::AlertView>& resetPWDAlertView() const { return resetPWDAlertView_; }
    const std::shared_ptr<platform::AlertView>& ruvexWalletPWAlertView() const { return ruvexWalletPWAlertView_; }

    // Writes the three shares of the order into the session.
    void PayAction(platform::Control* sender);
    bool generalExceptionHandling(const std::string& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void SwitchPayTypeList();
    virtual void PayTypeListDidTapPayTypeAtIndex(PayTypeListViewController& list, std::int32_t kind, std::uint64_t index);
    void EnterLargeMoney();
    // Clears the pay-password entry; the refusal alerts call it.
    virtual void resetPayPwView() {}

    // The list's own callback is not answered here: a pick applies through
    // PayTypeListDidTapPayTypeAtIndex.
    bool respondsToPayTypeListDidTap() const override { return false; }

    // The rows of the means list, in list order.
    PayTypeListViewController::PayTypes payTypeRows() const;

protected:
    void resetLater();

private:
    std::string strPrompt_;
    std::weak_ptr<platform::Label> lblPrompt_, lblOrderAmount_;
    std::shared_ptr<RuvexBankInfoData> aBankInfoData_;
    std::shared_ptr<platform::AlertView> errorPWAlertView_, avPWLocked_, resetPWDAlertView_, ruvexWalletPWAlertView_;
};
