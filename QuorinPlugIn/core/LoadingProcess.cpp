/*
 * Runs the start-up as a chain of requests in which `request` remembers which reply is awaited,
 * and ProcessSucXML picks its branch by that number alone. A finished request is judged by its
 * HTTP status, then by its reply code, and only then goes to the success or failure handler. The
 * success branches fill the session before they open a screen, because isSupportCardPay and
 * PaymentMgr read amounts and flags from there and not from the reply. `vc` must be set
 * beforehand, as load, login and requestWeChatPay do, since new screens open over it.
 */
#include "QuorinPlugIn/core/LoadingProcess.h"

#include <algorithm>

#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/Account/RuvexLoginViewController.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/EcouponData.h"
#include "QuorinPlugIn/core/PaymentMgr.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinHttpRequest.h"
#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/RuvexOrderInfo.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/TextUtils.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/NavigationController.h"

using platform::Value;

namespace {

const char* cardTypeName(const std::string& type) { return type == "0" ? "储蓄卡" : type == "1" ? "信用卡" : ""; }

// "Unless empty": an absent element clears the text, an empty one leaves it.
void unlessEmpty(const QuorinReply& reply, const char* name, std::string& field) {
    // The optional tells an absent element from an empty one, a difference a plain string could
    // not carry.
    auto value = reply.text(std::string("//ROOT/BODY/") + name);
    if (!value) field.clear();
    else if (!value->empty()) field = *value;
}

// A flag read only when the element is there and not empty.
void flagUnlessEmpty(const QuorinReply& reply, const char* name, bool& field) {
    auto value = reply.text(std::string("//ROOT/BODY/") + name);
    if (value && !value->empty()) field = QuorinText::flag(*value);
}

std::uint64_t integer(const QuorinReply& reply, const char* name) { return QuorinText::unsignedValue(reply.body(name)); }

using QuorinText::field;

// The pay-way flags: one character a flag, only where the text reaches.
void payWay(const std::string& text, std::initializer_list<std::pair<std::size_t, bool*>> flags) {
    if (text.empty()) return;
    // A flag beyond the end of the text keeps its earlier value. With "100001", six characters,
    // positions 0 and 5 are read, while 6, 19 and 20 stay as they were.
    for (const auto& [position, flag] : flags)
        if (position < text.size()) *flag = QuorinText::flag(text.substr(position, 1));
}

}  // namespace

void LoadingProcess::load(const std::shared_ptr<platform::ViewController>& screen) {
    // False lets the "700000" reply go on to open the pay-type page. login sets it to true, and
    // that reply then only refreshes the session. enterPayment also hands the opposite value on as
    // isFromInit.
    isReload = false;
    vc = screen;
    requestLoad();
}

void LoadingProcess::login(const std::shared_ptr<platform::ViewController>& screen) {
    isReload = true;
    vc = screen;
    requestLoad();
}

void LoadingProcess::requestLoad() {
    auto sender = VeltoHttpRequest::sharedClient();
    sender->initXMLTemplate();
    // The tag has to match the request sent here, as the reply is later read by the tag and not by
    // its content. It is set after the send, so the reply must arrive after this method has gone
    // on.
    if (Session::Instance()->aPaySelect != 0) {
        sender->requestInitWithDelegate(self());
        request = kInit;
    } else {
        sender->requestPreLoadNewLogin(self());
        request = kPreloadLogin;
    }
}

void LoadingProcess::requestWeChatPay(const std::shared_ptr<platform::ViewController>& screen) {
    vc = screen;
    VeltoHttpRequest::sharedClient()->requestWeChatPayInfoWithDelegate(self());
    request = kWeChatInfo;
}

std::shared_ptr<platform::AlertView> LoadingProcess::showAlert(const std::string& message, bool delegated, long tag) {
    // Stays empty for a plain notice, so its button reports to no one. A delegated alert refers
    // back to this object weakly and is kept in alerts_ until its button is clicked.
    std::weak_ptr<platform::AlertViewDelegate> delegate;
    if (delegated) delegate = std::static_pointer_cast<platform::AlertViewDelegate>(self());
    auto alert = std::make_shared<platform::AlertView>("", message, delegate, "确定");
    alert->setTag(tag);
    if (delegated) alerts_.push_back(alert);
    alert->show();
    return alert;
}

void LoadingProcess::requestFinished(const std::shared_ptr<QuorinHttpRequest>& finished) {
    const std::string text = finished->responseString();
    PopLoadingDialog::dismiss();
    // Tested before the general status check so that a 500 gets the server message and not the
    // network one.
    if (finished->responseStatusCode() == 500) {
        showAlert(RuvexBaseViewController::kServerFailure, false);
        return;
    }
    // A gateway's error page is no answer of the server: a failed request.
    if (!RuvexBaseViewController::isAnswerStatus(finished->responseStatusCode())) {
        showAlert(RuvexBaseViewController::kNetworkFailure, false);
        return;
    }
    // The body is parsed here for its reply code and again below for the handlers. An unreadable
    // body counts as a failure, and the handler then gets an empty reply instead of a null
    // pointer.
    const bool success = generalExceptionHandling(text);
    auto reply = QuorinReply::parse(finished->responseData());
    if (!reply) reply = QuorinReply::empty();
    if (success) ProcessSucXML(*reply);
    else ProcessFailXML(*reply);
}

void LoadingProcess::requestFailed(const std::shared_ptr<QuorinHttpRequest>&) {
    PopLoadingDialog::dismiss();
    showAlert(RuvexBaseViewController::kNetworkFailure, false);
}

bool LoadingProcess::generalExceptionHandling(const std::string& text) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    // A body that cannot be parsed and a reply with another code end the same way: the message is
    // shown and the caller gets false.
    if (reply && reply->rspcd() == QuorinReply::kSuccess) return true;
    ShowMessageBoxCompletion(ReplyIntake::errorText(reply), [] {});
    return false;
}

namespace {

void weChatResult(const char* paid) {
    // The session's delegate is locked for the call; if it is gone, the result is dropped.
    if (auto delegate = Session::Instance()->delegate.lock()) {
        const Value data{{"WXPayResult", paid}};
        delegate->QuorinInterfaceDidFinishWithData(nullptr, &data);
    }
}

}  // namespace

void LoadingProcess::ProcessSucXML(const QuorinReply& reply) {
    auto session = Session::Instance();
    switch (request) {
        case kWeChatInfo:
            // Nothing is known about the payment yet. The result is asked for once the user
            // answers this alert, in alertViewClickedButtonAtIndex.
            showAlert("请确认是否扣款成功", true, kWeChatConfirmAlert);
            break;
        case kWeChatResult: {
            const std::string paid = reply.body("ISPAYED");
            // Another value, or none, reports nothing to the delegate.
            if (paid == "1" || paid == "0") weChatResult(paid.c_str());
            break;
        }
        case kInit:
            parseInit(reply);
            session->strPKValue = reply.body("PKVALUE");
            // The session's amount is set here because parseInit uses ORDAMT only for the text in
            // orderInfo; on the login route parseLogin sets it.
            session->nOrderAmount = integer(reply, "ORDAMT");
            if (isReload) break;
            // Without strNetMobileNo the page opens at once with an empty card list. Otherwise the
            // bound cards are fetched first, and the kBoundCards branch opens the page with them
            // and the orderInfo kept by parseInit.
            if (session->strNetMobileNo.empty()) {
                auto page = std::make_shared<WebChoosePayTypeViewController>();
                page->setBankCardList({});
                page->setOrderInfo(orderInfo);
                pushViewController(page);
            } else {
                VeltoHttpRequest::sharedClient()->requestNoAccountBindBankCardWithDelegate(self());
                request = kBoundCards;
            }
            break;
        case kBoundCards:
            bindBankCardList = parseNoAccountBankCardList(reply);
            enterWebChoosePayType();
            break;
        case kPreloadLogin:
            parseInit(reply);
            // Both readers must run before isSupportCardPay, which needs the card flags from
            // parseInit and the balance, coupon and order amounts from parseLogin.
            parseLogin(reply);
            if (!isSupportCardPay()) break;
            if (session->aBankSelected) {
                // A selected card without an agreement code cannot go the ordinary way:
                // enterFillBankCardPage marks the session first. With a code, the payment opens
                // directly.
                if (TextUtils::isBlank(session->aBankSelected->strBankAgreementCode)) enterFillBankCardPage();
                else enterPayment();
            } else if (session->bIsBound) {
                enterPayment();
            } else {
                enterIdentifyPrompt();
            }
            break;
        default:
            break;
    }
}

void LoadingProcess::ProcessFailXML(const QuorinReply&) {
    // A failed result query is reported as "0", the same as an unpaid order. For the other
    // requests the message shown by generalExceptionHandling is all that happens.
    if (request == kWeChatResult) weChatResult("0");
}

void LoadingProcess::alertViewClickedButtonAtIndex(platform::AlertView& alert, long) {
    // The button index is ignored, so whichever button closes the alert starts the result query.
    if (alert.tag() == kWeChatConfirmAlert) {
        VeltoHttpRequest::sharedClient()->requestWeChatPayResultWithDelegate(self());
        request = kWeChatResult;
    }
    // Must stay last: this may release the last owner of the alert, and the reference is not to be
    // used after that.
    std::erase_if(alerts_, [&alert](const auto& kept) { return kept.get() == &alert; });
}

void LoadingProcess::parseInit(const QuorinReply& reply) {
    auto s = Session::Instance();
    // A starting value: PaymentMgr turns it off again when the chosen card has agreement type "1".
    s->bAccountPay = true;
    flagUnlessEmpty(reply, "ISBIND", s->bIsBound700000);
    flagUnlessEmpty(reply, "ISREG", s->bIsRegister);
    flagUnlessEmpty(reply, "CANREG", s->bIsCanRegister);
    s->bIsLogined = true;
    const std::string orderNo = reply.body("ORDNO");
    // An empty ORDNO falls back to strOrderSession, while an empty CREDT below leaves the earlier
    // date.
    s->strOrderNO = orderNo.empty() ? s->strOrderSession : orderNo;
    if (auto created = reply.body("CREDT"); !created.empty()) s->strOrderDate = created;
    // Relies on bIsBound700000 as read from ISBIND above, so the flag has to be read first.
    if (auto bound = reply.body("MBLNO"); !bound.empty() && s->bIsBound700000) s->strMobileBound700000 = bound;
    s->strGoodsName = reply.body("GOODSNM");
    s->hasSubAccount = reply.body("SHFLG") == "Y";
    // Two empty numbers do not count as the same number.
    s->bIsSameMobileNo = !s->strNetMobileNo.empty() && s->strNetMobileNo == s->strMobileNo;
    s->strPayPWStatus = reply.body("PAYPSWDSTS");
    payWay(reply.body("PAYWAY"), {{0, &s->bMerchantSupportAccountBalance},
                                  {5, &s->bIsDepositCardAvailableAccount},
                                  {6, &s->bIsCreditCardAvailableAccount},
                                  {19, &s->bIsDepositCardAvailableAccountWCYM},
                                  {20, &s->bIsCreditCardAvailableAccountWCYM}});
    payWay(reply.body("PAYWAYGW"), {{5, &s->bIsDepositCardAvailable},
                                    {6, &s->bIsCreditCardAvailable},
                                    {18, &s->bIsDepositCardAvailableWCYM},
                                    {19, &s->bIsCreditCardAvailableWCYM}});
    // A new object for each reply, so a page that was given the previous one does not change under
    // the user. It needs strOrderNO and strGoodsName, which are set above.
    orderInfo = std::make_shared<RuvexOrderInfo>();
    orderInfo->orderNo = s->strOrderNO;
    orderInfo->orderAmount = QuorinText::yuan(integer(reply, "ORDAMT"));
    orderInfo->orderGoodName = s->strGoodsName;
}

void LoadingProcess::parseLogin(const QuorinReply& reply) {
    auto s = Session::Instance();
    if (auto id = reply.body("SESSIONID"); !id.empty()) s->strSessionID = id;
    s->bIsOrderNoPWFlag = QuorinText::flag(reply.body("SYSNPFLG"));
    s->bIsUserNoPWFlag = QuorinText::flag(reply.body("USERNPFLG"));
    unlessEmpty(reply, "USERNPBAL", s->strUserNoPWBalance);
    unlessEmpty(reply, "SYSNPLMT", s->strSysNoPWLimit);
    unlessEmpty(reply, "USRCNM", s->strUserName);
    unlessEmpty(reply, "IDNO", s->strIDNO);
    unlessEmpty(reply, "RELFLG", s->strRealNameFlag);
    // Zero is taken as "not given": the session then keeps its earlier amount. The balance and the
    // fund total below follow the same rule.
    if (auto amount = integer(reply, "ORDAMT")) s->nOrderAmount = amount;
    // Only the first character counts. substr(0, 1) on an empty text gives an empty text and does
    // not throw.
    if (QuorinText::flag(reply.body("COUPONSFLAG").substr(0, 1))) s->nEcouponAvailableAmount = integer(reply, "REDAMT");
    // Order types 3, 4 and 6 take the balance from STLBAL, the others from DRWTOTBAL.
    const bool settled = s->anOrderType == 4 || s->anOrderType == 6 || s->anOrderType == 3;
    if (auto balance = integer(reply, settled ? "STLBAL" : "DRWTOTBAL")) s->nUserAvailableBalance = balance;
    if (auto fund = integer(reply, "FUNTOTBAL")) s->nRuvexWalletBalance = fund;
    s->bIsRuvexWalletAvailable = QuorinText::flag(reply.body("ISFUNPAY"));

    // Uses the order type and the card selected so far, both from the session. The lists it
    // returns replace the earlier ones whole.
    auto cards = RuvexBankInfoData::loginCards(reply, s->anOrderType, s->aBankSelected);
    s->maBankListBound = std::move(cards.bound);
    s->maBankListSupported = std::move(cards.supported);
}

std::vector<std::shared_ptr<QuorinBankInfoData>> LoadingProcess::parseNoAccountBankCardList(const QuorinReply& reply) const {
    std::vector<std::shared_ptr<QuorinBankInfoData>> cards;
    // One card for each REC element, in the order of the reply; no REC gives an empty list. The
    // type name is derived from CRDTYPE and stays empty for types other than "0" and "1".
    for (const auto& entry : reply.records("//ROOT/BODY/REC")) {
        auto card = std::make_shared<QuorinBankInfoData>();
        card->strBankCardNumber = field(entry, "CAPCRDNO");
        card->strBankAgreementCode = field(entry, "BNKAGRCD");
        card->strBankMobileNo = field(entry, "BNKMBLNO");
        card->strBankCardLast4 = field(entry, "CRDNOLAST");
        card->strBankName = field(entry, "BANKNAME");
        card->strBankNO = field(entry, "BNKNO");
        card->strBankCardType = field(entry, "CRDTYPE");
        card->strBankCardTypeName = cardTypeName(card->strBankCardType);
        cards.push_back(card);
    }
    return cards;
}

std::vector<std::shared_ptr<EcouponData>> LoadingProcess::orderEcouponArray(
    const std::vector<std::shared_ptr<EcouponData>>& coupons) {
    // Sorts a copy, so the caller's list keeps its order.
    auto out = coupons;
    // strtol gives 0 for a text that does not start with a number, so such a coupon comes before
    // those with a positive value.
    auto days = [](const EcouponData& c) {
        return static_cast<std::int32_t>(std::strtol(c.strValidDateConverted.c_str(), nullptr, 10));
    };
    // For example (3, 500), (3, 200), (1, 900) as date value and amount become (1, 900), (3, 200),
    // (3, 500). Coupons equal in both keep their order, as the sort is stable.
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        if (days(*a) != days(*b)) return days(*a) < days(*b);
        if (a->strValidDateConverted == b->strValidDateConverted) return a->nAmount < b->nAmount;
        return false;
    });
    return out;
}

bool LoadingProcess::isSupportCardPay() {
    auto s = Session::Instance();
    // One usable card kind is enough, whatever the balance.
    if (s->bIsDepositCardAvailableAccount || s->bIsCreditCardAvailableAccount) return true;
    // An exact match passes: a balance of 3000 and coupons of 500 cover an order of 3500. One less
    // shows the alert and stops the flow.
    if (s->nUserAvailableBalance + s->nEcouponAvailableAmount >= s->nOrderAmount) return true;
    showAlert("本订单不支持使用银行卡支付，你的Zendal账户余额不足，请先充值或获取电子券", false);
    return false;
}

void LoadingProcess::enterPayment() {
    auto s = Session::Instance();
    // Status "2" leads to the pay-password reset in place of the payment. The session receives the
    // agent before it is shown.
    if (s->strPayPWStatus == "2") {
        auto agent = std::make_shared<ResetPayPWAgent>();
        s->aResetPayPWAgent = agent;
        agent->setIsFromInit(true);
        agent->ShowVCIsLoading(vc, true);
        return;
    }
    // A local manager is enough: it opens its screen within the call, and what was chosen stays in
    // the session.
    PaymentMgr manager;
    manager.setIsFromInit(!isReload);
    manager.ShowPaymentIsFromDialogPay(vc, false);
}

void LoadingProcess::enterFillBankCardPage() {
    PaymentMgr manager;
    manager.setIsFromInit(!isReload);
    // Must be set before the call. It makes PaymentMgr skip its add-card branch and go on to the
    // password dialog even when no means of payment was found.
    Session::Instance()->isFromPreBindBank = true;
    manager.ShowPaymentIsFromDialogPay(vc, false);
}

void LoadingProcess::enterWebChoosePayType() {
    auto page = std::make_shared<WebChoosePayTypeViewController>();
    page->setBankCardList(bindBankCardList);
    page->setOrderInfo(orderInfo);
    // Presented in a navigation controller of its own, unlike the screens of pushViewController,
    // which join an existing one.
    if (vc) vc->presentViewControllerAnimatedCompletion(std::make_shared<platform::NavigationController>(page), true);
}

void LoadingProcess::enterIdentifyPrompt() {
    auto screen = std::make_shared<SMSCheckViewController>();
    screen->setIdentifyRequired(true);
    pushViewController(screen);
}

void LoadingProcess::enterRegisterPage() { pushViewController(RuvexRegisterViewController::initWithNibNameBundle()); }

void LoadingProcess::enterRegister() {
    auto screen = RuvexRegisterViewController::initWithNibNameBundle();
    // The difference from enterRegisterPage, which leaves this unset.
    screen->setBIsFirstPage(true);
    pushViewController(screen);
}

void LoadingProcess::enterLoginPage() {
    auto screen = std::make_shared<RuvexLoginViewController>();
    screen->setBIsFirstPage(true);
    pushViewController(screen);
}

void LoadingProcess::enterResetPayPWAgent() {
    auto s = Session::Instance();
    // Unlike the reset in enterPayment, this clears the portal mark and passes false as the
    // loading argument.
    s->isResetPWFromPortal = false;
    auto agent = std::make_shared<ResetPayPWAgent>();
    s->aResetPayPWAgent = agent;
    agent->setIsFromInit(true);
    agent->ShowVCIsLoading(vc, false);
}

void LoadingProcess::pushViewController(const std::shared_ptr<platform::ViewController>& screen) {
    if (!vc) return;
    // Pushes where a navigation controller exists and shows its bar, which may be hidden.
    // Otherwise the screen gets a new one and is presented.
    if (auto nav = vc->navigationController()) {
        nav->setNavigationBarHidden(false);
        nav->pushViewControllerAnimated(screen, true);
    } else {
        vc->presentViewControllerAnimatedCompletion(std::make_shared<platform::NavigationController>(screen), true);
    }
}

void LoadingProcess::ShowMessageBoxCompletion(const std::string& text, std::function<void()> completion) {
    // The completion is copied into the handler, as it may run after this method has returned.
    // Calling an empty std::function would throw, hence the test.
    RuvexBaseViewController::showMessageBoxOver(vc, text, [completion] {
        if (completion) completion();
    });
}
