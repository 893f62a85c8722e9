#include "QuorinPlugIn/Account/Wallet/RuvexPWViewController.h"

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/Wallet/RuvexChangepasswordController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/Account/Wallet/VesquinLook.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/CheckBox.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/base/NSStringEx.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

void RuvexPWViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblTextPw", lblTextPw_);
    c.outlet("tfPW", tfPW_);
    c.outlet("btnDispalyPw", btnDispalyPw_);
    c.outlet("lblTextDispalyPw", lblTextDispalyPw_);
    c.outlet("btnNext", btnNext_);
    c.action<&RuvexPWViewController::actionBtnDispalyPw>(this);
    c.action<&RuvexPWViewController::actionBtnNext>(this);
}

void RuvexPWViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    initUI();
    CreatePayNavWithTitle("设置支付密码");
    if (auto field = tfPW()) {
        auto me = std::static_pointer_cast<RuvexPWViewController>(self());
        field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(me));
        // Every edit decides the button again.
        field->addTargetActionForControlEvents(
            [weak = std::weak_ptr<RuvexPWViewController>(me)](platform::Control&) {
                if (auto screen = weak.lock()) screen->checkBtnNextLight();
            },
            platform::ControlEventEditingChanged);
    }
}

void RuvexPWViewController::initUI() {
    if (auto label = lblTextPw()) label->setTextColor(platform::Color::rgb(51, 51, 51));
    if (auto label = lblTextDispalyPw()) label->setTextColor(platform::Color::rgb(136, 136, 136));
    if (auto box = btnDispalyPw()) {
        box->setImageForState(ImageTools::bundleImage(CheckBox::kNormalImage), platform::ControlStateNormal);
        box->setImageForState(ImageTools::bundleImage(CheckBox::kSelectedImage), platform::ControlStateSelected);
        box->setSelected(false);
    }
    if (auto next = btnNext()) next->layer()->setCornerRadius(3);
    checkBtnNextLight();
}

void RuvexPWViewController::checkBtnNextLight() {
    auto field = tfPW();
    auto next = btnNext();
    if (!next) return;
    const std::string text = field ? field->text() : std::string();
    VesquinLook::light(*next, text.size() == 6 && NSStringEx::isAllNumber(text));
}

void RuvexPWViewController::actionBtnDispalyPw(platform::Control&) {
    auto box = btnDispalyPw();
    if (!box) return;
    box->setSelected(!box->isSelected());
    if (auto field = tfPW()) field->setSecureTextEntry(!box->isSelected());
}

void RuvexPWViewController::actionBtnNext(platform::Control&) {
    auto field = tfPW();
    const std::string text = field ? field->text() : std::string();
    if (platform::utf16::length(text) != 6) {
        ShowMessageBox(RuvexChangepasswordController::kNotSix);
        return;
    }
    RuvexVesquinSession::Instance()->setPayWay(text);
    auto check = std::make_shared<SMSCheckViewController>();
    check->setIntoPerfect(1);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(check, true);
}

namespace {
const platform::RegisterViewController<RuvexPWViewController> registeredRuvexPWViewController(
    RuvexPWViewController::kClassName);
}
