#include "ZqvLib/BaseSendSmsCodeViewController.h"

#include <cmath>
#include <cstdio>

#include "RuvexSession/RuvexResponse.h"
#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/ZendalLoadingBar.h"
#include "ZqvLib/ZendalRequestData.h"
#include "ZqvLib/ZendalTools.h"
#include "framework/DavedActionResponse.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {
const RegisterViewController<BaseSendSmsCodeViewController> registeredBaseSendSmsCodeViewController(
    "BaseSendSmsCodeViewController");
long long nowSeconds() { return static_cast<long long>(std::floor(Clock::now().timeIntervalSince1970())); }
}  // namespace

BaseSendSmsCodeViewController::~BaseSendSmsCodeViewController() {
    countDown_->timeout = -1;
    countDown_->running = false;
}

const std::shared_ptr<ZendalLoadingBar>& BaseSendSmsCodeViewController::loading() {
    if (!loading_) loading_ = std::make_shared<ZendalLoadingBar>();
    return loading_;
}

void BaseSendSmsCodeViewController::viewDidLoad() {
    ZendalBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    double W = view()->bounds().width();
    std::weak_ptr<BaseSendSmsCodeViewController> weak = sharedAs<BaseSendSmsCodeViewController>();
    addHeader("")->addTargetActionForControlEvents(weak, &BaseSendSmsCodeViewController::goback, ControlEventTouchUpInside);
    lbTitle_ = std::make_shared<Label>(Rect{80, 20, W - 160, 44});
    lbTitle_->setTextColor(Color::white());
    lbTitle_->setTextAlignment(TextAlignment::Center);
    lbTitle_->setFont(Font::boldSystemFontOfSize(18));
    lbTitle_->setText(barTitle_);
    view()->addSubview(lbTitle_);
    lbDesc_ = std::make_shared<Label>(Rect{15, 80, W - 30, 25});
    lbDesc_->setText(beforeSendDesc_);
    lbTargetMobileNO_ = std::make_shared<Label>(Rect{15, 105, W - 30, 25});
    // Masked as the first three and the last four digits; a short number is shown as it is.
    lbTargetMobileNO_->setText(mobileNo_.size() >= 7 ? mobileNo_.substr(0, 3) + "****" + mobileNo_.substr(7) : mobileNo_);
    for (auto& label : {lbDesc_, lbTargetMobileNO_}) {
        label->setTextColor(Color::rgb(68, 68, 68));
        view()->addSubview(label);
    }
    tfSmsCode_ = std::make_shared<TextField>(Rect{15, 140, W - 150, 40});
    tfSmsCode_->setPlaceholder("短信验证码");
    tfSmsCode_->setAccessibilityLabel("短信验证码");
    tfSmsCode_->setKeyboardType(KeyboardType::NumberPad);
    tfSmsCode_->setDigitsOnly(true);
    tfSmsCode_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<BaseSendSmsCodeViewController>()));
    view()->addSubview(tfSmsCode_);
    btGetSmsAgain_ = std::make_shared<Button>(Rect{W - 125, 140, 110, 40});
    btGetSmsAgain_->setTitleForState("获取验证码");
    btGetSmsAgain_->setBackgroundColor(Color::rgb(2, 163, 254));
    btGetSmsAgain_->setTitleColorForState(Color::white());
    btGetSmsAgain_->addTargetActionForControlEvents(weak, &BaseSendSmsCodeViewController::getSmsCode,
                                                    ControlEventTouchUpInside);
    view()->addSubview(btGetSmsAgain_);
    btNextStep_ = std::make_shared<Button>(Rect{15, 200, W - 30, 44});
    btNextStep_->setTitleForState("确定");
    btNextStep_->setBackgroundColor(Color::rgb(2, 163, 254));
    btNextStep_->setTitleColorForState(Color::white());
    btNextStep_->addTargetActionForControlEvents(weak, &BaseSendSmsCodeViewController::goNextStep,
                                                 ControlEventTouchUpInside);
    enable(btNextStep_, false);
    view()->addSubview(btNextStep_);
}

void BaseSendSmsCodeViewController::enable(const std::shared_ptr<Button>& button, bool on) {
    if (!button) return;
    button->setEnabled(on);
    button->setUserInteractionEnabled(on);
}

void BaseSendSmsCodeViewController::viewDidAppear(bool animated) {
    ZendalBaseViewController::viewDidAppear(animated);
    if (firstApear_ && sendAlready_) {
        firstApear_ = false;
        yourButtonTitleTime();
    }
}

void BaseSendSmsCodeViewController::viewWillDisappear(bool animated) {
    ZendalBaseViewController::viewWillDisappear(animated);
    if (loading_) loading_->hide();
}

void BaseSendSmsCodeViewController::sendSmsCode(const std::shared_ptr<DavedActionResult>& target) {
    ZendalList data{currentWalletSession(), mobileNo_, usetype_, payPwd_};
    auto screenTarget = std::dynamic_pointer_cast<ZendalBaseViewController>(target);
    if (screenTarget) screenTarget->postActionRequestData("zendalGetSmsCode", std::move(data));
    else postActionRequestData("zendalGetSmsCode", std::move(data));
    if (btGetSmsAgain_) {
        enable(btGetSmsAgain_, false);
        btGetSmsAgain_->setTitleForState("发送中...", ControlStateDisabled);
    }
}

void BaseSendSmsCodeViewController::getSmsCode(Control&) {
    sendSmsCode();
    loading()->show(view());
}

void BaseSendSmsCodeViewController::yourButtonTitleTime() {
    countDown_->running = false;  // a count-down already running stops at its next tick
    countDown_ = std::make_shared<CountDown>();
    countDown_->oldTime = nowSeconds();
    countDown_->timeout = kInterval;
    countDown_->running = true;
    tick(countDown_, sharedAs<BaseSendSmsCodeViewController>());
}

// One second of the count-down, on a worker; the views change on the main thread.
void BaseSendSmsCodeViewController::tick(const std::shared_ptr<CountDown>& countDown,
                                         const std::weak_ptr<BaseSendSmsCodeViewController>& weak) {
    if (!countDown->running) return;
    long long now = nowSeconds();
    if (now - countDown->oldTime < countDown->timeout) {
        long long remaining = countDown->oldTime + countDown->timeout - now;
        char text[32];
        std::snprintf(text, sizeof text, "%.2llds后重新获取", remaining);
        std::string title = text;
        Dispatch::main().async([weak, title] {
            auto s = weak.lock();
            if (!s || !s->btGetSmsAgain_ || s->countDown_->timeout < 0) return;
            s->btGetSmsAgain_->titleLabel()->setFont(Font::systemFontOfSize(13));
            s->lbDesc_->setText(s->afterSendDesc_);
            s->btGetSmsAgain_->setTitleForState(title, ControlStateDisabled);
            s->enable(s->btGetSmsAgain_, false);
        });
        Dispatch::global().after(std::chrono::seconds(1), [countDown, weak] { tick(countDown, weak); });
        return;
    }
    Log::system().debug("结束倒计时...");
    countDown->running = false;
    if (countDown->timeout < 0) return;
    Dispatch::main().async([weak] {
        auto s = weak.lock();
        if (!s || !s->btGetSmsAgain_) return;
        s->btGetSmsAgain_->setTitleForState("重新获取");
        s->lbDesc_->setText(s->beforeSendDesc_);
        s->enable(s->btGetSmsAgain_, true);
        s->btGetSmsAgain_->titleLabel()->setFont(Font::systemFontOfSize(15));
    });
}

bool BaseSendSmsCodeViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range range,
                                                                                           const std::string& text) {
    auto edited = ZendalTools::digitsLengthAfterEdit(utf16::length(field.text()), range.length, text);
    if (!edited) return false;
    std::size_t length = *edited;
    if (length == 6) {
        std::weak_ptr<BaseSendSmsCodeViewController> weak = sharedAs<BaseSendSmsCodeViewController>();
        Dispatch::main().after(std::chrono::milliseconds(200), [weak] {
            if (auto s = weak.lock()) s->hideInput();
        });
    }
    enable(btNextStep_, length == 6);
    return true;
}

void BaseSendSmsCodeViewController::hideInput() { ZendalTools::resignAllTextField(ZendalTools::getBaseView(view())); }

void BaseSendSmsCodeViewController::touchesBeganWithEvent(const TouchSet&, const Event&) {
    if (tfSmsCode_) tfSmsCode_->resignFirstResponder();
}

void BaseSendSmsCodeViewController::goNextStep(Control&) {
    tfSmsCode_->resignFirstResponder();
    const std::string& code = tfSmsCode_->text();
    if (!ZendalTools::matchStrWithRegex(code, "^[0-9]{6}$")) return;
    loading()->show(view());
    if (usetype_ == 2 || usetype_ == 3 || usetype_ == 15) {
        postActionRequestData("zendalCheckSmsCode", ZendalList{currentWalletSession(), mobileNo_, usetype_, code});
        btNextStep_->setEnabled(false);
    } else {
        doComplete();
    }
}

void BaseSendSmsCodeViewController::doComplete() {
    loading()->hide();
    auto delegate = delegate_.lock();
    if (delegate && !tfSmsCode_->text().empty()) {
        delegate->setSmsCodeUsetypeSendSmsCtrl(tfSmsCode_->text(), usetype_, *this);
        if (backWhenConfirm_) returnTo(sourceVC());
    } else {
        showAlert(1, "请输入短信验证码", "确定");
    }
}

void BaseSendSmsCodeViewController::refreshUIWithResultWithActionResponseWithErrorAtProgress(
    const std::string& name, int, const std::shared_ptr<DavedActionResponse>& response, const std::exception_ptr&, int) {
    std::any data = response ? response->responseData() : std::any();
    const RuvexResponse* r = zendal::replyIn(data);
    if (name == "zendalGetSmsCode") {
        loading()->hide();
        if (r && r->isSuccess()) {
            yourButtonTitleTime();
            return;
        }
        showAlert(0, r ? r->text("ERRORINFO").value_or("获取短信验证码失败，请稍后再试！") : "获取短信验证码失败，请稍后再试！",
                  "确定");
        enable(btGetSmsAgain_, true);
        btGetSmsAgain_->setTitleForState("重新获取");
    } else if (name == "zendalCheckSmsCode") {
        loading()->hide();
        btNextStep_->setEnabled(true);
        if (r && r->isSuccess()) {
            if (auto id = r->SESSIONID(); id && !id->empty())
                if (auto session = currentWalletSession()) session->setM_sessionid(*id);
            if (!alertDesc_.empty()) showAlert(0, alertDesc_, "否", {"是"});
            else doComplete();
        } else {
            showAlert(0, r ? r->text("ERRORINFO").value_or("") : "", "确定");
        }
    }
}

void BaseSendSmsCodeViewController::goback(Control&) {
    if (countDown_->timeout >= 1)
        showAlert(1, "短信验证码发送间隔为" + std::to_string(kInterval) + "秒，确定不继续等待并返回吗？", "取消", {"确定"});
    else
        doGoBack();
}

void BaseSendSmsCodeViewController::doGoBack() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void BaseSendSmsCodeViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    ZendalBaseViewController::alertViewClickedButtonAtIndex(alert, index);
    if (index != 1) return;
    if (alert.tag() == 0) doComplete();
    else if (alert.tag() == 1) doGoBack();
}
