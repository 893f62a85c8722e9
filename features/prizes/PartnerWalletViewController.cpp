/*
 * Lays out one button per entry of the function list and turns a tap into a call on the payment
 * plug-in. The position in entries() ties this together: it is the button's tag and its index in
 * buttons_, and tapped() uses it to find the function again. open() then builds a signed envelope
 * from the shared user context and settings, hands it over and asks the plug-in's navigator for
 * the matching page.
 */
#include "features/prizes/PartnerWalletViewController.h"

#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinManagement.h"
#include "QuorinPlugIn/core/QuorinInterface.h"
#include "app/UserContext.h"
#include "features/prizes/OutlinedButton.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"

using namespace platform;

namespace {
const RegisterViewController<PartnerWalletViewController> registeredPartnerWalletViewController(
    PartnerWalletViewController::kClassName);
}

const std::vector<PartnerWalletViewController::Entry>& PartnerWalletViewController::entries() {
    static const std::vector<Entry> list{
        {Function::Open, "开通零钱账户"},     {Function::ChangePassword, "修改支付密码"},
        {Function::ResetPassword, "找回支付密码"}, {Function::Cards, "银行卡管理"},
        {Function::TopUp, "零钱充值"},         {Function::Withdraw, "零钱提现"},
        {Function::BindCard, "绑定银行卡"},
    };
    return list;
}

void PartnerWalletViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("零钱");
    view()->setBackgroundColor(Color::white());
    // Emptied first so that buttons_[i] still matches entries()[i] should the view load again.
    buttons_.clear();
    float y = 20;
    // Each button is 44 high with a gap of 8 below: the first sits at y = 20, the second at 72 and
    // the seventh at 332.
    for (std::size_t i = 0; i < entries().size(); ++i, y += 52) {
        auto button = outlinedButton(Rect{margin(), y, contentWidth(), 44}, entries()[i].title);
        button->setTag(static_cast<long>(i));
        // The target is weak because the screen holds the buttons in buttons_; a strong pointer
        // back would keep both alive.
        button->addTargetActionForControlEvents(std::weak_ptr(sharedAs<PartnerWalletViewController>()),
                                                &PartnerWalletViewController::tapped, ControlEventTouchUpInside);
        view()->addSubview(button);
        buttons_.push_back(button);
    }
}

std::shared_ptr<Button> PartnerWalletViewController::button(Function function) const {
    for (std::size_t i = 0; i < entries().size() && i < buttons_.size(); ++i)
        if (entries()[i].function == function) return buttons_[i];
    return nullptr;
}

std::shared_ptr<RuvexEnvelopeModel> PartnerWalletViewController::envelopeFor(Function function) {
    auto user = UserContext::getInstance();
    auto& settings = Settings::shared();
    auto envelope = std::make_shared<RuvexEnvelopeModel>();
    // Top-up and withdrawal are told apart by the plug-in; the other
    // functions only need a type other than the checkout's 0.
    envelope->functionType = function == Function::TopUp ? 2 : function == Function::Withdraw ? 4 : 1;
    envelope->mobilePhone = user->userTelNumber();
    envelope->mercid = settings.string("quorin.merchant_partner");
    envelope->Token = user->userToken();
    envelope->reqTime = DateFormatter("yyyyMMddHHmmss").stringFromDate(Date::now());
    // Signed last, because the envelope signs what it already holds; the token, for one, must be
    // in place by now.
    envelope->frontSig = envelope->partnerSignature(settings.string("quorin.merchant_signing_key"));
    return envelope;
}

void PartnerWalletViewController::tapped(Control& control) {
    const auto index = static_cast<std::size_t>(control.tag());
    // A negative tag becomes a huge index in the cast, so this one test turns away tags on both
    // sides of the list.
    if (index < entries().size()) open(entries()[index].function);
}

// Each call makes a new plug-in object and a fresh envelope, so the time and signature are those
// of the tap. Delegate and envelope are handed over before the navigator opens a page.
void PartnerWalletViewController::open(Function function) {
    auto self = sharedAs<PartnerWalletViewController>();
    auto plugIn = QuorinInterface::create();
    plugIn->setDelegate(std::weak_ptr<QuorinInterfaceDelegate>(self));
    plugIn->RuvexPosLibRuvexInfo(self, envelopeFor(function));
    auto navigator = RuvexVesquinManagement::getInstane();
    switch (function) {
        case Function::Open: navigator->enterRegisterZendalAccount(); break;
        case Function::ChangePassword: navigator->enterModifyPayPassword(); break;
        case Function::ResetPassword: navigator->enterResetPayPassword(); break;
        case Function::Cards: navigator->enterBankCardManagement(); break;
        case Function::TopUp: navigator->enterVesquinRecharge(); break;
        case Function::Withdraw: navigator->enterVesquinCash(); break;
        case Function::BindCard: navigator->enterVesquinTiedcard(); break;
    }
}

// The mode ends on this screen, popped back to it; it has nothing to show.
void PartnerWalletViewController::QuorinInterfaceDidFinishWithData(const std::shared_ptr<ViewController>&,
                                                                   const Value*) {}
