#include "QuorinPlugIn/Account/ResetStepViewController.h"

#include <cmath>

#include "QuorinPlugIn/base/BaseNavView.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"

ResetStepViewController::~ResetStepViewController() = default;

void ResetStepViewController::declareConnections(platform::InterfaceConnections& c) {
    BaseResetPayPWViewController::declareConnections(c);
    c.outlet("okUIButton", okUIButton_);
    c.outlet("widthConstraint", widthConstraint_);
    c.outlet("viewMainContainer", viewMainContainer_);
}

void ResetStepViewController::setUpStep(const std::string& title) {
    if (auto bar = viewBaseNav()) {
        if (auto label = bar->lblTitle()) label->setText(title);
        if (auto right = bar->btnRight()) right->setHidden(true);
    }
    if (auto ok = okUIButton()) ok->layer()->setCornerRadius(3);
    enableOK(false);
}

void ResetStepViewController::viewDidLayoutSubviews() {
    BaseResetPayPWViewController::viewDidLayoutSubviews();
    auto width = widthConstraint();
    const double screen = std::trunc(view()->frame().width());
    if (width && screen > width->constant()) width->setConstant(screen);
}

void ResetStepViewController::enableOK(bool enabled) {
    auto ok = okUIButton();
    if (!ok) return;
    ok->setEnabled(enabled);
    ok->setBackgroundColor(enabled ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

bool ResetStepViewController::textFieldShouldClear(platform::TextField&) {
    enableOK(false);
    return true;
}

void ResetStepViewController::backPressed() {
    if (auto bar = viewBaseNav(); bar && bar->superview()) bar->removeFromSuperview();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ResetStepViewController::handOn(BaseResetPayPWViewController& next) const {
    next.strPayPW0 = strPayPW0;
    next.strPayPW1 = strPayPW1;
    next.setIsFromInit(isFromInit());
    next.setIsFromUnwrapPWDialog(isFromUnwrapPWDialog());
    next.setVcBase(vcBase());
    next.aResetPWType = aResetPWType;
    next.bNeedOnceSMSCode = bNeedOnceSMSCode;
    next.strAnswer = strAnswer;
    next.strSMSCode = strSMSCode;
    next.strBankCardNo = strBankCardNo;
    next.strIDCardNo = strIDCardNo;
}

void ResetStepViewController::pushNext(const std::shared_ptr<BaseResetPayPWViewController>& next) {
    if (!next) return;
    handOn(*next);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(next, true);
}

void ResetStepViewController::styleCodeButtons(const std::shared_ptr<platform::Button>& code,
                                               const std::shared_ptr<platform::Button>& help) {
    if (code) {
        code->setBackgroundColor(platform::Color::white());
        code->setTitleColorForState(platform::Color::rgb(174, 175, 175));
    }
    if (help) {
        help->setTitleColorForState(platform::Color::rgb(2, 163, 254));
        help->setBackgroundColor(platform::Color::clear());
    }
}

std::string ResetStepViewController::maskedNumberPrompt(const std::string& number) {
    if (number.size() <= 10) return {};
    return "请填写" + number.substr(0, 3) + "****" + number.substr(7) + "收到的短信验证码";
}

void ResetStepViewController::showPrompt(const std::shared_ptr<platform::Label>& label, const std::string& text,
                                         const platform::Color& colour) {
    if (!label || text.empty()) return;
    platform::TextAttributes whole;
    whole.foregroundColor = colour;
    platform::AttributedString styled(text, whole);
    platform::TextAttributes number;
    number.foregroundColor = platform::Color::rgb(68, 68, 68);
    const std::size_t length = styled.length();
    if (length > 3) styled.addAttributes(number, {3, std::min<std::size_t>(11, length - 3)});
    label->setAttributedText(styled);
}

