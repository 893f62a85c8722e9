/*
 * Builds the screen by hand and runs the switching-on as a chain: the digits and the agreement box
 * steer the next-step button, its tap raises a tagged alert, the answer posts
 * zendalChangeBarpayState, and the reply comes back under that name. From there the screen pushes
 * the home screen, offers a password reset or shows an error. The alert tag (0, 1 or 607) is what
 * links a question to its answer, so a tag and the branch that reads it must change together.
 */
#include "ZqvLib/ZQVOpenViewController.h"

#include "RuvexSession/RuvexResponse.h"
#include "ZqvLib/PayPwdInputPanelViewController.h"
#include "ZqvLib/ZQVMainViewController.h"
#include "ZqvLib/ZendalAgreementViewController.h"
#include "ZqvLib/ZendalLoadingBar.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionResponse.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<ZQVOpenViewController> registeredZQVOpenViewController("ZQVOpenViewController");
}

void ZQVOpenViewController::viewDidLoad() {
    ZendalBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(245, 245, 245));
    double W = view()->bounds().width();
    auto self = sharedAs<ZQVOpenViewController>();
    // The buttons hang in this screen's own view, so a strong target in them would close an
    // ownership cycle and keep the screen alive.
    std::weak_ptr<ZQVOpenViewController> weak = self;
    agree_ = true;
    loading_ = std::make_shared<ZendalLoadingBar>();

    addHeader("开通付款码")->addTargetActionForControlEvents(weak, &ZQVOpenViewController::goback, ControlEventTouchUpInside);
    auto caption = std::make_shared<Label>(Rect{15, 74, W - 30, 30});
    caption->setText("请输入支付密码");
    caption->setTextColor(Color::rgb(68, 68, 68));
    view()->addSubview(caption);

    vPwdInputPanel_ = std::make_shared<View>(Rect{0, 104, W, 136});
    view()->addSubview(vPwdInputPanel_);
    // Only the panel's view enters the view tree, so the member is what holds on to its
    // controller. The panel fills its holder from y 104 to 240, which leaves 10 before the box at
    // 250.
    pwdPanelCtl_ = std::make_shared<PayPwdInputPanelViewController>();
    pwdPanelCtl_->setMovedView(view());
    pwdPanelCtl_->view()->setFrame(Rect{0, 0, W, 136});
    vPwdInputPanel_->addSubview(pwdPanelCtl_->view());
    pwdPanelCtl_->setM_ctlInStack(self);
    pwdPanelCtl_->payPwdCtrl()->setDelegate(std::static_pointer_cast<PayPwdInputDelegate>(self));

    agreeBox_ = std::make_shared<Button>(Rect{15, 250, 24, 24});
    agreeBox_->setImageForState(Image::named("ZqvLib.Bundle/check_normal.png"));
    agreeBox_->setImageForState(Image::named("ZqvLib.Bundle/check_selected.png"), ControlStateSelected);
    // Must match agree_, set to true above: changeAgreeState decides from agree_ alone and never
    // reads the box.
    agreeBox_->setSelected(true);
    agreeBox_->setAccessibilityLabel("同意协议");
    agreeBox_->addTargetActionForControlEvents(weak, &ZQVOpenViewController::changeAgreeState, ControlEventTouchUpInside);
    view()->addSubview(agreeBox_);
    auto link = std::make_shared<Button>(Rect{45, 247, 240, 30});
    link->setTitleForState("《付款码用户服务协议》");
    link->setTitleColorForState(Color::rgb(2, 163, 254));
    link->titleLabel()->setFont(Font::systemFontOfSize(14));
    link->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    link->addTargetActionForControlEvents(weak, &ZQVOpenViewController::openAgreement, ControlEventTouchUpInside);
    view()->addSubview(link);
    btNextStep_ = std::make_shared<Button>(Rect{15, 295, W - 30, 44});
    btNextStep_->setTitleForState("下一步");
    btNextStep_->setBackgroundColor(Color::rgb(2, 163, 254));
    btNextStep_->setTitleColorForState(Color::white());
    btNextStep_->addTargetActionForControlEvents(weak, &ZQVOpenViewController::goNextStep, ControlEventTouchUpInside);
    view()->addSubview(btNextStep_);
}

std::string ZQVOpenViewController::password() const {
    // Reads the field afresh at each call, so later edits count. Before viewDidLoad, or without a
    // field, the result is empty and fails the checks for length 6.
    auto field = pwdPanelCtl_ && pwdPanelCtl_->payPwdCtrl() ? pwdPanelCtl_->payPwdCtrl()->tfPayPwd() : nullptr;
    return field ? field->text() : std::string();
}

void ZQVOpenViewController::enableNext(bool on) {
    btNextStep_->setEnabled(on);
    btNextStep_->setUserInteractionEnabled(on);
}

// Six digits with the box unticked leave the button off; ticking the box afterwards turns it on
// through changeAgreeState.
void ZQVOpenViewController::payPwdInputComplete(const std::string& text) { enableNext(text.size() == 6 && agree_); }

void ZQVOpenViewController::changeAgreeState(Control& sender) {
    if (agree_) {
        sender.setSelected(false);
        agree_ = false;
        enableNext(false);
    } else {
        sender.setSelected(true);
        agree_ = true;
        // With four digits entered, ticking the box leaves the button off until
        // payPwdInputComplete gets a text of six.
        if (password().size() == 6) enableNext(true);
    }
}

void ZQVOpenViewController::openAgreement(Control&) {
    auto agreement = std::make_shared<ZendalAgreementViewController>();
    // Both names must be set before the push, since the agreement screen reads them once in its
    // viewDidLoad. The file read is ZqvLib.Bundle/ZQV_CTPA.txt.
    agreement->setFileName("ZQV_CTPA");
    agreement->setTitleName("付款码用户服务协议");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(agreement, true);
}

void ZQVOpenViewController::goNextStep(Control&) {
    // Checks again what enableNext guards, because viewDidLoad leaves the button as created and a
    // tap can come before any digit. Missing consent is reported first; consent with four digits
    // ends in the last branch.
    if (!agree_)
        showAlert(0, "您需要阅读并同意付款码功能协议才能开通此功能。", "确定");
    else if (password().size() == 6)
        showAlert(1, "您将要开通付款码功能，确定要开通吗？", "取消", {"确定"});
    else
        showAlert(0, "请输入6位数字的支付密码", "确定");
}

void ZQVOpenViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    ZendalBaseViewController::alertViewClickedButtonAtIndex(alert, index);
    // Index 1 is the first button after cancel. Alerts with tag 0 have only the cancel button, and
    // cancelling tag 1 or 607 ends here with nothing posted.
    if (index != 1) return;
    if (alert.tag() == 1) tryToOpenBarpay(view());
    else if (alert.tag() == 607) openPasswordReset(std::string("忘记密码"));
}

void ZQVOpenViewController::tryToOpenBarpay(const std::shared_ptr<View>& on) {
    loading_->show(on);
    // ZendalBarpay::serve reads this list by position: 0 the session, 1 the number, 2 the
    // password, 3 a further text. Moving an element changes what is sent.
    postActionRequestData("zendalChangeBarpayState", ZendalList{currentWalletSession(), 0, password(), std::string()});
}

void ZQVOpenViewController::refreshUIWithResultWithActionResponseWithErrorAtProgress(
    const std::string& name, int, const std::shared_ptr<DavedActionResponse>& response, const std::exception_ptr&, int) {
    if (name != "zendalChangeBarpayState") return;
    loading_->hide();
    std::any data = response ? response->responseData() : std::any();
    // The pointer form of any_cast gives null instead of throwing when there is no response, no
    // data or data of another type. r points into the local data, which must therefore outlive it.
    const RuvexResponse* r = std::any_cast<RuvexResponse>(&data);
    if (r && r->isSuccess()) {
        auto home = std::make_shared<ZQVMainViewController>();
        // Passes on this screen's own return target, so that the home screen need not come back
        // here.
        home->setSourceController(sourceController());
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(home, true);
    } else if (r && r->RSPCD() == std::optional<std::string>("CLI00107")) {
        // Button 1 under tag 607 leads to openPasswordReset in alertViewClickedButtonAtIndex.
        showAlert(607, r->text("ERRORINFO").value_or("您的支付密码需要重置后，方能使用！"), "取消", {"重置密码"});
    } else {
        showAlert(0, r ? r->text("ERRORINFO").value_or("开通付款码功能失败，请稍后再试！") : "开通付款码功能失败，请稍后再试！",
                  "确定");
    }
}

void ZQVOpenViewController::touchesBeganWithEvent(const TouchSet&, const Event&) {
    if (pwdPanelCtl_ && pwdPanelCtl_->payPwdCtrl()) pwdPanelCtl_->payPwdCtrl()->hideInput();
}

void ZQVOpenViewController::goback(Control&) {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false);
    // When the source is gone or no longer on the stack, this pops a single screen.
    returnTo(sourceController());
}
