#pragma once
// The upstream-SMS check: the server shows a question as a picture, the
// payer sends the answer by SMS from the bank's reserved number to the
// service number within 90 seconds, the screen asks the server (up to six
// polls in a 30-second window) whether it came, then pays. Its opener sets
// what is set below; its screen comes from its interface file in
// QuorinLibBundle.bundle.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/BaseSMSViewController.h"
#include "QuorinPlugIn/checkout/PayRiskAlerts.h"
#include "platform/device/messaging/MFMessageComposeViewController.h"

namespace platform {
class Button;
class ImageView;
class TextView;
class Timer;
}  // namespace platform
class YLBusinessViewController;
struct RuvexBankInfoData;

class LargeMoneyUpgradeUpgoingSMSViewController : public BaseSMSViewController,
                                                  public platform::MFMessageComposeViewControllerDelegate {
public:
    static constexpr const char* kClassName = "LargeMoneyUpgradeUpgoingSMSViewController";
    static constexpr const char* kExpired = "请重新刷新下图左侧的问题图片";
    static constexpr const char* kNoSMS = "该设备不支持短信功能";
    static constexpr const char* kComposerTitle = "验证短信";
    // What `request` holds while each request is out.
    static constexpr std::int32_t kRequestQuestion = kRequestSMS;
    static constexpr std::int32_t kRequestPoll = 11;
    static constexpr std::int32_t kRequestPay = 6;
    static constexpr std::uint64_t kAnswerSeconds = 30;
    static constexpr std::uint64_t kPollsPerRound = 6;
    static constexpr double kPollTimeOut = 5;

    LargeMoneyUpgradeUpgoingSMSViewController() : BaseSMSViewController(kClassName) { setNCountDown(kCountDownSeconds); }
    ~LargeMoneyUpgradeUpgoingSMSViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- what the opener sets ----
    const std::string& strSMSJRNNO() const { return strSMSJRNNO_; }
    void setStrSMSJRNNO(std::string value) { strSMSJRNNO_ = std::move(value); }
    const std::string& strSMSPort() const { return strSMSPort_; }
    void setStrSMSPort(std::string value) { strSMSPort_ = std::move(value); }
    const std::string& strSMSAnswerURL() const { return strSMSAnswerURL_; }
    void setStrSMSAnswerURL(std::string value) { strSMSAnswerURL_ = std::move(value); }
    const std::string& strBankMobileNo() const { return strBankMobileNo_; }
    void setStrBankMobileNo(std::string value) { strBankMobileNo_ = std::move(value); }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoDataQuick() const { return aBankInfoDataQuick_; }
    void setABankInfoDataQuick(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoDataQuick_ = std::move(card); }
    // The check of the large-amount upgrade, from the payment SMS reply's
    // journal, service number and picture; the reserved number is that of
    // the session's chosen card.
    static std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController> forUpgrade(std::string journal, std::string port,
                                                                                 std::string pictureURL);

    // ---- state ----
    std::uint64_t nAnswerCountDown() const { return nAnswerCountDown_; }
    std::uint64_t nCounter() const { return nCounter_; }
    std::uint64_t nResult() const { return nResult_; }
    const std::string& strError() const { return strError_; }
    const std::string& tipString() const { return tipString_; }
    const std::shared_ptr<platform::Timer>& timerAnswerCountDown() const { return timerAnswerCountDown_; }
    // The next poll, while one waits for its time.
    const std::shared_ptr<platform::Timer>& timerPoll() const { return timerPoll_; }
    // The SMS composer while it is up.
    const std::shared_ptr<platform::MFMessageComposeViewController>& composer() const { return composer_; }
    const std::shared_ptr<platform::AlertView>& refreshAlertView() const { return refreshAlertView_; }
    const std::shared_ptr<platform::AlertView>& exitAlertView() const { return risk_.exitAlertView(); }
    const std::shared_ptr<platform::AlertView>& uploadAlertView() const { return risk_.uploadAlertView(); }

    std::shared_ptr<platform::TextView> tipTextView() const { return tipTextView_.lock(); }
    std::shared_ptr<platform::ImageView> ivSMSAnswer() const { return ivSMSAnswer_.lock(); }
    std::shared_ptr<platform::Button> btnSMSAnswerRefresh() const { return btnSMSAnswerRefresh_.lock(); }
    std::shared_ptr<platform::ImageView> imgRefresh() const { return imgRefresh_.lock(); }
    std::shared_ptr<platform::Button> btnNext() const { return btnNext_.lock(); }

    // Seconds until the next poll after a "keep waiting" answer: to the next
    // 5-second mark of the answer window; a full 5 seconds when no second
    // has gone since the last poll, none when the last one fell on a mark
    // that has since passed.
    static double pollDelay(std::uint64_t answerCountDown, std::uint64_t countDownAtLastPoll);

    // ---- actions ----
    // The base's code request at load: this screen sends none.
    void requestSMSCodeAction(platform::Control*) override {}
    bool respondsToCountDownAction() const override { return true; }
    void countDownAction() override;
    void ShowSMSData();
    void ShowPromptText();
    void EditSMSAction(platform::Control& sender);
    void messageComposeViewControllerDidFinishWithResult(platform::MFMessageComposeViewController& composer,
                                                         platform::MessageComposeResult result) override;
    void NextAction(platform::Control& sender);
    void pollingSMSResult();
    void RefreshSMSAnswerAction(platform::Control* sender);
    void TapToViewAction(platform::Control& sender);
    void backPressed();

    bool generalExceptionHandling(const std::string& reply) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController> me();
    void pollReply(const QuorinReply& reply);
    void questionReply(const QuorinReply& reply);
    void payReply(const QuorinReply& reply);
    void questionExpired();
    void showRefreshAlert(const std::string& message);
    void stopAnswerCountDown();
    void cancelPoll();
    // Everything that runs on its own while the screen shows: the two
    // count-downs and the waiting poll.
    void stopAll();

    std::string strSMSJRNNO_, strSMSPort_, strSMSAnswerURL_, strBankMobileNo_;
    bool isFromDialog_ = false;
    std::shared_ptr<RuvexBankInfoData> aBankInfoDataQuick_;

    std::uint64_t nAnswerCountDown_ = kAnswerSeconds;
    std::uint64_t nCounter_ = 0;
    std::uint64_t nResult_ = 0;
    std::string strError_, tipString_;
    // Polling belongs to the screen on show: a poll answered after it left
    // goes no further.
    bool showing_ = false;
    std::shared_ptr<platform::Timer> timerAnswerCountDown_, timerPoll_;
    std::shared_ptr<platform::MFMessageComposeViewController> composer_;
    std::shared_ptr<platform::AlertView> refreshAlertView_, noticeAlertView_;
    PayRiskAlerts risk_;
    std::shared_ptr<YLBusinessViewController> handOff_;

    std::weak_ptr<platform::TextView> tipTextView_;
    std::weak_ptr<platform::ImageView> ivSMSAnswer_, imgRefresh_;
    std::weak_ptr<platform::Button> btnSMSAnswerRefresh_, btnNext_;
};
