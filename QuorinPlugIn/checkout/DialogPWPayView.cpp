#include "QuorinPlugIn/checkout/DialogPWPayView.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/BankCard/KVFilloutBankInfoViewController.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/BankCard/RuvexUpdateInfoViewController.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/DialogPWTextFieldView.h"
#include "QuorinPlugIn/base/MessageBoxTools.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "QuorinPlugIn/checkout/CouponHelp.h"
#include "QuorinPlugIn/checkout/DialogGuidaCertificationView.h"
#include "QuorinPlugIn/checkout/DialogNoPWTextView.h"
#include "QuorinPlugIn/checkout/DialogSMSCodeView.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayResult.h"
#include "QuorinPlugIn/core/BasePayTypeData.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/KVAddBankInfoModel.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Utf16.h"

using namespace std::chrono_literals;
using platform::Value;

namespace {

std::string yuanText(std::uint64_t fen) { return RuvexBaseViewController::FormatAmount(fen); }

void setConstant(const std::shared_ptr<platform::LayoutConstraint>& c, double value) {
    if (c) c->setConstant(value);
}

void hide(const std::shared_ptr<platform::View>& v, bool hidden) {
    if (v) v->setHidden(hidden);
}

// The share of one means: the order, less coupons that do not cover it, none when they do.
std::uint64_t share(bool takesPart) {
    auto s = Session::Instance();
    if (!takesPart) return 0;
    if (!s->bPayTypeEcoupon) return s->nOrderAmount;
    return s->nEcouponAvailableAmount < s->nOrderAmount ? s->nOrderAmount - s->nEcouponAvailableAmount : 0;
}

// Balance plus the coupons taken cover the order, and the user is certified.
bool payable(std::uint64_t balance) {
    auto s = Session::Instance();
    return balance + s->nEcouponAmountCosted >= s->nOrderAmount && balance != 0 && s->strRealNameFlag != "0";
}

}  // namespace

DialogPWPayView::~DialogPWPayView() = default;

std::shared_ptr<DialogPWPayView> DialogPWPayView::me() { return std::static_pointer_cast<DialogPWPayView>(sharedView()); }

std::shared_ptr<DialogPWPayView> DialogPWPayView::initWithFrame(const platform::Rect& frame) {
    auto dialog = initWithNibName<DialogPWPayView>(kClassName);
    dialog->setFrame(frame);
    if (auto area = dialog->pwPayViewContainer()) {
        dialog->pwPayViewContainerHeight_ = area->frame().height();
        dialog->pwPayViewContainerWidth_ = area->frame().width();
    }
    dialog->initNavigationItemWithTitleInContainer(kTitle, dialog->naviContainerView());
    dialog->layoutUIWithFrame(frame);
    dialog->setTitle(kTitle);
    if (Session::Instance()->bPayTypeEcoupon)
        if (auto box = dialog->checkBox()) {
            // Ticked before the dialog listens: the manager's coupon share stands.
            box->setChecked(true);
            box->setDelegateWithNormalImageAndSelectedImageWithStyleAndIndex(
                std::weak_ptr<CheckBoxDelegate>(dialog), CheckBox::kNormalImage, CheckBox::kSelectedImage, 1, 0);
        }
    return dialog;
}

void DialogPWPayView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("containerUIView", containerUIView_);
    c.outlet("containerHeight", containerHeight_);
    c.outlet("centerYConstraint", centerYConstraint_);
    c.outlet("naviContainerView", naviContainerView_);
    c.outlet("amountUILabel", amountUILabel_);
    c.outlet("payTypeUIView", payTypeUIView_);
    c.outlet("payTypeUILabel", payTypeUILabel_);
    c.outlet("payTypeUIViewMarginTop", payTypeUIViewMarginTop_);
    c.outlet("ecouponUIView", ecouponUIView_);
    c.outlet("ecouponPayUILabel", ecouponPayUILabel_);
    c.outlet("checkBox", checkBox_);
    c.outlet("ecouponViewMarginTop", ecouponViewMarginTop_);
    c.outlet("pwPayViewContainer", pwPayViewContainer_);
    c.outlet("bottomMarginTop", bottomMarginTop_);
    c.outlet("tvTip", tvTip_);
    c.outlet("constraintTvTipHeiht", constraintTvTipHeiht_);
    c.outlet("btnForgetPassword", btnForgetPassword_);
    c.outlet("payUIButton", payUIButton_);
    c.action<&DialogPWPayView::PayAction>(this);
    c.action<&DialogPWPayView::payTypeChoose>(this);
    c.action<&DialogPWPayView::enterResetPayPWPage>(this);
    c.action<&DialogPWPayView::ecouponPayInfo>(this);
    c.action<&DialogPWPayView::TapAction>(this);
    c.action<&DialogPWPayView::LongPressAction>(this);
}

// ---- view, layout and password state

void DialogPWPayView::setTitle(const std::string& title) {
    initNavigationItemWithTitleInContainer(title, naviContainerView());
    ReplaceLeftTarget(&DialogPWPayView::BackToMainAction);
}

void DialogPWPayView::didMoveToSuperview() {
    BaseDialogView::didMoveToSuperview();
    if (!superview()) return;
    auto s = Session::Instance();
    if (s->isResumeFromResetPswSucess) {
        s->isResumeFromResetPswSucess = false;
        resetPayPwView();
    }
    auto holder = std::dynamic_pointer_cast<platform::NavigationController>(viewController());
    if (holder && isFromInit_ && s->vcMain && holder == s->vcMain->navigationController())
        holder->setNavigationBarHiddenAnimated(s->bNavStatusSaved, false);

    if (!HasPayPW()) {
        if (viewPW_) viewPW_->setHidden(true);
        moveThePanel(0, false);
    } else if (hasWCYMPayPW()) {
        if (viewPW_) viewPW_->setHidden(false);
        moveThePanel(100, false);
    } else if (s->bAccountWCYMPay) {
        moveThePanel(0, false);
    } else {
        if (viewPW_) viewPW_->setHidden(false);
        moveThePanel(100, false);
    }
    layoutUIWithFrame(platform::Screen::mainScreen().bounds());

    const std::string amount = yuanText(s->nOrderAmount) + "元";
    platform::TextAttributes whole;
    whole.font = platform::Font::systemFontOfSizeWeight(20, platform::FontWeight::Bold);
    whole.foregroundColor = PayLook::kDark;
    platform::AttributedString text(amount, whole);
    platform::TextAttributes unit;
    unit.font = platform::Font::systemFontOfSizeWeight(14, platform::FontWeight::Bold);
    text.addAttributes(unit, {text.length() - 1, 1});
    if (amountUILabel_) amountUILabel_->setAttributedText(text);

    if (auto label = payTypeUILabel()) label->setText(strPrompt());
    if (auto label = ecouponPayUILabel()) label->setText(strPromptSecond());
    auto box = checkBox();
    s->bPayTypeEcoupon = s->nEcouponAvailableAmount != 0 && box && box->isChecked();
    checkPayButtonStatus();
    ReplaceLeftTarget(&DialogPWPayView::BackToMainAction);
}

bool DialogPWPayView::HasPayPW() { return accountRouteHasPayPW(); }

bool DialogPWPayView::hasWCYMPayPW() { return wcymRouteHasPayPW(); }

void DialogPWPayView::dressPayButton(bool enabled) {
    auto pay = payUIButton();
    if (!pay) return;
    pay->layer()->setCornerRadius(3);
    pay->setEnabled(enabled);
    pay->setBackgroundColor(enabled ? PayLook::kBlue : PayLook::kGrey);
}

void DialogPWPayView::clearPasswordArea() {
    auto area = pwPayViewContainer();
    if (!area) return;
    for (const auto& sub : area->subviews())
        if (std::dynamic_pointer_cast<DialogNoPWTextView>(sub) || std::dynamic_pointer_cast<DialogPWTextFieldView>(sub))
            sub->removeFromSuperview();
}

void DialogPWPayView::putPasswordField() {
    auto area = pwPayViewContainer();
    if (!area) return;
    if (!viewPW_) {
        viewPW_ = loadBundleNib<DialogPWTextFieldView>("DialogPWTextFieldView");
        viewPW_->setFrame({0, 0, area->frame().width(), area->frame().height()});
    }
    clearPasswordArea();
    area->addSubview(viewPW_);
    viewPW_->setPwTextDelegate(std::weak_ptr<platform::TextFieldDelegate>(me()));
    if (superview())
        if (auto field = viewPW_->tfPW()) field->becomeFirstResponder();
}

void DialogPWPayView::rowsA(double s, double t) {
    auto session = Session::Instance();
    const bool noCoupons = !session->bPayTypeEcoupon && session->nEcouponAvailableAmount == 0;
    const std::uint64_t balance = session->nUserAvailableBalance;
    const bool covers = balance + session->nEcouponAmountCosted >= session->nOrderAmount && balance != 0;
    const bool cards = !session->maBankListBound.empty();
    if (noCoupons) {
        hide(ecouponUIView(), true);
        hide(payTypeUIView(), false);
        setConstant(payTypeUIViewMarginTop(), 10);
        setConstant(bottomMarginTop(), 55);
        setConstant(containerHeight(), s + 268 + t);
    } else if (covers || cards) {
        hide(ecouponUIView(), false);
        hide(payTypeUIView(), false);
        setConstant(payTypeUIViewMarginTop(), 10);
        setConstant(ecouponViewMarginTop(), 39);
        setConstant(bottomMarginTop(), 83);
        setConstant(containerHeight(), s + 291 + t);
    } else {
        hide(ecouponUIView(), false);
        hide(payTypeUIView(), true);
        setConstant(ecouponViewMarginTop(), 8);
        setConstant(bottomMarginTop(), 53);
        setConstant(containerHeight(), s + 265 + t);
    }
}

void DialogPWPayView::rowsB(double height) {
    auto session = Session::Instance();
    if (!session->bPayTypeEcoupon && session->nEcouponAvailableAmount == 0) {
        hide(ecouponUIView(), true);
        setConstant(containerHeight(), height);
        setConstant(bottomMarginTop(), 55);
    } else {
        hide(ecouponUIView(), false);
    }
}

void DialogPWPayView::layoutUIWithFrame(const platform::Rect& frame) {
    auto s = Session::Instance();
    double t = 0;
    if (auto tip = tvTip()) {
        tip->setText(s->strLocationInfoPrompt);
        tip->setTextColor(PayLook::kGreyBlue);
        if (!s->strLocationInfoPrompt.empty())
            t = tip->sizeThatFits({tip->frame().width(), std::numeric_limits<double>::max()}).height;
    }
    setConstant(constraintTvTipHeiht(), t);
    setTitle(kTitle);
    const double w = frame.width();
    const double sh = (w - 72) * 19 / 120 - 50;
    auto area = pwPayViewContainer();
    // The area back at its nib size (the WCYM road without password shrinks it to nothing).
    auto resizeArea = [&](double height) {
        if (area) area->setFrame({area->frame().origin.x, area->frame().origin.y, pwPayViewContainerWidth_, height});
    };
    auto fitField = [&] {
        if (viewPW_ && area) viewPW_->setFrame({0, 0, area->frame().width(), area->frame().height()});
    };
    auto forget = btnForgetPassword();
    auto grow = [&](double by) {
        if (auto c = containerHeight()) c->setConstant(c->constant() + by);
    };
    auto forgetShown = [&](bool shown) {
        if (!forget) return;
        forget->setHidden(!shown);
        if (shown) forget->setTitleColorForState(platform::Color::rgb(2, 163, 254));
    };

    if (s->bAccountWCYMPay && s->bPayTypeBank && s->aPaySelect == 1) {
        const bool password = hasWCYMPayPW();
        if (password) {
            hide(area, false);
            hide(payTypeUIView(), false);
            resizeArea(pwPayViewContainerHeight_);
            if (pwPayViewContainerHeight_ > 40) rowsA(sh, t);
            else rowsB(sh + 268 + t);
            putPasswordField();
            dressPayButton(false);
            hide(payTypeUIView(), false);
        } else {
            dressPayButton(true);
            if (viewPW_) viewPW_->removeFromSuperview();
            clearPasswordArea();
            if (area) area->setFrame({area->frame().origin.x, area->frame().origin.y, 0, 0});
            setTitle("支付订单");
            const bool noCoupons = !s->bPayTypeEcoupon && s->nEcouponAvailableAmount == 0;
            const std::uint64_t balance = s->nUserAvailableBalance;
            const bool covers = balance + s->nEcouponAmountCosted >= s->nOrderAmount && balance != 0;
            if (pwPayViewContainerHeight_ > 38) {
                if (noCoupons) {
                    hide(ecouponUIView(), true);
                    setConstant(payTypeUIViewMarginTop(), -55);
                    setConstant(bottomMarginTop(), -10);
                    setConstant(containerHeight(), t + 213);
                } else if (covers || !s->maBankListBound.empty()) {
                    hide(ecouponUIView(), false);
                    setConstant(payTypeUIViewMarginTop(), -45);
                    auto row = payTypeUIView();
                    setConstant(ecouponViewMarginTop(), (row ? row->frame().height() : 0) - 45);
                    setConstant(bottomMarginTop(), 20);
                    setConstant(containerHeight(), t + 246);
                } else {
                    hide(payTypeUIView(), true);
                    hide(ecouponUIView(), false);
                    setConstant(ecouponViewMarginTop(), 8);
                    setConstant(bottomMarginTop(), -2);
                    setConstant(containerHeight(), t + 225);
                }
            } else {
                rowsB(t + 228);
            }
        }
        if (password) grow(22);
        forgetShown(password);
        return;
    }

    bool password = false;
    if (s->bAccountPay) {
        hide(area, false);
        password = HasPayPW();
        if (password) {
            putPasswordField();
            dressPayButton(false);
        } else if (area) {
            clearPasswordArea();
            auto plain = loadBundleNib<DialogNoPWTextView>(DialogNoPWTextView::kClassName);
            plain->setFrame(area->bounds());
            area->addSubview(plain);
            setTitle("付款确认");
            dressPayButton(true);
        }
    }
    if (s->aPaySelect != 0) {
        hide(payTypeUIView(), false);
        resizeArea(pwPayViewContainerHeight_);
        if (pwPayViewContainerHeight_ > 38) {
            rowsA(sh, t);
            fitField();
        } else {
            rowsB(sh + 268 + t);
        }
        if (password) grow(22);
        forgetShown(password);
    } else {
        hide(payTypeUIView(), true);
        hide(ecouponUIView(), true);
        setConstant(containerHeight(), t + 232 + ((area ? area->frame().height() : 0) - 38));
        setConstant(bottomMarginTop(), 18);
        fitField();
    }
}

void DialogPWPayView::checkPayButtonStatus() {
    auto s = Session::Instance();
    const bool asksPassword = (s->bAccountPay && HasPayPW()) || hasWCYMPayPW();
    dressPayButton(asksPassword ? isPayPWReady_ : true);
}

void DialogPWPayView::resetPayPwView() {
    if (viewPW_) viewPW_->ResetPW();
    isPayPWReady_ = false;
    checkPayButtonStatus();
    MessageBoxTools::dismissLoadingBox();
}

void DialogPWPayView::moveThePanel(double constant, bool animated) {
    auto c = centerYConstraint();
    if (!c) return;
    if (!animated) {
        c->setConstant(constant);
        return;
    }
    std::weak_ptr<platform::LayoutConstraint> weak = c;
    auto self = sharedView();
    animateWithDurationAnimations(0.3, [weak, self, constant] {
        if (auto target = weak.lock()) target->setConstant(constant);
        self->layoutIfNeeded();
    });
}

bool DialogPWPayView::textFieldShouldBeginEditing(platform::TextField&) {
    moveThePanel(100, true);
    return true;
}

bool DialogPWPayView::textFieldShouldEndEditing(platform::TextField& field) {
    moveThePanel(0, true);
    Session::Instance()->strPayPW = field.text();
    return true;
}

bool DialogPWPayView::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                              platform::Range range, const std::string&) {
    const std::size_t held = platform::utf16::length(field.text());
    isPayPWReady_ = range.length > 0 ? held > 6 : held > 4;
    checkPayButtonStatus();
    return true;
}

void DialogPWPayView::didSelectedCheckBoxCheckedIndexed(CheckBox&, bool checked, std::int32_t) {
    auto s = Session::Instance();
    auto row = payTypeUIView();
    auto label = payTypeUILabel();
    if (checked) {
        if (s->nEcouponAvailableAmount != 0) {
            s->bPayTypeEcoupon = true;
            s->nEcouponAmountCosted = s->nEcouponAvailableAmount;
        } else {
            s->bPayTypeEcoupon = false;
            s->nEcouponAmountCosted = 0;
        }
        if (s->nEcouponAmountCosted >= s->nOrderAmount) {
            if (row) row->setUserInteractionEnabled(false);
            if (label) label->setTextColor(PayLook::kGreyBlue);
            s->bPayTypeOnlyEcoupon = true;
        }
        return;
    }
    if (row) row->setUserInteractionEnabled(true);
    if (label) label->setTextColor(PayLook::kDark);
    s->bPayTypeOnlyEcoupon = false;
    s->bPayTypeEcoupon = false;
    s->nEcouponAmountCosted = 0;
    if (s->maBankListBound.empty() && s->nUserAvailableBalance < s->nOrderAmount) {
        endEditing(true);
        myAlertView = std::make_shared<platform::AlertView>("", kNoCard, std::weak_ptr<platform::AlertViewDelegate>(me()),
                                                            "取消", std::vector<std::string>{"添加银行卡"});
        myAlertView->show();
    }
}

void DialogPWPayView::ecouponPayInfo() {
    TapAction();
    AlertViewTools::showSystemAlertView("可用电子券", CouponHelp::kText);
}

void DialogPWPayView::TapAction() {
    moveThePanel(0, false);
    endEditing(true);
}

void DialogPWPayView::dismiss() {
    hide(containerUIView(), false);
    if (viewPW_)
        if (auto field = viewPW_->tfPW()) field->becomeFirstResponder();
    moveThePanel(100, false);
}

void DialogPWPayView::remove() { removeFromSuperview(); }

// ---- the pay road

void DialogPWPayView::PayAction() {
    auto s = Session::Instance();
    auto card = aBankInfoData();
    if (card) card->operationMark = "2";
    endEditing(true);
    // A forced end of editing skips the field's should-end: the entry goes to the session here.
    if (viewPW_ && viewPW_->superview())
        if (auto field = viewPW_->tfPW()) s->strPayPW = field->text();
    if (s->aPaySelect != 0) {
        s->nAccountAmountCosted = share(s->bPayTypeAccount);
        s->nRuvexWalletAmountCosted = share(s->bPayTypeRuvexWallet);
        s->nSupAmountCosted = share(s->bPayTypeBank);
    } else {
        s->nAccountAmountCosted = s->nRuvexWalletAmountCosted = s->nSupAmountCosted = s->nPayAmount;
    }
    s->bAccountWCYMPay = s->bPayTypeBank && card && card->strBankAgreementType == "1";
    if (s->bAccountWCYMPay) requestValidBankcardAccountWCYM();
    else disposeAccountayAction();
}

void DialogPWPayView::disposeAccountayAction() {
    if (!HasPayPW()) {
        disposeCommonPayAction();
        return;
    }
    auto s = Session::Instance();
    auto field = viewPW_ ? viewPW_->tfPW() : nullptr;
    s->strPayPW = field ? field->text() : std::string();
    if (s->strPayPW.empty()) {
        MessageBoxTools::ShowMessageBoxWithView("请输入支付密码！", superview());
        return;
    }
    if (platform::utf16::length(s->strPayPW) < PWTextFieldView::kLength) {
        MessageBoxTools::ShowMessageBoxWithView("请输入6位支付密码！", superview());
        return;
    }
    setRequest(kCheckPassword);
    VeltoHttpRequest::sharedClient()->checkPayPWDelegate(s->strPayPW, asDelegate());
}

void DialogPWPayView::disposeCommonPayAction() { disposePayAction(); }


bool DialogPWPayView::realNameMismatch(std::shared_ptr<platform::AlertView>& slot) {
    auto s = Session::Instance();
    auto card = aBankInfoData();
    if (s->strRealNameFlag == "0" || (card && s->strUserName == card->strOwnerName)) return false;
    slot = std::make_shared<platform::AlertView>("", RuvexPayDetailsViewController::kNameMismatch,
                                                 std::weak_ptr<platform::AlertViewDelegate>(me()), "返回",
                                                 std::vector<std::string>{"其他支付方式"});
    slot->show();
    return true;
}

void DialogPWPayView::requestValidBankcardAccountWCYM() {
    std::shared_ptr<platform::AlertView> alert;
    if (realNameMismatch(alert)) {
        setAlertViewBackstageErr(alert);
        return;
    }
    auto s = Session::Instance();
    auto card = aBankInfoData();
    if (!card) return;
    if (!s->dataFilloutBankInfo) s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    s->dataFilloutBankInfo->strBankCardNumber = card->strBankCardNumber;
    setRequest(kCheckCard);
    VeltoHttpRequest::sharedClient()->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(
        asDelegate(), card->strBankCardNumber, "3", "0");
}

void DialogPWPayView::requestBankParameterAccountPay() {
    auto card = aBankInfoData();
    if (!card) return;
    setRequest(kBankParameter);
    VeltoHttpRequest::sharedClient()->requestBankParameterBankInfo(asDelegate(), bankParameterModel(*card));
}

void DialogPWPayView::requestBankSMS() {
    auto card = aBankInfoData();
    if (!card) return;
    prepareForSMS(*card);
    setRequest(kBankSMS);
    VeltoHttpRequest::sharedClient()->requestAccountSMSDelegate(*card, asDelegate());
}

void DialogPWPayView::requestAccountWCYMPay(const std::shared_ptr<RuvexBankInfoData>& card) {
    // The sender shows the loading window for this request itself.
    auto flags = std::make_shared<WCYMRequestParameter>();
    flags->bAccountWCYMNoPWFlag = !Session::Instance()->bNeedWCYMPassword;
    setRequest(kWCYMPay);
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(card, flags, asDelegate());
}

void DialogPWPayView::requstPay() {
    setRequest(kPay);
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(aBankInfoData(), nullptr,
                                                                                                asDelegate());
}

void DialogPWPayView::EnterFilloutBankCardInfo() {
    auto form = std::make_shared<KVFilloutBankInfoViewController>();
    form->setIsFromDialog(true);
    form->setABankInfoDataQuick(aBankInfoData());
    pushViewController(form);
}

void DialogPWPayView::assignBankInfo() {
    auto s = Session::Instance();
    auto data = std::make_shared<FilloutQuorinBankInfoData>();
    s->dataFilloutBankInfo = data;
    auto card = aBankInfoData();
    if (!card) return;
    data->strMobileNumber = card->strBankMobileNo;
    data->strBankName = card->strBankName;
    data->strBindType = card->strBindType;
    data->strBankCardType = card->strBankCardType;
    data->strBankNO = card->strBankNO;
    data->strBankAgreementNo = card->strBankAgreementCode;
    data->strName = s->strUserName;
    data->strIdCard = s->strIDNO;
    data->strBankCardTypeName = card->strBankCardType == "1" ? "信用卡" : "储蓄卡";
    data->bIsBankCardNumberBound = true;
}

void DialogPWPayView::disableCards(const std::string& agreementType) {
    auto card = aBankInfoData();
    if (!card) return;
    for (const auto& bound : Session::Instance()->maBankListBound) {
        if (bound->strBankAgreementType != agreementType) continue;
        const bool same = agreementType == "0" ? bound->strBankAgreementCode == card->strBankAgreementCode
                                               : bound->strBankCardNumber == card->strBankCardNumber;
        if (same) bound->isDisable = true;
    }
}

void DialogPWPayView::bankParameterAccountPay(const QuorinReply& reply) {
    Session::Instance()->bAccountPay = true;
    auto card = aBankInfoData();
    if (!card) return;
    card->readBankParameter(reply);
    if (!card->isSupportWCYM && reply.body("QUICKOPENFLG") == "1") {
        alertViewOtherPay = std::make_shared<platform::AlertView>(
            "", RuvexPayDetailsViewController::kBankNotSupported, std::weak_ptr<platform::AlertViewDelegate>(me()), "返回",
            std::vector<std::string>{"其他支付方式"});
        alertViewOtherPay->show();
        disableCards("0");
        return;
    }
    disposeBankParameter();
}

void DialogPWPayView::riskStop(const QuorinReply& reply) {
    std::weak_ptr<platform::AlertViewDelegate> delegate = me();
    if (reply.body("RRCAUTHFLG") == "1") {
        exitAlertView = std::make_shared<platform::AlertView>("", reply.body("RRCAUTHFLGINF"), delegate, "确定");
        exitAlertView->show();
    } else {
        uploadAlertView = std::make_shared<platform::AlertView>("温馨提示", RuvexPayDetailsViewController::kRiskUpload,
                                                                delegate, "取消", std::vector<std::string>{"上传身份证"});
        uploadAlertView->show();
    }
}

void DialogPWPayView::handOff(const QuorinReply& reply) {
    YLBusinessViewController::handOffFromDialog(reply, me(), RuvexPayResult::dictionDataWithXml(reply));
}

void DialogPWPayView::ProcessSucXML(const QuorinReply& reply) {
    const std::string risk = reply.body("RRCAUTHFLG");
    const bool stopped = risk == "1" || risk == "3" || risk == "4";
    switch (request()) {
    case kCheckPassword:
        disposeCommonPayAction();
        break;
    case kBankParameter:
        bankParameterAccountPay(reply);
        break;
    case kBankSMS:
        newRquestSms(reply);
        break;
    case kCheckCard: {
        bAccountWCYMRoute_ = QuorinText::flag(reply.body("NOMAGONLYUSRSUP"));
        if (!bAccountWCYMRoute_) {
            disableCards("1");
            alertViewOtherPay = std::make_shared<platform::AlertView>(
                "", RuvexPayDetailsViewController::kBankNotSupported, std::weak_ptr<platform::AlertViewDelegate>(me()),
                "返回", std::vector<std::string>{"其他支付方式"});
            alertViewOtherPay->show();
            break;
        }
        if (!realNameMismatch(alertViewOtherPay)) requestAccountWCYMPay(Session::Instance()->aBankSelected);
        break;
    }
    case kPay:
        if (reply.body("NCUFLG") == "Y") handOff(reply);
        else if (stopped) riskStop(reply);
        else BackToMainVC(RuvexPayResult::dictionDataWithXml(reply));
        break;
    case kWCYMPay:
        if (stopped) riskStop(reply);
        else handOff(reply);
        break;
    default:
        break;
    }
}


void DialogPWPayView::openLargeMoneyUpgrade(const std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController>& screen) {
    pushViewController(screen);
}

// ---- errors, follow-ups and leaving

bool DialogPWPayView::generalExceptionHandling(const std::string& text) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    const std::string code = reply ? reply->rspcd() : std::string();
    if (reply && code == QuorinReply::kSuccess) return true;
    std::weak_ptr<platform::AlertViewDelegate> delegate = me();
    ReplyIntake::PasswordAlerts alerts;
    if (ReplyIntake::showPasswordRefusal(text, delegate, alerts)) {
        if (alerts.wrong) errorPWAlertView = alerts.wrong;
        if (alerts.locked) avPWLocked = alerts.locked;
        if (alerts.reset) resetlertView = alerts.reset;
        return false;
    }
    auto alert = std::make_shared<platform::AlertView>("", ReplyIntake::errorText(reply), delegate, "确定");
    if (Session::Instance()->anOrderType == 4 && code != "PWM23227") {
        ruvexWalletPWAlertView = alert;
    } else if (request() == kBankParameter && reply && reply->body("QUICKOPENFLG") == "1") {
        disableCards("0");
    }
    alert->show();
    return false;
}

void DialogPWPayView::later(void (DialogPWPayView::*method)()) {
    std::weak_ptr<DialogPWPayView> weak = me();
    platform::Dispatch::main().after(250ms, [weak, method] {
        if (auto dialog = weak.lock()) ((*dialog).*method)();
    });
}

void DialogPWPayView::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    auto keep = sharedView();
    if (&alert == myAlertView.get()) {
        if (index == 0) {
            if (auto box = checkBox()) box->setChecked(true);
            if (viewPW_)
                if (auto field = viewPW_->tfPW()) field->becomeFirstResponder();
        } else if (index == 1) {
            later(&DialogPWPayView::pushVC);
        }
    } else if (&alert == avBase().get()) {
        if (index == 0) later(&DialogPWPayView::naviReturn);
    } else if (&alert == errorPWAlertView.get() || &alert == avPWLocked.get()) {
        resetPayPwView();
        if (index == 1) ResetPayPW();
    } else if (&alert == resetlertView.get()) {
        ResetPayPW();
    } else if (&alert == ruvexWalletPWAlertView.get()) {
        resetPayPwView();
        naviReturnToCaller(nullptr);
    } else if (&alert == exitAlertView.get()) {
        BackToMainVC(std::nullopt);
    } else if (&alert == uploadAlertView.get()) {
        // The identity upload, as the base screen's uploadIdInfo opens it.
        if (index != 1) return;
        if (Session::Instance()->userUpdateFlage == "1") pushViewController(std::make_shared<RuvexUpdateInfoViewController>());
        else pushViewController(std::make_shared<RuvexIdcardController>());
    } else if (&alert == alertViewBackstageErr().get() || &alert == alertViewOtherPay.get()) {
        if (index == 1) payTypeChoose();
    }
}

void DialogPWPayView::BackToMainAction() { BackToMainVC(std::nullopt); }

void DialogPWPayView::BackToMainVC(std::optional<Value> result) {
    if (!result) {
        setAvBase(std::make_shared<platform::AlertView>("", RuvexBaseViewController::kGiveUp,
                                                        std::weak_ptr<platform::AlertViewDelegate>(me()), "确定",
                                                        std::vector<std::string>{"取消"}));
        avBase()->show();
        return;
    }
    Session::Instance()->strSessionID.clear();
    auto holder = viewController();
    auto nav = holder ? holder->navigationController() : nullptr;
    std::shared_ptr<platform::View> host = nav ? nav->view() : holder ? holder->view() : superview();
    std::weak_ptr<DialogPWPayView> weak = me();
    auto data = std::make_shared<Value>(std::move(*result));
    MessageBoxTools::showPayDoneBoxWithViewCompletion("支付成功", host, [weak, data] {
        auto dialog = weak.lock();
        if (!dialog) return;
        if (Session::Instance()->bIsBound) dialog->naviReturnToCaller(data.get());
        else dialog->enterGuidaCertication(*data);
    });
}

void DialogPWPayView::pushViewController(const std::shared_ptr<platform::ViewController>& screen) {
    auto holder = viewController();
    if (!holder) return;
    auto nav = std::dynamic_pointer_cast<platform::NavigationController>(holder);
    if (!nav) nav = holder->navigationController();
    if (nav) {
        auto keep = sharedView();
        removeFromSuperview();
        nav->setNavigationBarHidden(false);
        nav->pushViewControllerAnimated(screen, true);
        return;
    }
    holder->presentViewControllerAnimatedCompletion(std::make_shared<platform::NavigationController>(screen), false);
}

void DialogPWPayView::pushVC() {
    auto s = Session::Instance();
    s->bEnteredPayPassword = false;
    if (s->bPayTypeEcoupon) {
        auto page = AddBankCardViewController::initWithNibNameBundle();
        page->setIsFromDialog(true);
        pushViewController(page);
        return;
    }
    auto entry = std::make_shared<FillBankCardNoViewController>();
    entry->setIsFromDialog(true);
    pushViewController(entry);
}

std::shared_ptr<platform::View> DialogPWPayView::followUpHost() const {
    auto holder = viewController();
    if (!holder) return superview();
    if (std::dynamic_pointer_cast<platform::NavigationController>(holder)) return holder->view();
    if (auto nav = holder->navigationController()) return nav->view();
    // No navigation: the holding screen's own view.
    return holder->view();
}

void DialogPWPayView::enterSMSCodeView() {
    auto host = followUpHost();
    auto sms = DialogSMSCodeView::initWithFrame(platform::Screen::mainScreen().bounds());
    sms->setBackgroundColor(platform::Color(0, 0, 0, 0.3));
    sms->setDismissDelegate(me());
    sms->setABankInfoData(aBankInfoData());
    sms->setVc(vc());
    smsCodeView_ = sms;
    if (host) host->addSubview(sms);
    removeFromSuperview();
}

void DialogPWPayView::enterGuidaCertication(const Value& result) {
    auto host = followUpHost();
    auto guide = DialogGuidaCertificationView::initWithFrame(platform::Screen::mainScreen().bounds());
    guide->setDicPayResult(result);
    guide->setBackgroundColor(platform::Color(0, 0, 0, 0.3));
    Session::Instance()->dialogGuidaCertificationView = guide;
    if (host) host->addSubview(guide);
    removeFromSuperview();
}

void DialogPWPayView::ResetPayPW() {
    auto s = Session::Instance();
    aResetPayPWAgent_ = s->aResetPayPWAgent ? s->aResetPayPWAgent : std::make_shared<ResetPayPWAgent>();
    s->isResumeFromResetPswSucess = true;
    s->isResetPWFromPay = true;
    auto screen = vc();
    if (!screen) return;
    aResetPayPWAgent_->ShowVCIsLoading(screen, false);
    removeFromSuperview();
}

void DialogPWPayView::enterResetPayPWPage() { ResetPayPW(); }

void DialogPWPayView::exitQuorin() {
    auto s = Session::Instance();
    const bool hasNav = s->bHasNav;
    const bool barHidden = s->bNavStatusSaved;
    auto callerNav = s->vcMain ? s->vcMain->navigationController() : nullptr;
    auto image = s->navBackImage;
    naviReturnToCaller(nullptr);
    if (hasNav && callerNav) {
        callerNav->setNavigationBarHiddenAnimated(barHidden, false);
        callerNav->navigationBar()->setBackgroundImageForBarMetrics(image);
    }
}

// ---- another means

void DialogPWPayView::payTypeChoose() {
    auto s = Session::Instance();
    auto list = std::make_shared<PayTypeListViewController>();
    list->delegate = me();
    list->isFromDialog = true;
    list->selectIndex = 0;
    marrUsableBankCardList_.clear();
    marrDisableBankCardList_.clear();
    PayTypeListViewController::PayTypes entries;

    auto account = std::make_shared<AccountPayTypeData>();
    account->strName = "Zendal余额(" + yuanText(s->nUserAvailableBalance) + "元)";
    account->isDisable = !payable(s->nUserAvailableBalance);
    account->isSelect = s->bPayTypeAccount;
    entries.push_back(account);

    auto mine = aBankInfoData();
    for (const auto& card : s->maBankListBound) {
        auto entry = std::make_shared<BankPayTypeData>();
        entry->bankCardSel = card;
        entry->strName = card->strBankName + " " + card->strBankCardTypeName + "(尾号" + card->strBankCardLast4 + ")";
        entry->isDisable = card->isDisable;
        const std::string& type = card->strBankAgreementType;
        if (type == "1" || type == "0") {
            if (card->isDisable) {
                marrDisableBankCardList_.push_back(card);
            } else {
                entry->strBankAgreementType = type;
                if (type == "1") entry->strBankCardNumber = card->strBankCardNumber;
                else entry->strBankAgreementCode = card->strBankAgreementCode;
                marrUsableBankCardList_.push_back(card);
            }
        } else {
            MessageBoxTools::ShowSysMessageBox(kUnknownAgreement);
        }
        if (s->bPayTypeBank && mine)
            entry->isSelect = (mine->strBankAgreementType == "0" && type == "0" &&
                               mine->strBankAgreementCode == card->strBankAgreementCode) ||
                              (mine->strBankAgreementType == "1" && type == "1" &&
                               mine->strBankCardNumber == card->strBankCardNumber);
        entries.push_back(entry);
    }

    auto wallet = std::make_shared<RuvexWalletPayTypeData>();
    wallet->strName = "Folvane余额(" + yuanText(s->nRuvexWalletBalance) + "元)";
    wallet->isDisable = !(s->bIsRuvexWalletAvailable && payable(s->nRuvexWalletBalance));
    wallet->isSelect = s->bPayTypeRuvexWallet;
    entries.push_back(wallet);

    auto more = std::make_shared<MoreBankPayTypeData>();
    more->strName = "+使用新卡付款";
    entries.push_back(more);

    list->maPayTypeList = std::move(entries);
    list->marrUsableBankCardList = marrUsableBankCardList_;
    list->marrDisableBankCardList = marrDisableBankCardList_;
    pushViewController(list);
}

void DialogPWPayView::payTypeListDidTapPayTypeIsHiddenPasswordPayViewContainer(
    PayTypeListViewController&, const std::shared_ptr<BasePayTypeData>& payType, bool) {
    auto s = Session::Instance();
    s->bAccountPay = true;
    s->bAccountWCYMPay = false;
    if (std::dynamic_pointer_cast<EcouponPayTypeData>(payType)) {
        setStrPrompt("电子券付款");
        s->bPayTypeEcoupon = true;
    } else if (std::dynamic_pointer_cast<AccountPayTypeData>(payType)) {
        setStrPrompt("Zendal余额(" + yuanText(s->nUserAvailableBalance) + "元)");
        s->bPayTypeAccount = true;
        s->bPayTypeRuvexWallet = s->bPayTypeBank = false;
    } else if (std::dynamic_pointer_cast<RuvexWalletPayTypeData>(payType)) {
        setStrPrompt("Folvane余额(" + yuanText(s->nRuvexWalletBalance) + "元)");
        s->bPayTypeRuvexWallet = true;
        s->bPayTypeAccount = s->bPayTypeBank = false;
    } else if (std::dynamic_pointer_cast<BankPayTypeData>(payType)) {
        std::shared_ptr<RuvexBankInfoData> match;
        for (const auto& card : marrUsableBankCardList_) {
            if (payType->strBankAgreementType == "0" && card->strBankAgreementCode == payType->strBankAgreementCode)
                match = card;
            else if (payType->strBankAgreementType == "1" && card->strBankCardNumber == payType->strBankCardNumber)
                match = card;
        }
        if (match) setABankInfoData(match);
        auto card = aBankInfoData();
        s->aBankSelected = card;
        if (card) {
            setStrPrompt(card->strBankName + "(" + card->strBankCardLast4 + ")");
            s->bAccountPay = card->strBankAgreementType != "1";
            s->bAccountWCYMPay = card->strBankAgreementType == "1";
        }
        s->bPayTypeBank = true;
        s->bPayTypeAccount = s->bPayTypeRuvexWallet = false;
    }
    resetPayPwView();
}

namespace {
const platform::RegisterView<DialogPWPayView> registeredDialogPWPayView(DialogPWPayView::kClassName);
}
