/*
 * Takes a utility bill from query to payment, with the layout left to subclasses. A query goes out
 * on each appearance when an account is set; its success stores bill_, fills the amount and sets
 * queried_, which with ordering_ and orderFailed_ decides whether pay is enabled. A pay tap passes
 * the checks in buttonTouch, then checksPassed, goToPay and costRequestInfo. The order's reply
 * gives sessionId_ and snID_, and zendalPay hands the session to the payment plug-in. A successful
 * result sends the finish notice, queries again and saves the account. Reply blocks hold the
 * screen weakly, so a late reply to a closed screen does nothing.
 */
#include "features/life-home/bills/LifeBillViewController.h"

#include <cstdlib>

#include "app/LifeAccount.h"
#include "app/MyAlertManager.h"
#include "app/NSStringAlertView.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/accounts/LifeAccountManager.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-home/bills/PayLimitHint.h"
#include "features/life-payments/records/ShenghuoRecordDetailNewViewController.h"
#include "messages/reply/PortReply.h"
#include "messages/life/ChargeFinishNotice3151.pb.h"
#include "messages/life/ChargeWaterElectronicGasAccount331.pb.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;
using lifetext::localized;

namespace {

bool has(const std::string& text, char c) { return text.find(c) != std::string::npos; }

}  // namespace

// The kind's table entry names the screen class, which the registry creates. An unknown type gives
// null, and so does a registered class that is not a bill screen, through the cast; callers must
// check.
std::shared_ptr<LifeBillViewController> LifeBillViewController::makeForType(const std::string& type) {
    const billkinds::BillKind* kind = billkinds::named(type);
    if (!kind) return nullptr;
    return std::dynamic_pointer_cast<LifeBillViewController>(ClassRegistry::shared().makeViewController(kind->billScreen));
}

namespace {

// The saved-account list opens each bill kind's accounts on its bill screen.
const struct BillOpenersRegistration {
    // Runs during static initialisation, so the openers are in place before a list asks for them.
    // The block keeps a reference to the table entry, not a copy, so the entries must live as long
    // as the program.
    BillOpenersRegistration() {
        for (const auto& kind : billkinds::kBillKinds) {
            LifeAccountTableView::registerOpenerForType(kind.name, [&kind](LifeAccountTableView& list, const std::shared_ptr<LifeAccount>& account) {
                auto bill = LifeBillViewController::makeForType(kind.name);
                if (!bill) return;
                // The account has to be set before the push: viewDidLoad reads it for the save
                // button, and viewWillAppear queries with it.
                bill->setLifeAccount(account);
                bill->setNotice(list.notice());
                bill->setTitleString(localized(kind.texts.title));
                if (auto nav = list.navController()) nav->pushViewControllerAnimated(bill, true);
            });
        }
    }
} billOpenersRegistration;

}  // namespace

LifeBillViewController::LifeBillViewController() = default;

LifeBillViewController::~LifeBillViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    // The hint sits on the key window, not in this screen's view, so it would stay visible after
    // the screen is gone if it were not removed here.
    if (popupView_) popupView_->removeFromSuperview();
}

void LifeBillViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    accountManager_ = LifeAccountManager::defaultManager();
    setLeftButtonHiden(false);
    // Saving is offered only for an account that the manager does not already have under this
    // type; without an account the button is hidden too.
    if (lifeAccount_ && !accountManager_->checkAccountExistType(lifeAccount_->accountId(), lifeAccount_->type()))
        setRightButtonTitle(localized("life_save_account"));
    else
        setRightButtonHiden(true);
    // The context and manager are set before this call so that a subclass's layout can use them.
    // The layout makes costButton_, so updatePayButton has to come after it; the button then
    // starts disabled because queried_ is still false.
    initViews();
    lifeviews::addTap(*view(), [weak = weakSelf<LifeBillViewController>()] {
        if (auto self = weak.lock()) self->backgroundTap();
    });
    updatePayButton();
}

void LifeBillViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // Coming back from another screen therefore refreshes the bill as well, and a successful reply
    // overwrites what was typed in the amount field.
    selectAccountInfo();
}

void LifeBillViewController::viewWillDisappear(bool animated) {
    if (HUD_) HUD_->hide(false);
    PelixBaseViewController::viewWillDisappear(animated);
}

void LifeBillViewController::backgroundTap() {
    if (costField_) costField_->resignFirstResponder();
}

// Null when there is no account or its type is not in the table; callers have to allow for both.
const billkinds::BillKind* LifeBillViewController::billKind() const {
    return lifeAccount_ ? billkinds::named(lifeAccount_->type()) : nullptr;
}

// An empty text parses as 0, which buttonTouch refuses as a missing amount.
double LifeBillViewController::payAmount(const std::string& text) const { return std::strtod(text.c_str(), nullptr); }

// ---- widgets of both layouts ----

std::shared_ptr<TextField> LifeBillViewController::makeCostField(const Rect& frame) {
    auto field = std::make_shared<TextField>(frame);
    field->setTextAlignment(TextAlignment::Center);
    field->setFont(Font::systemFontOfSize(18));
    field->setPlaceholder("0.0");
    field->setKeyboardType(KeyboardType::DecimalPad);
    field->setReturnKeyType(ReturnKeyType::Done);
    // The delegate is taken from the screen's shared pointer, so this must be called once the
    // screen is owned by one, as in initViews, and not from a constructor. The weak pointer keeps
    // the field from holding the screen alive.
    field->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<LifeBillViewController>()));
    return field;
}

std::shared_ptr<Button> LifeBillViewController::makeHintButton(const Rect& frame) {
    auto button = std::make_shared<Button>(frame);
    button->setTag(kHintTag);
    auto image = std::make_shared<ImageView>(Rect{12, 12, 24, 24});
    image->setImage(Image::named("2_提示"));
    button->addSubview(image);
    // Hint and pay share one action, and the tag set above picks the branch in buttonTouch.
    button->addTargetActionForControlEvents(weakSelf<LifeBillViewController>(), &LifeBillViewController::buttonTouch,
                                            ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<Button> LifeBillViewController::makePayButton(const Rect& frame) {
    auto button = std::make_shared<Button>(frame);
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*button, "1", localized("life_btn_to_pay"), kPayTag);
    button->addTargetActionForControlEvents(weakSelf<LifeBillViewController>(), &LifeBillViewController::buttonTouch,
                                            ControlEventTouchUpInside);
    return button;
}

void LifeBillViewController::updatePayButton() {
    // The button does not follow the flags by itself: call this after changing one of the three.
    if (costButton_) costButton_->setEnabled(queried_ && !ordering_ && !orderFailed_);
}

void LifeBillViewController::showOverWindow(const std::shared_ptr<View>& overlay) {
    auto window = Application::sharedApplication().keyWindow();
    if (!window || !overlay) return;
    // The frame is set on each showing, so a reused overlay fits the window's current bounds.
    overlay->setFrame(window->bounds());
    window->addSubview(overlay);
}

void LifeBillViewController::closeOverlays() {
    closeScreenOverlay();
    codeViewHiden1();
}

void LifeBillViewController::codeViewHiden1() {
    // Only takes the hint off the window. popupView_ is kept, and the next tap on the hint button
    // shows the same view again.
    if (popupView_) popupView_->removeFromSuperview();
}

// ---- query ----

void LifeBillViewController::selectAccountInfo() {
    if (!lifeAccount_) return;
    alertManager()->showLoadingMessageOnView(localized("label_quering"), view());
    auto request = GetWaterElectronicGasAccountInfo::builder()
                       .setCellphone(userContext_->userTelNumber())
                       .setAccessToken(userContext_->userToken())
                       .setType(lifeAccount_->type())
                       .setAccount(lifeAccount_->accountId())
                       .setPubsysId(lifeAccount_->pubsysId())
                       .setSave("1")
                       .build();
    const billkinds::Messages& kindMessages = billkinds::messagesOf(billKind());
    // This screen is the delegate, and the reply comes back through callBackStringErrorCode. The
    // message numbers depend on the account's kind, and the order in costRequestInfo takes its own
    // from the same set.
    PostUtil::create()->newMsgTypeContentDelegate(kindMessages.bill, request->data(),
                                                  std::dynamic_pointer_cast<PostCallBackDelegate>(shared_from_this()));
}

// Shared by failed queries and failed orders. It leaves queried_ alone, so a failed refresh does
// not disable pay for a bill that was loaded earlier.
void LifeBillViewController::queryFailed() {
    if (HUD_) HUD_->hide(false);
    MyAlertManager::showAlertMessage(localized("toast_text_error_2"));
    setRightButtonHiden(true);
}

void LifeBillViewController::callBackStringErrorCode(const Value* reply, long code) {
    alertManager()->hideLoadingView();
    // A zero code, a missing reply or one that is not an object counts as a failure and is not
    // parsed.
    if (code == 0 || !reply || !reply->is_object()) {
        queryFailed();
        return;
    }
    const auto bill = messages::readPortReply<BillReply>(reply);
    const bool isBill = bill.is(GetWaterElectronicGasAccountInfo::replyType);
    if (!bill.succeeded()) {
        // Result code 3 on a bill reply shows the server's own message instead of the general
        // error, and leaves the save button as it is.
        if (bill.head.resultCode() == "3" && isBill)
            MyAlertManager::showAlertMessage(bill.head.resultMsg());
        else
            queryFailed();
        return;
    }
    // A successful reply of another type is ignored, so it cannot replace the bill on screen.
    if (isBill) takeQueryReply(bill.content);
}

void LifeBillViewController::takeOrderReply(const Value* reply, const std::string& code) {
    alertManager()->hideLoadingView();
    const auto order = messages::readPortReply<ChargeWaterElectronicGasAccount::Reply>(reply);
    // Both the transport code and the reply's own result have to report success before the ids are
    // used.
    if (code != "1" || !order.succeeded()) {
        queryFailed();
        // A refused order keeps pay off for the rest of this screen.
        orderFailed_ = true;
        updatePayButton();
        return;
    }
    // Both ids must be stored before zendalPay: it starts the plug-in with sessionId_, while snID_
    // is needed later for the finish notice and the record detail.
    sessionId_ = order.content.sessionId();
    snID_ = order.content.snId();
    if (costField_) costField_->resignFirstResponder();
    zendalPay();
}

void LifeBillViewController::takeQueryReply(const BillReply& bill) {
    const std::string account = lifeAccount_->accountId();
    if (const billkinds::BillKind* kind = billKind()) {
        // The history is one string per kind with accounts joined by a slash: adding B to an empty
        // history gives "B", and adding it to "A" gives "A/B". An account already found there is
        // not added again.
        std::string history = userContext_->billHistory(*kind);
        if (history.find(account) == std::string::npos)
            userContext_->setBillHistory(*kind, history + (history.empty() ? "" : "/") + account);
    }
    bill_ = bill;
    userName_ = bill.userName();
    // Fills the name only when the account has none, so a name already there is kept and a later
    // save carries the holder's name.
    if (lifeAccount_->accountName().empty()) lifeAccount_->setAccountName(userName_);
    // The subclass shows the bill first, and the total is written to the amount field afterwards,
    // so the total wins if showBill also sets that field. This class only reads costPrice_, which
    // stays 0 unless a subclass sets it.
    showBill(bill);
    if (costField_) costField_->setText(bill.totalCharge());
    queried_ = true;
    updatePayButton();
}

// ---- amount ----

bool LifeBillViewController::amountChangeAllowed(TextField& field, const std::string& r) {
    // Accepts only digits and points. A deletion arrives as an empty replacement and passes this
    // loop.
    for (char c : r)
        if (!(c >= '0' && c <= '9') && c != '.') return false;
    const std::string& t = field.text();
    if (has(t, '.')) {
        if (r == ".") return false;
        // Limits the text to two decimals. "12.3" has size 4 with the point at 2, which gives 2,
        // so one more digit fits; "12.34" gives 3 and a further digit is refused. The position of
        // the edit is not considered, so a digit before the point is refused as well.
        if (!r.empty() && t.size() - t.find('.') >= 3) return false;
    } else if (r == "." && t.empty()) {
        // The point alone reads as "0.".
        field.setText("0.");
        return false;
    }
    // After a lone 0 only a point or a deletion is taken, so "05" cannot be typed while "0.5" can.
    if (field.text() == "0" && r != ".") return r.empty();
    return true;
}

bool LifeBillViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range,
                                                                                    const std::string& r) {
    return &field == costField_.get() ? amountChangeAllowed(field, r) : true;
}

bool LifeBillViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

// ---- pay ----

void LifeBillViewController::buttonTouch(Control& sender) {
    if (sender.tag() == kHintTag) {
        // Closes the subclass's own overlay first, so that the two do not lie on top of each
        // other.
        closeScreenOverlay();
        if (!popupView_)
            popupView_ = PayLimitHint::make(width(), height(), [weak = weakSelf<LifeBillViewController>()] {
                if (auto self = weak.lock()) self->codeViewHiden1();
            });
        showOverWindow(popupView_);
        return;
    }
    if (sender.tag() != kPayTag) return;
    if (costField_) costField_->resignFirstResponder();
    // Repeats the button's condition, so a call that arrives before a bill is loaded or while an
    // order is running goes no further.
    if (!queried_ || ordering_ || orderFailed_) return;
    const double amount = payAmount(costField_ ? costField_->text() : "");
    // The first check that matches gives the message. With 50 owed, 0 is refused as empty, 49.99
    // as less than the debt and 1000000 as too large, while 50 passes. With nothing owed, 20
    // passes only for a kind whose paysWithNothingOwed is set.
    const char* refusal = nullptr;
    // The owed total is kept in single precision: compared in the same precision, paying it exactly passes.
    if (amount <= 0) refusal = "life_toast_payment_not_empty";
    else if (static_cast<float>(amount) < costPrice_) refusal = "life_toast_pay_lg_owing";
    else if (amount > 999999) refusal = "pay_money_too_large";
    else if (costPrice_ < 0.0000001f && !(billKind() && billKind()->paysWithNothingOwed)) refusal = "life_toast_should_not_pay";
    if (refusal) {
        NSStringAlertView::showAlertWithStringUIView(localized(refusal), view());
        return;
    }
    // The amount is fixed here as text, and both the order and the finish notice send this copy,
    // so later edits or a refreshed total do not change what is reported. checksPassed may be
    // overridden to ask something first, and goToPay then has to be called to go on.
    orderPayment_ = lifetext::yuan(amount);
    checksPassed();
}

void LifeBillViewController::goToPay() {
    // Set before the request is sent, so a second tap cannot place another order while this one is
    // pending.
    ordering_ = true;
    updatePayButton();
    HUD_ = std::make_shared<ProgressHUD>(view());
    HUD_->setLabelText("");
    view()->addSubview(HUD_);
    HUD_->show(true);
    costRequestInfo();
}

void LifeBillViewController::costRequestInfo() {
    // Account, sequence id and select id come from the last bill queried, so the order refers to
    // that query; type and pubsys id come from the account. This needs a successful takeQueryReply
    // first, which queried_ ensures on the way through buttonTouch.
    const Value body = messages::plainJsonContent(*ChargeWaterElectronicGasAccount::builder()
                                                       .setCellphone(userContext_->userTelNumber())
                                                       .setAccessToken(userContext_->userToken())
                                                       .setType(lifeAccount_->type())
                                                       .setAccount(bill_.account())
                                                       .setPubsysId(lifeAccount_->pubsysId())
                                                       .setSequenceId(bill_.sequenceId())
                                                       .setSelectId(bill_.selectId())
                                                       .setPayment(orderPayment_)
                                                       .build());
    // Its own reply block, so that a failed order is told from a failed query.
    const billkinds::Messages& kindMessages = billkinds::messagesOf(billKind());
    PostUtil::create()->msgTypeContentCallBack(kindMessages.order, body, [weak = weakSelf<LifeBillViewController>()](const Value* reply, const std::string& code) {
        if (auto self = weak.lock()) self->takeOrderReply(reply, code);
    });
}

void LifeBillViewController::zendalPay() {
    // The screen passes itself along, and the plug-in's result comes back in
    // QuorinInterfaceDidFinishWithData.
    AppManager::defaultManager()->InitQuorinLibAndController(sessionId_, sharedAs<ViewController>());
    // The plug-in's own loading window covers its start-up from here. A start-up
    // that fails tells its error and sends no result, which would leave this
    // cover over the pay button for good.
    if (HUD_) HUD_->hide(false);
    // Pay becomes available again as soon as the plug-in has been started, so the user can try
    // once more if no result follows.
    ordering_ = false;
    updatePayButton();
}

void LifeBillViewController::QuorinInterfaceDidFinishWithData(const std::shared_ptr<ViewController>&, const Value* data) {
    if (HUD_) HUD_->hide(false);
    // Only a result that says so is a payment; an error or the bare return data is not.
    if (!data || !data->is_object() || !data->contains("Success") || data->contains("Error")) return;
    // The notice goes out half a second later, after the query and save below have been started.
    // The weak pointer means that a screen closed in the meantime sends no notice.
    Dispatch::main().after(std::chrono::milliseconds(500), [weak = weakSelf<LifeBillViewController>()] {
        if (auto self = weak.lock()) self->chargeFinish();
    });
    // The new query replaces bill_, which does not disturb the pending notice, as that uses snID_
    // and orderPayment_.
    selectAccountInfo();
    saveAutoLifeAccount(lifeAccount_);
}

void LifeBillViewController::chargeFinish() {
    const Value body = messages::plainJsonContent(*ChargeFinishNotice::builder()
                                                       .setCellphone(userContext_->userTelNumber())
                                                       .setAccessToken(userContext_->userToken())
                                                       .setType(lifeAccount_->type())
                                                       .setAccount(lifeAccount_->accountId())
                                                       .setPubsysId(lifeAccount_->pubsysId())
                                                       .setSequenceId(snID_)
                                                       .setPayment(orderPayment_)
                                                       .build());
    // Sent under a name so that the reply arrives in callBackStringErrorCodeWithName, apart from
    // the bill query started at about the same time.
    PostUtil::create()->msgTypeContentDelegateWithName(kFinishType, body,
                                                       std::dynamic_pointer_cast<PostCallBackDelegate>(shared_from_this()),
                                                       kFinishType);
}

void LifeBillViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    if (name != kFinishType) return;
    // Without a usable answer the user gets an alert, whose OK button leaves the screen. Any other
    // answer opens the record detail, and its content is not looked at.
    if (code == 0 || !reply) {
        finishAlert_ = std::make_shared<AlertView>(localized("dialog_tip"), localized("pay_success_36_hour"),
                                                   std::weak_ptr<AlertViewDelegate>(sharedAs<LifeBillViewController>()),
                                                   localized("dialog_ok"));
        finishAlert_->show();
        return;
    }
    pushRecordDetail();
}

void LifeBillViewController::pushRecordDetail() {
    auto detail = std::make_shared<ShenghuoRecordDetailNewViewController>();
    // The detail screen gets its key as a small JSON object holding snId, or an empty string if
    // the conversion fails.
    detail->setExchangeJsonString(toJson(Value{{"snId", snID_}}).value_or(""));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail, true);
}

void LifeBillViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    // The button is recognised by its title, so this text must be the same localized string that
    // the alert was created with.
    if (alert.buttonTitleAtIndex(index) != localized("dialog_ok")) return;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- saving the account ----

void LifeBillViewController::rightButtonTouch(Control&) {
    if (costField_) costField_->resignFirstResponder();
    rightButton()->setUserInteractionEnabled(false);
    saveLifeAccount(lifeAccount_);
}

void LifeBillViewController::saveLifeAccount(const std::shared_ptr<LifeAccount>& account) {
    if (!account) return;
    accountManager_->saveLifeAccountThen(*account, [weak = weakSelf<LifeBillViewController>()](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self || !lifetext::succeeded(reply, code)) return;
        // Reached only after a successful save: the button goes away, and the alias is asked for
        // now that the account is saved.
        self->rightButton()->setUserInteractionEnabled(true);
        self->setRightButtonHiden(true);
        self->showSetTagAlertView();
    });
}

void LifeBillViewController::saveAutoLifeAccount(const std::shared_ptr<LifeAccount>& account) {
    // The saved list learns of the account only when it is next loaded: one offer per screen.
    if (!account || autoSaveSent_) return;
    // Keeps the manager's answer on whether the save was sent, so a save that was not sent can be
    // tried after the next payment. Unlike the manual save, it does not ask for an alias.
    autoSaveSent_ = accountManager_->saveLifeAccountThen(*account, [weak = weakSelf<LifeBillViewController>()](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (self && lifetext::succeeded(reply, code)) self->setRightButtonHiden(true);
    });
}

void LifeBillViewController::showSetTagAlertView() {
    chooser_ = std::make_shared<ChooseAlertView>("请设置账户别名", std::vector<std::string>{"我家", "父母", "房东", "朋友"}, "自定义");
    chooser_->setCancelButtonConfirmButton(localized("dialog_cancel"), "确定");
    chooser_->setDelegate(std::weak_ptr<ChooseAlertViewDelegate>(sharedAs<LifeBillViewController>()));
    chooser_->show();
}

void LifeBillViewController::onChooseAlertViewClickAtButtonIndexWithChooseStr(ChooseAlertView&, long index,
                                                                             const std::string& text) {
    // Index 0 changes nothing; any other button sends the chosen or typed text as the alias.
    if (index != 0) updateLifeAccountWithTag(text);
}

void LifeBillViewController::updateLifeAccountWithTag(const std::string& tag) {
    if (!lifeAccount_) return;
    alertManager()->showWindowLoadingMessage("");
    const Value body = LifeAccountManager::aliasBody(*lifeAccount_, tag);
    PostUtil::create()->msgTypeContentCallBack(kAliasType, body, [weak = weakSelf<LifeBillViewController>()](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        // The loading window is closed before the result is checked, so it goes away on a failure
        // too.
        self->alertManager()->hideLoadingView();
        if (lifetext::succeeded(reply, code)) MyAlertManager::showAlertMessage("设置成功");
    });
}
