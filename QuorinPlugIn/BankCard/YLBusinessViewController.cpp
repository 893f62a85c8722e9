#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"

#include <chrono>

#include "QuorinPlugIn/BankCard/YLOrderPaymentReq.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/checkout/RuvexPayResult.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"

using namespace std::chrono_literals;

YLBusinessViewController::~YLBusinessViewController() { cancelTimers(); }

std::shared_ptr<YLBusinessViewController> YLBusinessViewController::me() {
    return std::static_pointer_cast<YLBusinessViewController>(self());
}

void YLBusinessViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clear());
    view()->setOpaque(false);
    invoceYLPay(reqJson_);
}

void YLBusinessViewController::invoceYLPay(const std::string& requestJson) {
    PopLoadingDialog::dismiss();
    client_ = platform::CardPaymentClient::create();
    client_->startPayWithRequestReceiverEnvironment(requestJson, std::weak_ptr<platform::CardPaymentReceiver>(me()),
                                                    kEnvironment);
}

void YLBusinessViewController::cardPaymentDidFinishWithResult(const std::string& resultJson) {
    const platform::Value answer = platform::Value::parse(resultJson, nullptr, false);
    auto member = [&](const char* name) {
        return answer.is_object() && answer.contains(name) && answer[name].is_string() ? answer[name].get<std::string>()
                                                                                      : std::string();
    };
    const std::string code = member("respCode");
    if (code == "0000" && member("Status") == "02") {
        startSecondsCountDown();
        queryOrderResult();  // the sender shows the loading window
        return;
    }
    if (code != "9998") showNotice("", member("respDesc"));  // 9998: the payer closed the client's window
    removeFromOpener();
}

void YLBusinessViewController::queryOrderResult() {
    VeltoHttpRequest::sharedClient()->requestOrderResultOrderNoOrderCreateDate(asDelegate(), orderNO_, orderCreateDate_);
    setRequest(kRequestOrderResult);
    ++nCounter_;
}

void YLBusinessViewController::ProcessSucXML(const QuorinReply& reply) {
    if (request() != kRequestOrderResult) return;
    if (reply.body("ISPAYED") == "1") {
        PopLoadingDialog::dismiss();
        stopSecondsCountDown();
        std::weak_ptr<YLBusinessViewController> weak = me();
        platform::Dispatch::main().async([weak] {
            if (auto screen = weak.lock()) screen->goResult();
        });
        return;
    }
    if (nCounter_ < kMaxQueries && nSecondsCountDown_ != 0) {
        std::weak_ptr<YLBusinessViewController> weak = me();
        nextQuery_ = platform::Timer::scheduled(1s, false, [weak](platform::Timer&) {
            if (auto screen = weak.lock()) screen->queryOrderResult();
        });
        return;
    }
    PopLoadingDialog::dismiss();
    nCounter_ = 0;
    resultNotFoundAlertView_ = std::make_shared<platform::AlertView>(
        "", kNotFound, std::weak_ptr<platform::AlertViewDelegate>(me()), "确定");
    resultNotFoundAlertView_->show();
}

void YLBusinessViewController::ProcessFailXML(const QuorinReply&) { dismissLoadingBox(); }

void YLBusinessViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert != resultNotFoundAlertView_.get()) {
        RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
        return;
    }
    if (index != 0) return;
    std::weak_ptr<YLBusinessViewController> weak = me();
    platform::Dispatch::main().async([weak] {
        if (auto screen = weak.lock()) screen->goErrorResult();
    });
}

void YLBusinessViewController::goResult() {
    cancelTimers();
    platform::Value result = dict_ ? *dict_ : platform::Value::object();
    if (!dict_) {
        result["BackURL"] = strBackURL_;
        result["BackData"] = strBackData_;
        // Paid, as every other paid road tells the host: without it the host
        // counts the order as not paid.
        result["Success"] = RuvexPayResult::kPaid;
    }
    auto keep = me();
    if (auto screen = fatherScreen()) {
        std::weak_ptr<YLBusinessViewController> weak = keep;
        screen->BackToMainVCCallBack(std::move(result), [weak] {
            if (auto self = weak.lock()) self->removeFromOpener();
        });
    } else if (auto dialog = fatherDialog()) {
        dialog->BackToMainVC(dict_);
    }
}

platform::Value YLBusinessViewController::unconfirmedResult() const {
    // Only what the host needs to go back to the merchant: without "Success"
    // the host reads it as not paid.
    platform::Value result = platform::Value::object();
    if (!dict_) {
        result["BackURL"] = strBackURL_;
        result["BackData"] = strBackData_;
    }
    return result;
}

void YLBusinessViewController::goErrorResult() {
    cancelTimers();
    auto keep = me();
    if (auto screen = fatherScreen()) {
        std::weak_ptr<YLBusinessViewController> weak = keep;
        screen->BackToMainVCWithNoAlertCallBack(unconfirmedResult(), [weak] {
            if (auto self = weak.lock()) self->removeFromOpener();
        });
    } else if (auto dialog = fatherDialog()) {
        dialog->BackToMainVCWithNoAlert(unconfirmedResult());
    }
}

void YLBusinessViewController::startSecondsCountDown() {
    stopSecondsCountDown();
    nSecondsCountDown_ = kWindowSeconds;
    std::weak_ptr<YLBusinessViewController> weak = me();
    timer_ = platform::Timer::scheduled(1s, true, [weak](platform::Timer& timer) {
        auto screen = weak.lock();
        if (!screen) {
            timer.invalidate();
            return;
        }
        screen->secondsCountDownAction();
    });
}

void YLBusinessViewController::secondsCountDownAction() {
    if (nSecondsCountDown_ > 0) --nSecondsCountDown_;
    if (nSecondsCountDown_ == 0) stopSecondsCountDown();
}

void YLBusinessViewController::stopSecondsCountDown() {
    if (auto timer = timer_.lock()) timer->invalidate();
    timer_.reset();
}

void YLBusinessViewController::cancelTimers() {
    stopSecondsCountDown();
    if (auto timer = nextQuery_.lock()) timer->invalidate();
    nextQuery_.reset();
}

void YLBusinessViewController::removeFromOpener() {
    auto keep = me();
    cancelTimers();
    view()->removeFromSuperview();
    if (parentViewController()) removeFromParentViewController();
}

YLOrderPaymentReq YLBusinessViewController::orderPaymentReq(const QuorinReply& reply) {
    YLOrderPaymentReq req;
    req.Version = reply.text("//ROOT/BODY/VERSION");
    req.MerchantId = reply.text("//ROOT/BODY/MERCHANTID");
    req.MerchOrderId = reply.text("//ROOT/BODY/MERCHORDERID");
    req.Amount = reply.text("//ROOT/BODY/AMOUNT");
    req.TradeTime = reply.text("//ROOT/BODY/TRADETIME");
    req.OrderId = reply.text("//ROOT/BODY/ORDERID");
    req.Sign = reply.text("//ROOT/BODY/SIGN");
    return req;
}

std::string YLBusinessViewController::orderCreateDateFor(const std::optional<std::string>& tradeTime) {
    return tradeTime && tradeTime->size() >= 8 ? tradeTime->substr(0, 8) : std::string();
}

std::string YLBusinessViewController::requestJsonFor(const YLOrderPaymentReq& req) {
    // The writer leaves "/" unescaped, so nothing needs stripping and escaped
    // characters of the values stay intact.
    auto bytes = ObjectConvertTools::getJSONOptionsError(req, ObjectConvertTools::kPrettyPrinted);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::shared_ptr<YLBusinessViewController> YLBusinessViewController::make(const QuorinReply& reply) {
    const auto req = orderPaymentReq(reply);
    auto screen = std::make_shared<YLBusinessViewController>();
    screen->setOrderNO(reply.body("RPMORDERNO"));
    screen->setOrderCreateDate(orderCreateDateFor(req.TradeTime));
    screen->setReqJson(requestJsonFor(req));
    return screen;
}

std::shared_ptr<YLBusinessViewController> YLBusinessViewController::handOffFromScreen(
    const QuorinReply& reply, const std::shared_ptr<RuvexBaseViewController>& opener, std::optional<platform::Value> dict) {
    auto screen = make(reply);
    screen->setFatherClass(opener);
    if (dict) {
        screen->setDict(std::move(dict));
    } else {
        screen->setStrBackURL(reply.body("BACKURL"));
        screen->setStrBackData(reply.body("BACKDATA"));
    }
    if (opener) {
        opener->addChildViewController(screen);
        opener->view()->addSubview(screen->view());
    }
    return screen;
}

std::shared_ptr<YLBusinessViewController> YLBusinessViewController::handOffFromDialog(
    const QuorinReply& reply, const std::shared_ptr<BaseDialogView>& opener, platform::Value dict) {
    auto screen = make(reply);
    screen->setFatherClass(opener);
    screen->setDict(std::move(dict));
    if (opener) {
        opener->handOffScreen = screen;
        opener->addSubview(screen->view());
    }
    return screen;
}

namespace {
const platform::RegisterViewController<YLBusinessViewController> registeredYLBusinessViewController(
    YLBusinessViewController::kClassName);
}
