#pragma once
// What the utility bill screens (electricity; water and gas) share: the bill
// query on each appearance, the amount field's rules, the pay checks, the
// order, the hand-off to the payment plug-in and its result, the finish
// notice and the record detail after it, the pay-limit hint, and the offer to
// save the account with its alias. A subclass lays out and shows the bill.
#include <functional>
#include <memory>
#include <string>

#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "app/widgets/ChooseAlertView.h"
#include "messages/billkinds/BillKinds.h"
#include "messages/life/GetWaterElectronicGasAccountInfo321.pb.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

class LifeAccount;
class LifeAccountManager;
class UserContext;
namespace platform {
class ProgressHUD;
}

class LifeBillViewController : public PelixBaseViewController,
                               public PostCallBackDelegate,
                               public QuorinInterfaceDelegate,
                               public platform::TextFieldDelegate,
                               public platform::AlertViewDelegate,
                               public ChooseAlertViewDelegate {
public:
    static constexpr const char* kQueryType = billkinds::kUtilityMessages.bill;
    static constexpr const char* kOrderType = billkinds::kUtilityMessages.order;
    static constexpr const char* kFinishType = "3.15.1";
    static constexpr const char* kAliasType = "3.44.1";
    static constexpr double kFinishDelay = 0.5;
    enum Tag : long { kPayTag = 1, kHintTag = 6 };

    // A new bill screen of the kind's class (the saved-account list opens each
    // bill kind's accounts on one, titled by the kind); nothing for another type.
    static std::shared_ptr<LifeBillViewController> makeForType(const std::string& type);

    LifeBillViewController();
    ~LifeBillViewController() override;

    const std::shared_ptr<LifeAccount>& lifeAccount() const { return lifeAccount_; }
    void setLifeAccount(std::shared_ptr<LifeAccount> a) { lifeAccount_ = std::move(a); }
    const std::string& notice() const { return notice_; }
    void setNotice(std::string n) { notice_ = std::move(n); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void rightButtonTouch(platform::Control&) override;
    void backgroundTap() override;

    void selectAccountInfo();
    virtual void buttonTouch(platform::Control& sender);
    void costRequestInfo();
    void zendalPay();
    void chargeFinish();
    void codeViewHiden1();
    void saveLifeAccount(const std::shared_ptr<LifeAccount>& account);
    void saveAutoLifeAccount(const std::shared_ptr<LifeAccount>& account);
    void showSetTagAlertView();
    void updateLifeAccountWithTag(const std::string& tag);

    void callBackStringErrorCode(const platform::Value* reply, long code) override;
    bool respondsToCallBackStringErrorCode() const override { return true; }
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void QuorinInterfaceDidFinishWithData(const std::shared_ptr<platform::ViewController>& sender,
                                          const platform::Value* data) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::Range,
                                                                 const std::string&) override;
    bool textFieldShouldReturn(platform::TextField&) override;
    void alertViewClickedButtonAtIndex(platform::AlertView&, long index) override;
    void onChooseAlertViewClickAtButtonIndexWithChooseStr(ChooseAlertView&, long index, const std::string& text) override;

    // The amount rules, on the field's text and the proposed replacement.
    static bool amountChangeAllowed(platform::TextField& field, const std::string& replacement);

    using BillReply = GetWaterElectronicGasAccountInfo::Reply;
    const BillReply& bill() const { return bill_; }
    float costPrice() const { return costPrice_; }
    const std::string& snID() const { return snID_; }
    const std::shared_ptr<platform::TextField>& costField() const { return costField_; }
    const std::shared_ptr<platform::Button>& costButton() const { return costButton_; }
    const std::shared_ptr<platform::View>& popupView() const { return popupView_; }
    const std::string& userNameShown() const { return userName_; }

protected:
    // Builds the layout; it must make costField_ and costButton_.
    virtual void initViews() = 0;
    // Shows a successful query's content.
    virtual void showBill(const BillReply& bill) = 0;
    // The kind of the account shown, or nothing.
    const billkinds::BillKind* billKind() const;
    // The amount the checks see, from the field's text.
    virtual double payAmount(const std::string& text) const;
    // What runs once the checks have passed (the electricity screen asks about its tips first).
    virtual void checksPassed() { goToPay(); }
    void goToPay();
    void closeOverlays();
    virtual void closeScreenOverlay() {}
    // The pay-limit hint button at the end of an amount row.
    std::shared_ptr<platform::Button> makeHintButton(const platform::Rect& frame);
    std::shared_ptr<platform::TextField> makeCostField(const platform::Rect& frame);
    std::shared_ptr<platform::Button> makePayButton(const platform::Rect& frame);
    void updatePayButton();
    // Shows a view on the key window, over the bar.
    void showOverWindow(const std::shared_ptr<platform::View>& overlay);

    std::shared_ptr<UserContext> userContext_;
    std::shared_ptr<LifeAccountManager> accountManager_;
    std::shared_ptr<LifeAccount> lifeAccount_;
    std::string notice_;
    // The last bill queried; its account, sequenceId and selectId go in the order.
    BillReply bill_;
    float costPrice_ = 0;
    std::string userName_;
    std::string sessionId_, snID_;
    std::shared_ptr<platform::TextField> costField_;
    std::shared_ptr<platform::Button> costButton_;
    std::shared_ptr<platform::ProgressHUD> HUD_;
    std::shared_ptr<platform::View> popupView_;

private:
    void takeQueryReply(const BillReply& bill);
    void takeOrderReply(const platform::Value* reply, const std::string& code);
    void queryFailed();
    void pushRecordDetail();

    std::shared_ptr<ChooseAlertView> chooser_;
    std::shared_ptr<platform::AlertView> finishAlert_;
    // Pay waits for a successful query; a refused order keeps it off for good.
    bool queried_ = false, ordering_ = false, orderFailed_ = false;
    bool autoSaveSent_ = false;
    std::string orderPayment_;
};
