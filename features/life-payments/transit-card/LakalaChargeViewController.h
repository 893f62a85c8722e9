#pragma once
// Tops up a transit card held in a Bluetooth wristband: scan and connect the
// band, read the card's number and balance over a logical channel, choose an
// amount, then order with the card company, pay through the payment plug-in,
// load the chip (VERIFY, INITIALIZE FOR LOAD, MAC2, CREDIT FOR LOAD) and
// confirm or revoke; a paid order that was never loaded is loaded from the
// restore button. Connect, session, channel and every card exchange run on
// the global queue; their results come back to the main loop, and the
// loading view shown meanwhile keeps a second sequence from starting.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "shell/PelixBaseViewController.h"
#include "features/life-home/bills/KeyboardShift.h"
#include "features/life-payments/transit-card/ECardChargeEntity.h"
#include "features/life-payments/transit-card/ECardInfo.h"
#include "platform/device/cardreader/CardReader.h"
#include "platform/device/cardreader/SEService.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

class UserContext;
namespace platform {
class Label;
class RadioButton;
class RadioButtonGroup;
class SEChannel;
class SESession;
}  // namespace platform

class LakalaChargeViewController : public PelixBaseViewController,
                                   public platform::CardReaderDelegate,
                                   public platform::SEServiceCallback,
                                   public QuorinInterfaceDelegate,
                                   public platform::ActionSheetDelegate,
                                   public platform::AlertViewDelegate,
                                   public platform::TextFieldDelegate,
                                   public platform::ScrollViewDelegate {
public:
    static constexpr const char* kClassName = "LakalaChargeViewController";
    static constexpr const char* kTransitAid = "031345465131";
    static constexpr double kScanSeconds = 6, kServiceSeconds = 3;
    enum CardTag : long { kNoService = 0, kServiceConnected = 1 };

    LakalaChargeViewController();
    ~LakalaChargeViewController() override;
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftButtonTouch(platform::Control& sender) override;
    void backgroundTap() override;

    // ---- amount and buttons ----
    void selectedRadioButtonChanged(platform::RadioButton& button);
    void chargeBtnPressed();
    void recordBtnPressed();
    void restoreBtnPressed();
    void showPayLimitTips();
    void closePopView();
    void alertViewClickedButtonAtIndex(platform::AlertView&, long index) override;
    bool textFieldShouldReturn(platform::TextField&) override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::Range,
                                                                 const std::string&) override;

    // ---- the band ----
    void scanDevices();
    void showDevices();
    void actionSheetClickedButtonAtIndex(platform::ActionSheet&, long index) override;
    void serviceConnected(platform::SEService& service) override;
    void openSessionAndChannel();
    void reloadCardInfo();
    void onDeviceConnected() override;
    void onDeviceDisconnected() override;
    void onDecodeError(int code) override;

    // ---- the load ----
    void checkRestoreOrderFirst();
    void startChargeProcess();
    void QuorinInterfaceDidFinishWithData(const std::shared_ptr<platform::ViewController>& sender,
                                          const platform::Value* data) override;
    void initForLoadChargeMoney(const std::string& orderId, const std::string& fen);
    void getMac2WithCardIdCardSeqAmtKaRandMac1CardValdateOrderId(const std::string& cardId, const std::string& cardSeq,
                                                                 const std::string& amt, const std::string& ka,
                                                                 const std::string& rand, const std::string& mac1,
                                                                 const std::string& cardValdate,
                                                                 const std::string& orderId);
    void chargeWithMac2AndTime(const std::string& mac2, const std::string& reqtime);
    void confirmChargeWithTAC(const std::string& tac);
    void revokeChargeWithCardIdCardSeqAmtKaRandMac1CardValdateOrderId(const std::string& cardId, const std::string& cardSeq,
                                                                      const std::string& amt, const std::string& ka,
                                                                      const std::string& rand, const std::string& mac1,
                                                                      const std::string& cardValdate,
                                                                      const std::string& orderId);

    // ---- messages ----
    void showProgressMessage(const std::string& text);
    void dismissProgressView();
    void showFailedAlertWithString(const std::string& text);
    void showInfoAlertWithString(const std::string& text);

    const std::optional<ECardInfo>& eCardInfo() const { return eCardInfo_; }
    const std::optional<ECardChargeEntity>& eCardChargeEntity() const { return eCardChargeEntity_; }
    const std::string& orderId() const { return orderId_; }
    const std::string& posseq() const { return posseq_; }
    long balance() const { return balance_; }
    const std::shared_ptr<platform::Label>& cardNumLabel() const { return cardNumLabel_; }
    const std::shared_ptr<platform::Label>& cardBalanceLabel() const { return cardBalanceLabel_; }
    const std::shared_ptr<platform::Button>& cardControllBtn() const { return cardControllBtn_; }
    const std::shared_ptr<platform::TextField>& chargeTextField() const { return chargeTextField_; }
    const std::vector<std::shared_ptr<platform::RadioButton>>& radioButtons() const { return radioButtons_; }
    const std::shared_ptr<platform::View>& popupView() const { return popupView_; }

private:
    enum class Restore { BeforeCharge, Button };
    void initViews();
    void layoutGroups();
    void forgetCard();
    void showCard();
    void lookForUnfinishedOrder(Restore why);
    std::shared_ptr<platform::SEChannel> openChannel() const;

    std::shared_ptr<UserContext> userContext_;
    platform::CardReader* reader_ = nullptr;
    std::shared_ptr<platform::SEService> service_;
    std::shared_ptr<platform::SESession> session_;
    std::shared_ptr<platform::SEChannel> channel_;
    std::optional<ECardInfo> eCardInfo_;
    std::optional<ECardChargeEntity> eCardChargeEntity_;
    std::string orderId_, posseq_;
    long balance_ = 50;
    std::vector<std::string> deviceNames_;
    std::map<std::string, std::string> foundDevices_;

    std::shared_ptr<platform::ScrollView> scrollGroupView_;
    std::shared_ptr<platform::View> cardGroupView_, inputViewGroup_, payGroupView_, popupView_;
    std::shared_ptr<platform::Label> cardNumLabel_, cardBalanceLabel_;
    std::shared_ptr<platform::Button> cardControllBtn_;
    std::shared_ptr<platform::TextField> chargeTextField_;
    std::shared_ptr<platform::RadioButtonGroup> radioGroup_;
    std::vector<std::shared_ptr<platform::RadioButton>> radioButtons_;
    std::shared_ptr<platform::ActionSheet> sheet_;
    std::shared_ptr<platform::AlertView> alert_;
    KeyboardShift keyboard_;
};
