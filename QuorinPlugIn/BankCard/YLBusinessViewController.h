#pragma once
// The invisible screen that hands a card-network quick payment to the
// quick-pay client and ends the run through the screen or dialog under it.
// Every pay screen and dialog opens it the same way, from the successful
// reply of its pay request (handOff...): the request record and text, the
// order number and date from the reply, the result to hand back, its view on
// top of the opener's view.
#include <memory>
#include <optional>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/device/payment/CardPaymentClient.h"
#include "platform/foundation/Value.h"

namespace platform {
class Timer;
}
class BaseDialogView;
struct YLOrderPaymentReq;

class YLBusinessViewController : public RuvexBaseViewController, public platform::CardPaymentReceiver {
public:
    static constexpr const char* kClassName = "YLBusinessViewController";
    static constexpr const char* kNotFound = "页面走失啦！快去查询订单状态吧！";
    // The client's production environment.
    static constexpr const char* kEnvironment = "01";
    static constexpr std::int32_t kRequestOrderResult = 26;
    static constexpr unsigned kWindowSeconds = 10;
    static constexpr unsigned kMaxQueries = 4;

    YLBusinessViewController() : RuvexBaseViewController(kClassName) {}
    ~YLBusinessViewController() override;
    const char* className() const override { return kClassName; }
    // Invisible over its opener; starts the payment.
    void viewDidLoad() override;

    // ---- the payment and its confirmation ----
    void invoceYLPay(const std::string& requestJson);
    void cardPaymentDidFinishWithResult(const std::string& resultJson) override;
    void queryOrderResult();
    void ProcessSucXML(const QuorinReply& reply) override;
    void ProcessFailXML(const QuorinReply& reply) override;
    void goResult();
    void goErrorResult();
    void startSecondsCountDown();
    void secondsCountDownAction();
    void stopSecondsCountDown();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    unsigned nSecondsCountDown() const { return nSecondsCountDown_; }
    unsigned nCounter() const { return nCounter_; }
    const std::shared_ptr<platform::AlertView>& resultNotFoundAlertView() const { return resultNotFoundAlertView_; }
    // Takes the view (and the screen) off its opener.
    void removeFromOpener();

    // ---- the hand-off ----
    // From a screen: with the result dictionary, or (nothing) with the
    // reply's BACKURL and BACKDATA instead. The screen keeps it as a child.
    static std::shared_ptr<YLBusinessViewController> handOffFromScreen(const QuorinReply& reply,
                                                                       const std::shared_ptr<RuvexBaseViewController>& opener,
                                                                       std::optional<platform::Value> dict);
    // From a dialog, which keeps it.
    static std::shared_ptr<YLBusinessViewController> handOffFromDialog(const QuorinReply& reply,
                                                                       const std::shared_ptr<BaseDialogView>& opener,
                                                                       platform::Value dict);
    static YLOrderPaymentReq orderPaymentReq(const QuorinReply& reply);
    // The first eight characters of the trade time, else "".
    static std::string orderCreateDateFor(const std::optional<std::string>& tradeTime);
    // The record as pretty-printed JSON; a slash is written as it is.
    static std::string requestJsonFor(const YLOrderPaymentReq& req);

    // ---- what the opener sets ----
    const std::string& reqJson() const { return reqJson_; }
    void setReqJson(std::string value) { reqJson_ = std::move(value); }
    const std::string& orderNO() const { return orderNO_; }
    void setOrderNO(std::string value) { orderNO_ = std::move(value); }
    const std::string& orderCreateDate() const { return orderCreateDate_; }
    void setOrderCreateDate(std::string value) { orderCreateDate_ = std::move(value); }
    const std::optional<platform::Value>& dict() const { return dict_; }
    void setDict(std::optional<platform::Value> value) { dict_ = std::move(value); }
    const std::string& strBackURL() const { return strBackURL_; }
    void setStrBackURL(std::string value) { strBackURL_ = std::move(value); }
    const std::string& strBackData() const { return strBackData_; }
    void setStrBackData(std::string value) { strBackData_ = std::move(value); }
    // The opener, held weakly: it keeps this screen.
    std::shared_ptr<RuvexBaseViewController> fatherScreen() const { return fatherScreen_.lock(); }
    void setFatherClass(const std::shared_ptr<RuvexBaseViewController>& screen) { fatherScreen_ = screen; }
    std::shared_ptr<BaseDialogView> fatherDialog() const { return fatherDialog_.lock(); }
    void setFatherClass(const std::shared_ptr<BaseDialogView>& dialog) { fatherDialog_ = dialog; }

private:
    static std::shared_ptr<YLBusinessViewController> make(const QuorinReply& reply);
    std::shared_ptr<YLBusinessViewController> me();
    // The result for the host when the payment is not confirmed.
    platform::Value unconfirmedResult() const;
    void cancelTimers();

    std::shared_ptr<platform::CardPaymentClient> client_;
    // The run loop keeps valid timers alive; the screen only points at them.
    std::weak_ptr<platform::Timer> timer_, nextQuery_;
    unsigned nSecondsCountDown_ = 0;
    unsigned nCounter_ = 0;
    std::shared_ptr<platform::AlertView> resultNotFoundAlertView_;

    std::string reqJson_, orderNO_, orderCreateDate_, strBackURL_, strBackData_;
    std::optional<platform::Value> dict_;
    std::weak_ptr<RuvexBaseViewController> fatherScreen_;
    std::weak_ptr<BaseDialogView> fatherDialog_;
};
