#include "QuorinPlugIn/Account/Wallet/RuvexResetpasswordController.h"

#include "QuorinPlugIn/Account/Wallet/VesquinLook.h"
#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"
#include "QuorinPlugIn/base/WeakAction.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

void RuvexResetpasswordController::viewDidLoad() {
    RuvexVesquinViewController::viewDidLoad();
    CreatePayNavWithTitle("设置支付密码");
    inits();
    successful();
}

void RuvexResetpasswordController::inits() {
    auto me = std::static_pointer_cast<RuvexResetpasswordController>(self());
    panel_.build(*view(), "设置新支付密码", 268, std::weak_ptr<platform::TextFieldDelegate>(me),
                 weakControlAction(me.get(), &RuvexResetpasswordController::step));
    const double width = VesquinLook::screenWidth();
    ruleText_ = std::make_shared<platform::TextView>(platform::Rect{15, 133, width - 30, 140});
    ruleText_->setText(std::string("支付密码为6位数，用于支付验证。不能过于简单（如111111，123123，") + "123456" +
                       "等），不能与手机号码的任意6位连续数字相同");
    ruleText_->setTextColor(platform::Color::rgb(161, 161, 161));
    ruleText_->setBackgroundColor(platform::Color::clear());
    ruleText_->setFont(platform::Font::boldSystemFontOfSize(VesquinLook::isNarrowScreen() ? 15 : 17));
    ruleText_->setEditable(false);
    ruleText_->setUserInteractionEnabled(false);
    view()->addSubview(ruleText_);
}

void RuvexResetpasswordController::successful() {
    const auto bounds = view()->bounds();
    VWsuccessful_ = std::make_shared<platform::View>(bounds);
    VWsuccessful_->setBackgroundColor(platform::Color::white());
    VWsuccessful_->addSubview(VesquinLook::centredLabel(
        {0, 80, bounds.width(), 25}, "设置新支付密码成功，请妥善保管", platform::Color::rgb(51, 51, 51),
        platform::Font::boldSystemFontOfSize(VesquinLook::isNarrowScreen() ? 17 : 19)));
    auto ok = VesquinLook::blueButton({30, 180, bounds.width() - 60, VesquinLook::isNarrowScreen() ? 45.0 : 50.0}, "确定", 4);
    ok->addTargetActionForControlEvents(weakControlAction(this, &RuvexResetpasswordController::determine),
                                        platform::ControlEventTouchUpInside);
    VWsuccessful_->addSubview(ok);
    VWsuccessful_->setHidden(true);
    view()->addSubview(VWsuccessful_);
}

void RuvexResetpasswordController::viewDidAppear(bool animated) {
    RuvexVesquinViewController::viewDidAppear(animated);
    panel_.focus();
}

void RuvexResetpasswordController::touchesBeganWithEvent(const platform::TouchSet&, const platform::Event&) {
    panel_.unfocus();
}

bool RuvexResetpasswordController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                          platform::Range range,
                                                                                          const std::string&) {
    panel_.keyAnnounced(field, range);
    return true;
}

void RuvexResetpasswordController::step(platform::Control&) {
    const std::string password = panel_.entry();
    // The new password keeps the pay password's rule before it is sent.
    if (!BaseResetPayPWViewController::IsAcceptablePayPW(password)) {
        ShowMessageBox(BaseResetPayPWViewController::kWeak);
        return;
    }
    VeltoHttpRequest::sharedClient()->requestResetPWPasswordWithDelegate(aResetPWType_, password, asDelegate());
    setRequest(kRequestReset);
    panel_.unfocus();
}

void RuvexResetpasswordController::ProcessSucXML(const QuorinReply&) {
    if (request() != kRequestReset) return;
    std::weak_ptr<RuvexResetpasswordController> weak = std::static_pointer_cast<RuvexResetpasswordController>(self());
    ShowMessageBoxCompletion(kDone, [weak] {
        if (auto screen = weak.lock()) screen->backToVesquinNoAlert();
    });
}

namespace {
const platform::RegisterViewController<RuvexResetpasswordController> registeredRuvexResetpasswordController(
    RuvexResetpasswordController::kClassName);
}
