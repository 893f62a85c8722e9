#include "QuorinPlugIn/checkout/AddBankCardViewController.h"

#include <chrono>

#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/DialogPWTextFieldView.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "QuorinPlugIn/checkout/ChoosePayAccountViewController.h"
#include "QuorinPlugIn/checkout/CouponHelp.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Utf16.h"

using namespace std::chrono_literals;

std::shared_ptr<AddBankCardViewController> AddBankCardViewController::initWithNibNameBundle(const std::string& nibName,
                                                                                          const std::string& bundle) {
    return loadStoryboardScene<AddBankCardViewController>(kStoryboard, nibName, bundle);
}

std::shared_ptr<AddBankCardViewController> AddBankCardViewController::me() {
    return std::static_pointer_cast<AddBankCardViewController>(self());
}

void AddBankCardViewController::declareConnections(platform::InterfaceConnections& c) {
    BasePayViewController::declareConnections(c);
    c.outlet("payAmountUILabel", payAmountUILabel_);
    c.outlet("payTypeUIView", payTypeUIView_);
    c.outlet("payTypeBankUILabel", payTypeBankUILabel_);
    c.outlet("payTypeEcouponCheckBox", payTypeEcouponCheckBox_);
    c.outlet("ecouponUILabel", ecouponUILabel_);
    c.outlet("pswUIView", pswUIView_);
    c.outlet("pswUIViewMarginTop", pswUIViewMarginTop_);
    c.outlet("payUIButton", payUIButton_);
    c.action<&AddBankCardViewController::nextStep>(this);
    c.action<&AddBankCardViewController::ecouponPayInfo>(this);
    c.action<&AddBankCardViewController::TapAction>(this);
    c.action<&AddBankCardViewController::LongPressAction>(this);
}

void AddBankCardViewController::viewDidLoad() {
    BasePayViewController::viewDidLoad();
    if (auto bar = viewBaseNav()) {
        if (auto title = bar->lblTitle()) title->setText(kTitle);
        if (auto right = bar->btnRight()) right->setHidden(true);
    }
    if (isFromDialog_ && !isFromPayType_) ReplaceLeftTarget(&AddBankCardViewController::backToDialog);
    else ReplaceLeftTarget(&AddBankCardViewController::navBackAction);

    auto s = Session::Instance();
    bPayTypeBank_ = s->bPayTypeBank;
    bPayTypeAccount_ = s->bPayTypeAccount;
    bPayTypeRuvexWallet_ = s->bPayTypeRuvexWallet;
    bPayTypeEcoupon_ = s->bPayTypeEcoupon;

    if (s->bPayTypeEcoupon && s->nEcouponAvailableAmount != 0) {
        if (auto margin = pswUIViewMarginTop()) margin->setConstant(78);
        const std::uint64_t coupons = s->nEcouponAvailableAmount;
        s->nSupAmountCosted = coupons >= s->nOrderAmount ? 0 : s->nOrderAmount - coupons;
        showSupAmount();
        if (auto box = payTypeEcouponCheckBox()) {
            box->setDelegateWithNormalImageAndSelectedImageWithStyleAndIndex(
                std::weak_ptr<CheckBoxDelegate>(me()), CheckBox::kNormalImage, CheckBox::kSelectedImage, 2, 0);
            box->setTitleColorForState(platform::Color::black());
            box->titleLabel()->setFont(platform::Font::systemFontOfSizeWeight(14, platform::FontWeight::Bold));
            box->setTitleForState("可用电子券");
            box->setChecked(true);
        }
        if (auto label = ecouponUILabel()) label->setText(FormatAmount(coupons) + "元");
    } else {
        s->bPayTypeEcoupon = false;
        if (auto block = payTypeUIView()) block->setHidden(true);
        if (auto label = payAmountUILabel()) label->setText(FormatAmount(s->nOrderAmount) + "元");
    }

    if (!viewPW_) {
        viewPW_ = loadBundleNib<DialogPWTextFieldView>("DialogPWTextFieldView");
        if (auto holder = pswUIView()) {
            viewPW_->setFrame(holder->bounds());
            holder->addSubview(viewPW_);
        }
        viewPW_->setPwTextDelegate(std::weak_ptr<platform::TextFieldDelegate>(me()));
        if (auto field = viewPW_->tfPW()) field->becomeFirstResponder();
    }
    if (auto pay = payUIButton()) pay->layer()->setCornerRadius(3);
    enablePay(false);
}

void AddBankCardViewController::viewDidLayoutSubviews() {
    BasePayViewController::viewDidLayoutSubviews();
    auto holder = pswUIView();
    if (holder && viewPW_ && holder->frame().height() > viewPW_->frame().height())
        viewPW_->setFrame({0, 0, holder->frame().width(), holder->frame().height()});
    auto s = Session::Instance();
    if (s->isResumeFromResetPswSucess) {
        s->isResumeFromResetPswSucess = false;
        resetPayPwView();
        enablePay(false);
    }
}

void AddBankCardViewController::enablePay(bool enabled) {
    auto pay = payUIButton();
    if (!pay) return;
    pay->setEnabled(enabled);
    pay->setBackgroundColor(enabled ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

void AddBankCardViewController::showSupAmount() {
    if (auto label = payTypeBankUILabel()) label->setText(FormatAmount(Session::Instance()->nSupAmountCosted) + "元");
}

void AddBankCardViewController::resetPayPwView() {
    if (viewPW_) viewPW_->ResetPW();
}

bool AddBankCardViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                        platform::Range range,
                                                                                        const std::string&) {
    const bool insertion = range.length == 0;
    enablePay(insertion && platform::utf16::length(field.text()) >= 5);
    return true;
}

void AddBankCardViewController::didSelectedCheckBoxCheckedIndexed(CheckBox& box, bool checked, std::int32_t) {
    auto s = Session::Instance();
    const std::uint64_t coupons = s->nEcouponAvailableAmount;
    const platform::Color colour = checked ? platform::Color::black() : platform::Color::darkGray();
    if (checked) {
        if (coupons != 0) s->bPayTypeEcoupon = true;
        s->nSupAmountCosted = coupons >= s->nOrderAmount ? 0 : s->nOrderAmount - coupons;
    } else {
        s->nSupAmountCosted = s->nOrderAmount;
        s->bPayTypeEcoupon = false;
    }
    box.setTitleColorForState(colour);
    if (auto label = ecouponUILabel()) label->setTextColor(colour);
    showSupAmount();
}

void AddBankCardViewController::ecouponPayInfo(platform::Control&) {
    if (viewPW_)
        if (auto field = viewPW_->tfPW()) field->resignFirstResponder();
    AlertViewTools::showSystemAlertView("可用电子券", CouponHelp::kText);
}

void AddBankCardViewController::TapAction() { view()->endEditing(true); }

void AddBankCardViewController::nextStep(platform::Control&) {
    view()->endEditing(true);
    auto s = Session::Instance();
    auto field = viewPW_ ? viewPW_->tfPW() : nullptr;
    s->strPayPW = field ? field->text() : std::string();
    if (s->strPayPW.empty()) {
        ShowMessageBox("请输入支付密码！");
        return;
    }
    if (platform::utf16::length(s->strPayPW) < PWTextFieldView::kLength) {
        ShowMessageBox("请输入6位支付密码！");
        return;
    }
    s->bPayTypeBank = true;
    s->bPayTypeAccount = false;
    s->bPayTypeRuvexWallet = false;
    PayAction(nullptr);
    setRequest(kCheckPassword);
    checkPayPWMobileNo(s->strPayPW, s->strMobileNo);
}

bool AddBankCardViewController::generalExceptionHandling(const std::string& text) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    if (reply && reply->rspcd() == "CLI00107") {
        resetAlertView_ = std::make_shared<platform::AlertView>("", reply->body("ERRORINFO"),
                                                                std::weak_ptr<platform::AlertViewDelegate>(me()),
                                                                std::nullopt, std::vector<std::string>{"重置密码"});
        resetAlertView_->show();
        return false;
    }
    return BasePayViewController::generalExceptionHandling(text);
}

void AddBankCardViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert == resetAlertView_.get()) {
        ResetPayPW();
        return;
    }
    BasePayViewController::alertViewClickedButtonAtIndex(alert, index);
}

void AddBankCardViewController::ProcessSucXML(const QuorinReply&) {
    Session::Instance()->isVerifiedPassWord = true;
    if (!isFromAccountWCYM_) {
        auto entry = std::make_shared<FillBankCardNoViewController>();
        entry->setIsFromDialog(isFromDialog_);
        entry->setIsFromAddBankPage(true);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(entry, true);
        return;
    }
    auto listener = delegate.lock();
    if (!listener || !listener->respondsToAccountWCYMPay()) return;
    bInvokeYLPay_ = true;
    listener->accountWCYMPay(*this);
    std::weak_ptr<AddBankCardViewController> weak = me();
    platform::Dispatch::main().after(300ms, [weak] {
        auto page = weak.lock();
        if (!page) return;
        if (auto nav = page->navigationController()) nav->popViewControllerAnimated(true);
    });
}

void AddBankCardViewController::restoreMeans() {
    auto s = Session::Instance();
    s->bPayTypeBank = bPayTypeBank_;
    s->bPayTypeAccount = bPayTypeAccount_;
    s->bPayTypeRuvexWallet = bPayTypeRuvexWallet_;
    s->bPayTypeEcoupon = bPayTypeEcoupon_;
}

void AddBankCardViewController::navBackAction() {
    restoreMeans();
    RemoveCommonNav();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void AddBankCardViewController::backToDialog() {
    if (viewPW_)
        if (auto field = viewPW_->tfPW()) field->resignFirstResponder();
    restoreMeans();
    RemoveCommonNav();
    auto nav = navigationController();
    if (!nav) return;
    nav->popViewControllerAnimated(true);
    if (auto dialog = Session::Instance()->payPWDialogController) nav->view()->addSubview(dialog);
}

void AddBankCardViewController::enterPayTypeChoose() {
    auto nav = navigationController();
    if (!nav) return;
    for (const auto& screen : nav->viewControllers())
        if (std::dynamic_pointer_cast<ChoosePayAccountViewController>(screen)) {
            nav->popToViewControllerAnimated(screen, true);
            return;
        }
}

namespace {
const platform::RegisterViewController<AddBankCardViewController> registeredAddBankCardViewController(
    AddBankCardViewController::kClassName);
}
