/*
 * Runs the check as a chain of requests whose replies come back through ProcessSucXML, which picks
 * the handler by the value given to setRequest just before sending. Two clocks run side by side:
 * the question's 90 seconds, shown in the prompt, and the 30-second answer window that NextAction
 * opens and that paces the polls. A poll reply waits and polls again, moves on to payment, offers
 * a new question or ends with a notice. Timer callbacks hold the screen weakly, and leaving the
 * page stops both clocks and the waiting poll.
 */
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"

#include <chrono>
#include <cstdio>

#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/checkout/RuvexPayResult.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/MaskedMobileNo.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/kit/ImageLoader.h"

using namespace std::chrono_literals;

namespace {

const char* const kExplanation =
    "说明：     \n1、发送短信可能会产生短信通讯费，短信费用由运营商收取，Zendal不收取任何费用。 \n 2、同一个问题，允许验证3次。";

// Sets the colour alone; a caller that wants a font, as the service number does, adds it to the
// returned value.
platform::TextAttributes coloured(int r, int g, int b) {
    platform::TextAttributes attributes;
    attributes.foregroundColor = platform::Color::rgb(r, g, b);
    return attributes;
}

}  // namespace

LargeMoneyUpgradeUpgoingSMSViewController::~LargeMoneyUpgradeUpgoingSMSViewController() { stopAll(); }

// Needs the screen to be owned by a shared_ptr, so it is not for use in the constructor or
// destructor. The cast is unchecked because self() is this very object.
std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController> LargeMoneyUpgradeUpgoingSMSViewController::me() {
    return std::static_pointer_cast<LargeMoneyUpgradeUpgoingSMSViewController>(self());
}

// The reserved number is copied now, so a later change of the session's card does not reach this
// screen. With no card selected it is empty. The quick-pay card is not set here: payment then
// passes null and a refresh sends a blank record.
std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController> LargeMoneyUpgradeUpgoingSMSViewController::forUpgrade(
    std::string journal, std::string port, std::string pictureURL) {
    auto screen = std::make_shared<LargeMoneyUpgradeUpgoingSMSViewController>();
    screen->setStrSMSJRNNO(std::move(journal));
    screen->setStrSMSPort(std::move(port));
    screen->setStrSMSAnswerURL(std::move(pictureURL));
    auto s = Session::Instance();
    screen->setStrBankMobileNo(s->aBankSelected ? s->aBankSelected->strBankMobileNo : std::string());
    return screen;
}

void LargeMoneyUpgradeUpgoingSMSViewController::declareConnections(platform::InterfaceConnections& c) {
    BaseSMSViewController::declareConnections(c);
    c.outlet("tipTextView", tipTextView_);
    c.outlet("ivSMSAnswer", ivSMSAnswer_);
    c.outlet("btnSMSAnswerRefresh", btnSMSAnswerRefresh_);
    c.outlet("imgRefresh", imgRefresh_);
    c.outlet("btnNext", btnNext_);
    using Self = LargeMoneyUpgradeUpgoingSMSViewController;
    c.action<&LargeMoneyUpgradeUpgoingSMSViewController::EditSMSAction>(this);
    c.action<&LargeMoneyUpgradeUpgoingSMSViewController::NextAction>(this);
    c.action<&LargeMoneyUpgradeUpgoingSMSViewController::TapToViewAction>(this);
    c.action<&LargeMoneyUpgradeUpgoingSMSViewController::RefreshSMSAnswerAction>(this);
}

void LargeMoneyUpgradeUpgoingSMSViewController::viewDidLoad() {
    BaseSMSViewController::viewDidLoad();
    CreatePayNavWithTitle("短信验证");
    if (auto next = btnNext()) {
        next->setEnabled(true);
        next->layer()->setCornerRadius(3);
        next->setBackgroundColor(platform::Color::rgb(1, 133, 208));
    }
    if (auto tip = tipTextView()) tip->setEditable(false);
    ReplaceLeftTarget(&LargeMoneyUpgradeUpgoingSMSViewController::backPressed);
    // Starts the 90-second clock as well as filling the page, so the opener must have set the
    // picture URL and service number before the view loads.
    ShowSMSData();
}

void LargeMoneyUpgradeUpgoingSMSViewController::viewWillAppear(bool animated) {
    BaseSMSViewController::viewWillAppear(animated);
    // Must be true for pollReply to act at all; a poll reply that arrives while it is false is
    // dropped.
    showing_ = true;
}

void LargeMoneyUpgradeUpgoingSMSViewController::viewWillDisappear(bool animated) {
    BaseSMSViewController::viewWillDisappear(animated);
    // Nothing of this check runs on behind another screen: no count-down,
    // and no poll that was waiting for its time.
    showing_ = false;
    stopAll();
    PopLoadingDialog::dismiss();
}

// ---- the question and its instruction

void LargeMoneyUpgradeUpgoingSMSViewController::ShowSMSData() {
    if (auto picture = ivSMSAnswer()) platform::ImageLoader::setImageWithURLPlaceholderImage(picture, strSMSAnswerURL_);
    // The count starts first, so that the text shows the new question's 90 seconds.
    stopCountDown();
    startCountDown(kCountDownSeconds);
    ShowPromptText();
}

void LargeMoneyUpgradeUpgoingSMSViewController::ShowPromptText() {
    auto s = Session::Instance();
    char seconds[32];
    // The widest value has 20 digits; with two spaces, the three-byte 秒 and the terminator that
    // makes 26 bytes, so 32 is enough.
    std::snprintf(seconds, sizeof seconds, " %llu秒 ", static_cast<unsigned long long>(nCountDown()));
    // Built part by part, so that each part's colour covers exactly its own
    // characters whatever the number texts hold.
    platform::AttributedString text("", coloured(90, 97, 100));
    auto add = [&text](const std::string& part, std::optional<platform::TextAttributes> own) {
        // The length before the append is where the part begins, so its own attributes go over the
        // base grey from there to the new end. An empty part, such as a number not yet known, is
        // skipped because it has no range to colour.
        const std::size_t at = text.length();
        text.append(platform::AttributedString(part, coloured(90, 97, 100)));
        if (own && !part.empty()) text.addAttributes(*own, {at, text.length() - at});
    };
    platform::TextAttributes service = coloured(19, 37, 46);
    service.font = platform::Font::boldSystemFontOfSize(14);
    add("请在", std::nullopt);
    add(seconds, coloured(245, 144, 35));
    add("内使用银行预留手机号", std::nullopt);
    // This is the session's number for display, masked; the poll sends strBankMobileNo_ instead.
    add(MaskedMobileNo(s->strBankMobileNoForShow), coloured(68, 68, 68));
    add("发送答案至指定号码", std::nullopt);
    add(strSMSPort_, service);
    tipString_ = text.string();
    if (auto tip = tipTextView()) tip->setAttributedText(text);
}

void LargeMoneyUpgradeUpgoingSMSViewController::countDownAction() {
    // The count is unsigned, so stepping down from 0 would wrap to a huge value. Going from 2 to 1
    // redraws the prompt; going from 1 to 0 expires the question, and 0 seconds is never drawn
    // here.
    if (nCountDown() > 0) setNCountDown(nCountDown() - 1);
    if (nCountDown() != 0) ShowPromptText();
    else questionExpired();
}

void LargeMoneyUpgradeUpgoingSMSViewController::questionExpired() {
    // Puts the count back to full at once, so that nCountDown() does not stay at 0 while the payer
    // decides; the clock itself starts again in ShowSMSData, after a new question has arrived.
    setNCountDown(kCountDownSeconds);
    stopCountDown();
    PopLoadingDialog::dismiss();
    if (auto icon = imgRefresh()) icon->setImage(ImageTools::bundleImage("refresh_blue"));
    if (auto refresh = btnSMSAnswerRefresh()) refresh->setUserInteractionEnabled(true);
    if (auto tip = tipTextView()) tip->setText(kExpired);
    showRefreshAlert(kExpired);
}

void LargeMoneyUpgradeUpgoingSMSViewController::showRefreshAlert(const std::string& message) {
    // Kept in its own member because alertViewClickedButtonAtIndex recognises this alert by
    // address. 取消 is button 0 and 刷新 is button 1.
    refreshAlertView_ = std::make_shared<platform::AlertView>(
        "", message, std::weak_ptr<platform::AlertViewDelegate>(me()), "取消", std::vector<std::string>{"刷新"});
    refreshAlertView_->show();
}

void LargeMoneyUpgradeUpgoingSMSViewController::RefreshSMSAnswerAction(platform::Control*) {
    // Stopped before the request goes out, so the old question cannot expire while the new one is
    // on its way. questionReply starts the count afresh.
    stopCountDown();
    // Stands in when the opener gave no card; being static, it outlives this call.
    static const RuvexBankInfoData none;
    setRequest(kRequestQuestion);
    VeltoHttpRequest::sharedClient()->requestAccountSMSDelegate(aBankInfoDataQuick_ ? *aBankInfoDataQuick_ : none,
                                                                asDelegate());
}

void LargeMoneyUpgradeUpgoingSMSViewController::TapToViewAction(platform::Control&) {
    AlertViewTools::showSystemAlertView("提示", kExplanation);
}

// ---- the SMS composer

void LargeMoneyUpgradeUpgoingSMSViewController::EditSMSAction(platform::Control&) {
    // A device that cannot send texts gets a notice, and no composer is created.
    if (!platform::MFMessageComposeViewController::canSendText()) {
        noticeAlertView_ = showNotice("提示信息", kNoSMS);
        return;
    }
    composer_ = platform::MFMessageComposeViewController::create();
    composer_->setRecipients({strSMSPort_});
    // The body starts empty, as the payer has to type the answer to the pictured question.
    composer_->setBody("");
    composer_->setTitle(kComposerTitle);
    composer_->setMessageComposeDelegate(std::weak_ptr<platform::MFMessageComposeViewControllerDelegate>(me()));
    composer_->presented();
}

void LargeMoneyUpgradeUpgoingSMSViewController::messageComposeViewControllerDidFinishWithResult(
    platform::MFMessageComposeViewController& composer, platform::MessageComposeResult result) {
    // Ignores a report from a composer that is no longer the current one, so it cannot clear its
    // successor.
    if (composer_.get() != &composer) return;
    // The composer is still reporting: it goes on the next turn at the earliest.
    std::shared_ptr<platform::MFMessageComposeViewController> shown = std::move(composer_);
    if (result != platform::MessageComposeResultSent) {
        platform::Dispatch::main().async([shown] {});
        return;
    }
    // After a send the composer stays for one more second. The block compares pointers before
    // clearing, because the payer may have opened another composer within that second.
    composer_ = shown;
    std::weak_ptr<LargeMoneyUpgradeUpgoingSMSViewController> weak = me();
    platform::Dispatch::main().after(1s, [weak, shown] {
        auto screen = weak.lock();
        if (screen && screen->composer_ == shown) screen->composer_.reset();
    });
}

// ---- the answer check

double LargeMoneyUpgradeUpgoingSMSViewController::pollDelay(std::uint64_t answerCountDown,
                                                            std::uint64_t countDownAtLastPoll) {
    // With 28 seconds left, 28 % 5 gives 3, so the next poll falls at 25. At 25 after a poll sent
    // at 30, the mark is newly reached and the delay is 0. At 30 after a poll sent at 30, it is 5,
    // which prevents a tight loop of polls when replies come at once.
    if (const std::uint64_t toMark = answerCountDown % 5; toMark != 0) return double(toMark);
    return answerCountDown == countDownAtLastPoll ? 5 : 0;
}

void LargeMoneyUpgradeUpgoingSMSViewController::NextAction(platform::Control&) {
    // A second Next starts the window again rather than a second clock on it.
    stopAnswerCountDown();
    cancelPoll();
    // Set before pollingSMSResult, which copies it into nResult_ as the time of that poll.
    nAnswerCountDown_ = kAnswerSeconds;
    std::weak_ptr<LargeMoneyUpgradeUpgoingSMSViewController> weak = me();
    timerAnswerCountDown_ = platform::Timer::scheduled(1s, true, [weak](platform::Timer& timer) {
        auto screen = weak.lock();
        if (!screen) {
            timer.invalidate();
            return;
        }
        // Reaching 0 stops the clock and nothing more; the next "0" reply sees the count at 0 and
        // ends the round.
        if (screen->nAnswerCountDown_ > 0) --screen->nAnswerCountDown_;
        if (screen->nAnswerCountDown_ == 0) timer.invalidate();
    });
    // The sender shows the loading window with the poll.
    pollingSMSResult();
}

void LargeMoneyUpgradeUpgoingSMSViewController::pollingSMSResult() {
    timerPoll_.reset();
    // Remembers when this poll was sent, so that pollDelay can tell a reply within the same second
    // from a later one.
    nResult_ = nAnswerCountDown_;
    // The time-out lives in the shared session, so it has to be set before the request is made.
    Session::Instance()->timeOutSeconds = kPollTimeOut;
    setRequest(kRequestPoll);
    VeltoHttpRequest::sharedClient()->requestCheckSMSResultWithDelegate(strBankMobileNo_, asDelegate());
    ++nCounter_;
}

void LargeMoneyUpgradeUpgoingSMSViewController::pollReply(const QuorinReply& reply) {
    // The payer left while this poll was out: it neither polls nor pays.
    if (!showing_) return;
    const std::string flag = reply.body("VERIFY_FLG");
    strError_ = reply.body("VERIFY_DESC");
    if (flag == "0") {
        // A round ends when the window has run out or the sixth poll is answered, whichever is
        // first. With instant replies the polls go out at 30, 25, 20, 15, 10 and 5 seconds left,
        // and the sixth "0" ends the round.
        if (nAnswerCountDown_ == 0 || nCounter_ >= kPollsPerRound) {
            PopLoadingDialog::dismiss();
            nCounter_ = 0;
            noticeAlertView_ = showNotice("", strError_);
            return;
        }
        PopLoadingDialog::showWhileWaiting();
        const double delay = pollDelay(nAnswerCountDown_, nResult_);
        if (delay == 0) {
            pollingSMSResult();
            return;
        }
        std::weak_ptr<LargeMoneyUpgradeUpgoingSMSViewController> weak = me();
        timerPoll_ = platform::Timer::scheduled(
            std::chrono::duration_cast<platform::RunLoop::Duration>(std::chrono::duration<double>(delay)), false,
            [weak](platform::Timer&) {
                if (auto screen = weak.lock()) screen->pollingSMSResult();
            });
    } else if (flag == "3") {
        // Both clocks stop before the payment goes out, so the question cannot expire and raise
        // its refresh alert over a payment under way.
        stopCountDown();
        stopAnswerCountDown();
        setRequest(kRequestPay);
        VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(aBankInfoDataQuick_,
                                                                                                  nullptr, asDelegate());
    } else if (flag == "2") {
        PopLoadingDialog::dismiss();
        showRefreshAlert(strError_);
    } else {
        PopLoadingDialog::dismiss();
        // Its button leaves the plug-in (the base's answer to an alert).
        noticeAlertView_ = std::make_shared<platform::AlertView>(
            "", strError_, std::weak_ptr<platform::AlertViewDelegate>(me()), "确定");
        noticeAlertView_->show();
    }
}

// Leaves the remaining seconds and the timer pointer as they are; NextAction replaces both.
void LargeMoneyUpgradeUpgoingSMSViewController::stopAnswerCountDown() {
    if (timerAnswerCountDown_) timerAnswerCountDown_->invalidate();
}

void LargeMoneyUpgradeUpgoingSMSViewController::cancelPoll() {
    if (timerPoll_) timerPoll_->invalidate();
    // Cleared as well as invalidated, so that timerPoll() is null whenever no poll is waiting.
    timerPoll_.reset();
}

// Requests already sent are not withdrawn; for a late poll reply the showing_ test in pollReply
// does that job.
void LargeMoneyUpgradeUpgoingSMSViewController::stopAll() {
    stopCountDown();
    stopAnswerCountDown();
    cancelPoll();
}

// ---- replies

bool LargeMoneyUpgradeUpgoingSMSViewController::generalExceptionHandling(const std::string& text) {
    // Text that does not parse is treated like a reply with a failure code: an alert is raised and
    // false is returned.
    auto reply = QuorinReply::parse(platform::toBytes(text));
    if (reply && reply->rspcd() == QuorinReply::kSuccess) return true;
    if (request() == kRequestPay) PopLoadingDialog::dismiss();
    // Not kept as the base's error alert: its button leaves the plug-in.
    noticeAlertView_ = ReplyIntake::errorAlertFor(text, std::weak_ptr<platform::AlertViewDelegate>(me()));
    return false;
}

void LargeMoneyUpgradeUpgoingSMSViewController::ProcessSucXML(const QuorinReply& reply) {
    BaseSMSViewController::ProcessSucXML(reply);
    // One value serves all requests, so each sender must set it before sending or the reply goes
    // to the wrong handler.
    switch (request()) {
        case kRequestQuestion:
            questionReply(reply);
            break;
        case kRequestPoll:
            pollReply(reply);
            break;
        case kRequestPay:
            payReply(reply);
            break;
        default:
            break;
    }
}

void LargeMoneyUpgradeUpgoingSMSViewController::questionReply(const QuorinReply& reply) {
    auto s = Session::Instance();
    strSMSJRNNO_ = reply.body("SMSJRNNO");
    strSMSPort_ = reply.body("SMSPORT");
    strSMSAnswerURL_ = reply.body("CAPTCHAURL");
    s->strBankMobileNoForShow = reply.body("BNKMBLNO");
    // The journal is kept in the session too, and all the fields are stored before ShowSMSData,
    // which draws from them.
    s->strSMSJRNNO = strSMSJRNNO_;
    ShowSMSData();
}

void LargeMoneyUpgradeUpgoingSMSViewController::payReply(const QuorinReply& reply) {
    PopLoadingDialog::dismiss();
    auto result = RuvexPayResult::dictionDataWithXml(reply);
    // A "Y" hands over to the YL business screen, held in handOff_, and skips the risk alerts and
    // the return to the main page. Otherwise a risk alert, if one is due, holds back the return.
    if (reply.body("NCUFLG") == "Y") {
        handOff_ = YLBusinessViewController::handOffFromScreen(reply, self(), result);
        return;
    }
    if (risk_.showFor(reply, std::weak_ptr<platform::AlertViewDelegate>(me()))) return;
    BackToMainVC(result);
}

void LargeMoneyUpgradeUpgoingSMSViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    // The risk alerts get the first look, then the refresh alert; the rest go to the base, whose
    // answer leaves the plug-in. The early return keeps a cancelled refresh on this page.
    if (risk_.answerOnPage(*this, alert, index)) return;
    if (&alert == refreshAlertView_.get()) {
        if (index == 1) RefreshSMSAnswerAction(nullptr);
        return;
    }
    BaseSMSViewController::alertViewClickedButtonAtIndex(alert, index);
}

// ---- leaving

void LargeMoneyUpgradeUpgoingSMSViewController::backPressed() {
    stopCountDown();
    auto nav = navigationController();
    if (isFromDialog_) {
        if (nav) nav->popViewControllerAnimated(true);
        // The notice is posted 250 ms after the animated pop begins. The block captures nothing,
        // so it is posted even if this screen has been destroyed by then.
        platform::Dispatch::main().after(250ms, [] {
            platform::NotificationCenter::defaultCenter().post(WebChoosePayTypeViewController::kBackPayDetails);
        });
        return;
    }
    RemoveCommonNav();
    if (nav) nav->popViewControllerAnimated(false);
}

namespace {
// A namespace-scope object, so the registration runs during static initialisation, with no call
// needed.
const platform::RegisterViewController<LargeMoneyUpgradeUpgoingSMSViewController>
    registeredLargeMoneyUpgradeUpgoingSMSViewController(LargeMoneyUpgradeUpgoingSMSViewController::kClassName);
}
