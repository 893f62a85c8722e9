/*
 * Gives the plug-in's screens their shared behaviour: a bar view laid on the navigation bar, the
 * reading of replies, boxes and alerts, feedback on screenshots and the ways back to the caller.
 * Screens on one stack share its navigation bar, so each hides and shows its bar view as it goes
 * and comes. The exits that carry a result pass beginExit() first, then take the screens away and
 * report to the session's delegate. Where the session is cleared, that comes last, because the
 * steps before it read it.
 */
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "QuorinPlugIn/Account/PWAuthorizationViewController.h"
#include "QuorinPlugIn/Account/ResetPaymentPWViewController.h"
#include "QuorinPlugIn/Account/RuvexFeedbackViewController.h"
#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/BankCard/RuvexUpdateInfoViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/base/LoadingBox.h"
#include "QuorinPlugIn/base/MessageBoxTools.h"
#include "QuorinPlugIn/base/MessageBoxView.h"
#include "QuorinPlugIn/base/PayNavView.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/QuorinColours.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/core/ProvinceMgr.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinHttpRequest.h"
#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayLoop.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using namespace std::chrono_literals;
using platform::Value;

// dictData_ is a pointer to an optional and is made here, so the accessors can dereference it
// without a check. With an empty name no interface file is set.
RuvexBaseViewController::RuvexBaseViewController(const std::string& nibName)
    : dictData_(std::make_unique<std::optional<Value>>()) {
    if (!nibName.empty()) initWithNibNameBundle(nibName, platform::Bundle::named(kBundle));
}

const std::optional<Value>& RuvexBaseViewController::dictData() const { return *dictData_; }
void RuvexBaseViewController::setDictData(std::optional<Value> data) { *dictData_ = std::move(data); }
// The same storage as dictData() under a second name: setting either replaces both.
const std::optional<Value>& RuvexBaseViewController::resultData() const { return *dictData_; }
void RuvexBaseViewController::setResultData(std::optional<Value> data) { *dictData_ = std::move(data); }

RuvexBaseViewController::~RuvexBaseViewController() {
    // The navigation bar holds the bar view as well, so without this it would stay visible after
    // its screen has gone.
    if (viewBaseNav_) viewBaseNav_->removeFromSuperview();
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

// Needs a shared_ptr that owns the screen, so it cannot be used in the constructor or the
// destructor.
std::shared_ptr<RuvexBaseViewController> RuvexBaseViewController::self() {
    return std::static_pointer_cast<RuvexBaseViewController>(std::static_pointer_cast<platform::ViewController>(shared_from_this()));
}

std::shared_ptr<VeltoHttpRequestDelegate> RuvexBaseViewController::asDelegate() { return self(); }

// The stack's view is preferred, so that a box covers the navigation bar too and not just the page
// below it.
std::shared_ptr<platform::View> RuvexBaseViewController::boxHost() {
    auto nav = navigationController();
    return nav ? nav->view() : view();
}

// ---- lifecycle

void RuvexBaseViewController::viewDidLoad() {
    platform::NibViewController::viewDidLoad();
    declareQuorinColours();
    // Weak, because the notification centre keeps the handler: a strong pointer in it would keep
    // the screen alive, and the destructor that removes the handler would not run.
    std::weak_ptr<RuvexBaseViewController> weak = self();
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::ApplicationUserDidTakeScreenshotNotification,
        [weak](const platform::Notification& n) {
            if (auto screen = weak.lock()) screen->userDidTakeScreenshot(n);
        },
        this);
    // 0.9725490196 is 248 / 255, the page grey that declareQuorinColours() lists as (248, 248,
    // 248).
    view()->setBackgroundColor(platform::Color(0.9725490196, 0.9725490196, 0.9725490196, 1));
    setEdgesForExtendedLayout(0);
    setExtendedLayoutIncludesOpaqueBars(false);
    setModalPresentationCapturesStatusBarAppearance(false);
    setAutomaticallyAdjustsScrollViewInsets(true);
}

void RuvexBaseViewController::viewWillAppear(bool animated) {
    platform::NibViewController::viewWillAppear(animated);
    if (viewBaseNav_) viewBaseNav_->setHidden(false);
    // The list is emptied as it is read, so bars hidden by one covering are shown once and not
    // again at a later return. A bar that has gone meanwhile is skipped.
    for (const auto& bar : std::exchange(coveredBars_, {}))
        if (auto shown = bar.lock()) shown->setHidden(false);
}

void RuvexBaseViewController::viewDidAppear(bool animated) {
    platform::NibViewController::viewDidAppear(animated);
    // Left by focusWhenShown() when the field could not take the focus yet. It is cleared before
    // use, so coming back to the screen later does not bring the keyboard up again.
    if (auto field = pendingFocus_.lock()) {
        pendingFocus_.reset();
        field->becomeFirstResponder();
    }
    platform::NotificationCenter::defaultCenter().post("QuorinAction");
    if (viewBaseNav_) {
        // Other views may have been added to the same navigation bar since; the bar view of the
        // screen now shown has to lie on top to be seen and to get the touches.
        if (auto parent = viewBaseNav_->superview()) parent->bringSubviewToFront(viewBaseNav_);
    }
}

void RuvexBaseViewController::viewDidLayoutSubviews() {
    platform::NibViewController::viewDidLayoutSubviews();
    if (!viewBaseNav_) return;
    // Only widens the bar view: a frame of 320 on a screen of 375 becomes 375, and one that is
    // already as wide or wider is left alone. The floor keeps a fraction of a point from counting
    // as growth.
    const double width = std::floor(platform::Screen::mainScreen().bounds().width());
    auto frame = viewBaseNav_->frame();
    if (width > frame.width()) {
        frame.size.width = width;
        viewBaseNav_->setFrame(frame);
    }
}

void RuvexBaseViewController::viewWillDisappear(bool animated) {
    platform::NibViewController::viewWillDisappear(animated);
    // A covered screen's bar never shows on the shared navigation bar.
    if (viewBaseNav_) {
        viewBaseNav_->setHidden(true);
        return;
    }
    // A sheet has no bar: the page it lies over keeps its own, and gets no
    // word of a screen pushed over the sheet. Covered, the sheet hides that
    // bar for the page until it shows again.
    auto nav = navigationController();
    // Nothing is hidden when the sheet is on no stack, is itself being removed, or is still the
    // top screen, as when something is presented over it instead of pushed.
    if (!nav || isMovingFromParentViewController() || nav->topViewController().get() == this) return;
    for (const auto& sub : nav->navigationBar()->subviews())
        if (std::dynamic_pointer_cast<PayNavView>(sub) && !sub->isHidden()) {
            // Only bars visible at this moment are noted, so viewWillAppear() brings back just
            // these and not one that was hidden for another reason.
            sub->setHidden(true);
            coveredBars_.push_back(sub);
        }
}

// ---- the bar

void RuvexBaseViewController::CreateCommonNav(const std::string& nibName) {
    // Without this a second call would leave the earlier bar view on the navigation bar under the
    // new one.
    RemoveCommonNav();
    // The bar view brings its own back button, so the system's one is hidden. The ways out undo
    // this with unhideBackButton().
    navigationItem()->setHidesBackButton(true);
    auto nav = navigationController();
    if (nibName == "PayNavView" && nav) {
        // In bytes this blue is (0, 133, 207), a step off PayLook's kBlue. It may be the caller's
        // own navigation bar that is coloured here, which is why the exits put the session's
        // navBackImage back.
        nav->navigationBar()->setBackgroundImageForBarMetrics(
            ImageTools::createImageWithColor(platform::Color(0, 0.5215686, 0.8117647, 1)));
        nav->navigationBar()->setTranslucent(false);
    }
    auto objects = platform::InterfaceFile::loadNibNamedOwner(nibName, self(), platform::Bundle::named(kBundle));
    viewBaseNav_ = platform::InterfaceFile::firstObject<BaseNavView>(objects, nibName);
    viewBaseNav_->setFrame({0, 0, platform::Screen::mainScreen().bounds().width(), 44});
    // Without a navigation controller the bar view is still made and its buttons wired; it is just
    // laid on nothing.
    if (nav) nav->navigationBar()->addSubview(viewBaseNav_);
    if (auto back = viewBaseNav_->btnBack()) {
        std::weak_ptr<RuvexBaseViewController> weak = self();
        back->addTargetActionForControlEvents(
            [weak](platform::Control&) {
                if (auto screen = weak.lock()) screen->BackAction();
            },
            platform::ControlEventTouchUpInside);
    }
    // Has to follow the wiring of BackAction(), since replacing removes the targets already there;
    // the other way round one tap would run both. The exchange empties the pending action, so a
    // bar made later starts with BackAction() again.
    if (pendingLeftAction_) replaceLeftAction(std::exchange(pendingLeftAction_, nullptr));
    if (auto right = viewBaseNav_->btnRight()) {
        std::weak_ptr<RuvexBaseViewController> weak = self();
        right->addTargetActionForControlEvents(
            [weak](platform::Control& sender) {
                if (auto screen = weak.lock()) screen->RightAction(sender);
            },
            platform::ControlEventTouchUpInside);
    }
}

void RuvexBaseViewController::CreatePayNavWithTitle(const std::string& title) {
    CreateCommonNav("PayNavView");
    if (auto label = viewBaseNav_->lblTitle()) label->setText(title);
    // Hidden but already wired to RightAction(), so a screen that wants the button only has to
    // show it and set its looks.
    if (auto right = viewBaseNav_->btnRight()) right->setHidden(true);
}

// Takes the view off the navigation bar but keeps the pointer. viewWillDisappear() therefore still
// treats the screen as one with a bar, and not as a sheet that has to hide the bars of others.
void RuvexBaseViewController::RemoveCommonNav() {
    if (viewBaseNav_ && viewBaseNav_->superview()) viewBaseNav_->removeFromSuperview();
}

// Takes off each PayNavView, this screen's own included, so a call after CreateCommonNav() would
// remove the new bar as well. A PayTypeListNavView is no PayNavView and stays.
void RuvexBaseViewController::RemoveStaleNavViews() {
    auto nav = navigationController();
    if (!nav) return;
    const auto bars = nav->navigationBar()->subviews();  // a copy: removing changes the bar's list
    for (const auto& sub : bars)
        if (std::dynamic_pointer_cast<PayNavView>(sub)) sub->removeFromSuperview();
}

void RuvexBaseViewController::replaceLeftAction(std::function<void()> action) {
    // Before the bar is made (a base's viewDidLoad runs before the screen's
    // own makes it), the replacement waits for the bar.
    if (!viewBaseNav_) {
        pendingLeftAction_ = std::move(action);
        return;
    }
    auto back = viewBaseNav_->btnBack();
    if (!back) return;
    // The old targets go first, so that a tap runs the new action alone.
    back->removeAllTargets();
    // The button keeps the action, and the screen keeps the bar view with the button: an action
    // that held the screen by a shared_ptr would keep both alive for good.
    back->addTargetActionForControlEvents([action](platform::Control&) { action(); },
                                          platform::ControlEventTouchUpInside);
}

void RuvexBaseViewController::BackAction() {
    // Done before the pop, so that the bar view does not hang over the next screen while the
    // animation runs.
    RemoveCommonNav();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void RuvexBaseViewController::focusWhenShown(const std::shared_ptr<platform::TextField>& field) {
    // A field that refuses the focus now gets one more try in viewDidAppear(). Only the last one
    // refused is remembered, and a null field is ignored.
    if (field && !field->becomeFirstResponder()) pendingFocus_ = field;
}

void RuvexBaseViewController::HideCommonBackButton(bool hidden) {
    if (viewBaseNav_)
        if (auto back = viewBaseNav_->btnBack()) back->setHidden(hidden);
}

// ---- replies

bool RuvexBaseViewController::isAnswerStatus(int status) { return ReplyIntake::isAnswerStatus(status); }

void RuvexBaseViewController::requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) {
    // A hook may pop the screen or end the plug-in and so drop its last owner, while take() still
    // has calls to make on it: ProcessSucXML() comes after ProcessSucData().
    auto keep = self();
    ReplyIntake::take(*this, request);
}

void RuvexBaseViewController::requestFailed(const std::shared_ptr<QuorinHttpRequest>&) {
    // Both signs of waiting are taken down: the process-wide loading window and the box that a
    // screen may have put up through showLoadingBox().
    PopLoadingDialog::dismiss();
    dismissLoadingBox();
    showNotice("", kNetworkFailure);
}

bool RuvexBaseViewController::generalExceptionHandling(const std::string& text) {
    auto alert = ReplyIntake::errorAlertFor(text, self());
    if (!alert) return true;
    // Kept so that alertViewClickedButtonAtIndex() can recognise this alert by its pointer. Its
    // single button has index 0, which would otherwise start an exit.
    alertViewGeneralErr_ = alert;
    return false;
}

// Sorts alerts by pointer. The general error needs nothing more, and the feedback prompt opens the
// form on index 1. Whatever is left is read as the give-up question, so a screen that makes itself
// the delegate of other alerts has to handle those before passing on to this method.
void RuvexBaseViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (alertViewGeneralErr_.get() == &alert) return;
    if (Session::Instance()->alertViewFeedback().get() == &alert) {
        if (index == 1) presentFeedback();
        else snapshotImage_.reset();  // given up: the capture goes
        return;
    }
    if (index == 1) return;
    // The page stays a quarter second more: a back tapped meanwhile must not
    // ask again, or its question would outlive the plug-in over the caller.
    leaving_ = true;
    // Should the screen go within the 250 milliseconds, the exit is dropped with it.
    std::weak_ptr<RuvexBaseViewController> weak = self();
    platform::Dispatch::main().after(250ms, [weak] {
        if (auto screen = weak.lock()) screen->exitQuorin();
    });
}

// ---- boxes and alerts

void RuvexBaseViewController::showLoadingBox(const std::string& text) { showLoadingBoxCompletion(text, nullptr); }

void RuvexBaseViewController::showLoadingBoxCompletion(const std::string& text, std::function<void()> completion) {
    auto host = boxHost();
    MessageBoxTools::place(LoadingBox::Instance(), host);
    // Ends editing so that the keyboard does not stay up with the box; the other boxes laid over
    // this screen do the same.
    view()->endEditing(true);
    LoadingBox::Instance()->ShowCompletion(text, std::move(completion));
}

void RuvexBaseViewController::dismissLoadingBox() { MessageBoxTools::dismissLoadingBox(); }

void RuvexBaseViewController::showPayDoneBoxCompletion(const std::string& text, std::function<void()> completion) {
    auto host = boxHost();
    view()->endEditing(true);
    MessageBoxTools::showPayDoneBoxWithViewCompletion(text, host, std::move(completion));
}

void RuvexBaseViewController::ShowMessageBox(const std::string& text) { ShowMessageBoxCompletion(text, nullptr); }

void RuvexBaseViewController::ShowMessageBoxCompletion(const std::string& text, std::function<void()> completion) {
    auto host = boxHost();
    view()->endEditing(true);
    MessageBoxTools::ShowMessageBoxWithViewCompletion(text, host, std::move(completion));
}

void RuvexBaseViewController::ShowMessageBox2TextCompletion(const std::string& title, const std::string& text,
                                                            std::function<void()> completion) {
    auto host = boxHost();
    view()->endEditing(true);
    MessageBoxTools::ShowMessageBox2TextWithViewCompletion(title, text, host, std::move(completion));
}

std::shared_ptr<platform::AlertView> RuvexBaseViewController::ShowSysMessageBox(const std::string& text) {
    return MessageBoxTools::ShowSysMessageBox(text);
}

std::shared_ptr<platform::AlertView> RuvexBaseViewController::ShowSysMessageBoxDelegate(
    const std::string& text, std::weak_ptr<platform::AlertViewDelegate> delegate) {
    return MessageBoxTools::ShowSysMessageBoxDelegate(text, std::move(delegate));
}

// Picks the host as boxHost() does, but for another screen. A null vc leaves the host null, and it
// is passed on like that.
void RuvexBaseViewController::showMessageBoxOver(const std::shared_ptr<platform::ViewController>& vc,
                                                 const std::string& text, std::function<void()> completion) {
    std::shared_ptr<platform::View> host;
    if (vc) {
        auto nav = vc->navigationController();
        host = nav ? nav->view() : vc->view();
    }
    MessageBoxTools::ShowMessageBoxWithViewCompletion(text, host, std::move(completion));
}

std::shared_ptr<platform::AlertView> RuvexBaseViewController::showNotice(const std::string& title,
                                                                        const std::string& message) {
    // Made without a delegate, so its button only closes it. With this screen as the delegate,
    // index 0 would be taken for a wish to leave the plug-in.
    auto alert = std::make_shared<platform::AlertView>(title, message, std::weak_ptr<platform::AlertViewDelegate>{}, "确定");
    alert->show();
    return alert;
}

// ---- shared screens and flows

namespace {

// Does nothing when the first screen is on no stack; the new screen is then simply dropped.
void push(const std::shared_ptr<platform::ViewController>& from, const std::shared_ptr<platform::ViewController>& screen) {
    if (auto nav = from->navigationController()) nav->pushViewControllerAnimated(screen, true);
}

}  // namespace

void RuvexBaseViewController::EnterPWAuthorization() { push(self(), std::make_shared<PWAuthorizationViewController>()); }

void RuvexBaseViewController::EnterResetPaymentPW() { push(self(), std::make_shared<ResetPaymentPWViewController>()); }

void RuvexBaseViewController::EnterSMSCheck() { push(self(), std::make_shared<SMSCheckViewController>()); }

void RuvexBaseViewController::uploadIdInfo() {
    // Only the exact text "1" opens the update form; an empty or any other flag leads to the
    // identity card screen.
    if (Session::Instance()->userUpdateFlage == "1") push(self(), std::make_shared<RuvexUpdateInfoViewController>());
    else push(self(), std::make_shared<RuvexIdcardController>());
}

void RuvexBaseViewController::ResetPayPW() {
    // Held in a member so that the agent outlives this call. A further call replaces it, and the
    // earlier agent loses this owner.
    aResetPayPWAgent_ = std::make_shared<ResetPayPWAgent>();
    Session::Instance()->isResumeFromResetPswSucess = true;
    aResetPayPWAgent_->ShowVCIsLoading(self(), false);
}

// ---- requests

void RuvexBaseViewController::requestLogin() { VeltoHttpRequest::sharedClient()->requestLogin(self()); }

void RuvexBaseViewController::requestSMSUpOrDown() {
    VeltoHttpRequest::sharedClient()->requestSMS(self());
    request_ = kRequestSMS;
}

void RuvexBaseViewController::checkPayPWMobileNo(const std::string& password, const std::string&) {
    // Only the password and the delegate go into the check; the second argument is ignored.
    VeltoHttpRequest::sharedClient()->checkPayPWDelegate(password, self());
}

// ---- decisions and conversions

bool RuvexBaseViewController::HasPayPW() {
    auto session = Session::Instance();
    // The password can be left out only if both the order and the user have the flag for it, and
    // then only up to the user's balance: an amount of 5000 against "5000" gives false, 5001 gives
    // true.
    if (!session->bIsOrderNoPWFlag || !session->bIsUserNoPWFlag) return true;
    // A missing or non-numeric balance reads as 0.
    std::uint64_t balance = 0;
    const auto& text = session->strUserNoPWBalance;
    // Leading spaces are skipped and reading stops at the first character that is no digit, so "
    // 1200.50" reads as 1200.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) balance = balance * 10 + std::uint64_t(text[i] - '0');
    return session->nOrderAmount > balance;
}

std::string RuvexBaseViewController::FormatAmount(std::uint64_t fen) {
    char text[48];
    // A hundred fen make one yuan: 12345 gives "123.45" and 5 gives "0.05". The largest 64-bit
    // amount has 18 digits before the point, well within the 48 characters.
    std::snprintf(text, sizeof text, "%0.2f", double(fen) / 100);
    return text;
}

std::map<std::string, std::string> RuvexBaseViewController::GetProvinces() const { return ProvinceMgr().GetProvinces(); }

std::map<std::string, std::string> RuvexBaseViewController::GetCitiesOfProvice(const std::string& province) const {
    return ProvinceMgr().GetCitiesOfProvice(province);
}

void RuvexBaseViewController::popDialog(const std::shared_ptr<platform::ViewController>& screen) {
    // Asking for the view loads it first, so a viewDidLoad() that sets the page's grey has run
    // before the colour is replaced. The 0.3 black together with OverCurrentContext leaves the
    // screen underneath visible, only darker.
    screen->view()->setBackgroundColor(platform::Color(0, 0, 0, 0.3));
    screen->setModalPresentationStyle(platform::ModalPresentationStyle::OverCurrentContext);
    presentViewControllerAnimatedCompletion(screen, false);
}

bool RuvexBaseViewController::HasLargeMoneyPay(const QuorinBankInfoData& card) const {
    auto session = Session::Instance();
    // All four conditions have to hold. The limit must lie strictly below the amount: a limit of
    // 5000 against 5000 gives false, against 5001 it lets the card's two flags decide.
    return session->anOrderType == 4 && card.nLargeMoneyAmountLimit < session->nSupAmountCosted &&
           card.bLargeMoneyRoute && card.bLargeMoneyNeedUpgrade;
}

// A random 32-bit number in decimal, so one to ten digits without padding. Nothing here rules out
// a repeat.
std::string RuvexBaseViewController::GetSerialNumber() { return std::to_string(platform::Random::uint32()); }

// ---- screenshot feedback

void RuvexBaseViewController::userDidTakeScreenshot(const platform::Notification&) {
    // Only the screen on top captures: a capture can show card data, so no
    // covered screen keeps one.
    auto nav = navigationController();
    if (!nav || nav->topViewController().get() != this) return;
    // A screen of a plug-in run that has ended is top of a stack no longer
    // shown: the screenshot is of the host, not of the plug-in.
    if (!isViewLoaded() || !view()->window()) return;
    // What the screen's stack presents (presentations go to the stack's root).
    auto shown = presentedViewController() ? presentedViewController() : nav->presentedViewController();
    // While the feedback form is the top screen of what is presented, a further screenshot does
    // not ask for feedback again.
    if (auto presented = std::dynamic_pointer_cast<platform::NavigationController>(shown)) {
        auto top = presented->topViewController();
        if (top && std::string(top->className()) == RuvexFeedbackViewController::kClassName) return;
    }
    // Taken before the prompt is shown, or the prompt itself would be in the picture.
    snapshotImage_ = imageWithScreenshot();
    auto prompt = Session::Instance()->alertViewFeedback();
    // The prompt belongs to the session and serves all the screens, so it has to be pointed at the
    // one that took the picture each time.
    prompt->setDelegate(self());
    prompt->show();
}

std::shared_ptr<platform::Image> RuvexBaseViewController::imageWithScreenshot() {
    // The scale turns the picture's pixels back into points: 750 pixels at a scale of 2 are 375
    // points wide.
    return platform::Image::imageWithData(dataWithScreenshotInPNGFormat(), platform::Screen::mainScreen().scale());
}

platform::Bytes RuvexBaseViewController::dataWithScreenshotInPNGFormat() {
    platform::DisplayLoop::runPasses();
    auto& app = platform::Application::sharedApplication();
    const auto orientation = app.statusBarOrientation();
    const auto screen = platform::Screen::mainScreen().bounds().size;
    const bool landscape = orientation == platform::InterfaceOrientation::LandscapeLeft ||
                           orientation == platform::InterfaceOrientation::LandscapeRight;
    // In landscape the sides change places: a screen of 375 by 667 gets a bitmap of 667 by 375,
    // and the turns below bring the windows into it.
    const platform::Size size = landscape ? platform::Size{screen.height, screen.width} : screen;
    auto ctx = platform::GraphicsContext::makeBitmap(size, 0);
    // The sort that follows is stable, so windows of one level keep the order the application
    // lists them in. The order matters because each window is painted over those before it.
    auto windows = app.windows();
    // Application windows first, the alert windows over them.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    // A quarter turn in radians, half of pi.
    constexpr double quarter = 1.5707963267948966;
    for (const auto& window : windows) {
        if (window->isHidden()) continue;
        // Rendering a layer takes the content it has, so layout and drawing that are still due are
        // done first.
        window->layoutSubtreeIfNeeded();
        window->displaySubtreeIfNeeded();
        // Paired with restoreGState() below; otherwise the turn made for one window would add to
        // that of the next.
        ctx->saveGState();
        switch (orientation) {
            case platform::InterfaceOrientation::PortraitUpsideDown:
                // Half a turn about the origin throws the content to negative coordinates, and the
                // shift brings it back: (0, 0) ends at (width, height).
                ctx->rotateCTM(2 * quarter);
                ctx->translateCTM(-size.width, -size.height);
                break;
            case platform::InterfaceOrientation::LandscapeLeft:
                // For a bitmap of 667 by 375 the window's point (0, 0) goes to (667, 0) and (375,
                // 667) goes to (0, 375), so the whole window fits.
                ctx->rotateCTM(quarter);
                ctx->translateCTM(0, -size.width);
                break;
            case platform::InterfaceOrientation::LandscapeRight:
                // The turn the other way: in the same bitmap (0, 0) goes to (0, 375) and (375,
                // 667) goes to (667, 0).
                ctx->rotateCTM(-quarter);
                ctx->translateCTM(-size.height, 0);
                break;
            default:
                break;
        }
        window->layer()->renderInContext(*ctx);
        ctx->restoreGState();
    }
    return ctx->makeImage()->pngData();
}

void RuvexBaseViewController::closeModalView() {
    for (auto& alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndexAnimated(alert->cancelButtonIndex(), false);
    for (auto& sheet : platform::ActionSheet::visibleSheets())
        sheet->dismissWithClickedButtonIndexAnimated(sheet->cancelButtonIndex(), false);
}

void RuvexBaseViewController::presentFeedback() {
    auto form = std::make_shared<RuvexFeedbackViewController>();
    form->setImage(std::move(snapshotImage_));  // handed over: the screen keeps no copy
    // userDidTakeScreenshot() recognises an open form as the top screen of a presented navigation
    // controller, so the form has to be presented inside one.
    auto nav = std::make_shared<platform::NavigationController>(form);
    // Alerts and sheets go first and without animation, so that none still lies over the form when
    // it comes up.
    closeModalView();
    presentViewControllerAnimatedCompletion(nav, true);
}

// ---- ways out

namespace {

// Takes the plug-in's screens away: a navigation controller of their own is
// dismissed; screens pushed onto the caller's stack are popped back to it.
void dismissPlugIn(const std::shared_ptr<platform::ViewController>& screen, std::function<void()> completion = {}) {
    // A presented stack is dismissed as a whole, a shared one is popped back to vcMain, and a
    // screen presented alone is dismissed itself. The completion runs in each case, even when
    // nothing can be taken away; after a pop it runs at once, without waiting for the animation.
    auto session = Session::Instance();
    auto nav = screen->navigationController();
    if (nav && nav->presentingViewController()) {
        nav->dismissViewControllerAnimatedCompletion(true, std::move(completion));
    } else if (nav && session->vcMain && session->vcMain->navigationController() == nav) {
        nav->popToViewControllerAnimated(session->vcMain, true);
        if (completion) completion();
    } else if (screen->presentingViewController()) {
        screen->dismissViewControllerAnimatedCompletion(true, std::move(completion));
    } else if (completion) {
        completion();
    }
}

// Puts back the hidden state saved in the session for the caller's navigation bar. Like the next
// two helpers it finds its target through the session, so it has to run before the session is
// cleared.
void restoreCallerBarHidden() {
    auto session = Session::Instance();
    if (!session->vcMain) return;
    if (auto nav = session->vcMain->navigationController()) nav->setNavigationBarHiddenAnimated(session->bNavStatusSaved, false);
}

// Undoes the blue that CreateCommonNav() puts on the bar when the plug-in's screens share the
// caller's stack.
void restoreCallerBarImage() {
    auto session = Session::Instance();
    if (!session->vcMain) return;
    if (auto nav = session->vcMain->navigationController())
        nav->navigationBar()->setBackgroundImageForBarMetrics(session->navBackImage);
}

void removePayDialog() {
    if (auto dialog = Session::Instance()->payPWDialogController) dialog->removeFromSuperview();
}

}  // namespace

void RuvexBaseViewController::sendResult(const std::shared_ptr<platform::ViewController>& sender,
                                         const std::optional<Value>& data) {
    // The session holds the delegate weakly, so if the caller has gone the result goes nowhere.
    // The data is passed as a pointer into the optional, null when there is none, and is valid
    // only while that optional stays unchanged.
    if (auto delegate = Session::Instance()->delegate.lock())
        delegate->QuorinInterfaceDidFinishWithData(sender, data ? &*data : nullptr);
}

void RuvexBaseViewController::unhideBackButton() { navigationItem()->setHidesBackButton(false); }

void RuvexBaseViewController::leaveByDismissing() {
    // The dismissal may let go of the last owner, and dictData_ is still read further down.
    auto keep = self();
    // Weak, so that a completion still waiting for the animation does not keep the screen alive.
    std::weak_ptr<RuvexBaseViewController> weak = keep;
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimatedCompletion(true, [weak] {
            if (auto screen = weak.lock()) screen->unhideBackButton();
        });
    removePayDialog();
    // Comes before clear(), since the delegate is reached through the session.
    sendResult(keep, *dictData_);
    Session::Instance()->clear();
}

void RuvexBaseViewController::naviReturnToCaller() {
    auto keep = self();
    auto session = Session::Instance();
    // With bNotPopToMain set the screens are left in place, while the bar, the dialog, the result
    // and the session are dealt with all the same.
    if (!session->bNotPopToMain) dismissPlugIn(keep);
    restoreCallerBarHidden();
    restoreCallerBarImage();
    removePayDialog();
    sendResult(keep, *dictData_);
    Session::Instance()->clear();
}

// The way out after the give-up question. It takes the screens away whatever bNotPopToMain says.
// The result it sends is then empty, because beginExit() stored the missing result before it
// asked.
void RuvexBaseViewController::exitQuorin() {
    auto keep = self();
    Session::Instance()->strSessionID.clear();
    std::weak_ptr<RuvexBaseViewController> weak = keep;
    dismissPlugIn(keep, [weak] {
        if (auto screen = weak.lock()) screen->unhideBackButton();
    });
    restoreCallerBarHidden();
    restoreCallerBarImage();
    removePayDialog();
    sendResult(keep, *dictData_);
    Session::Instance()->clear();
}

// True tells the caller to go on leaving. Without a result it stores that, asks the give-up
// question and returns false; the exit then starts from the alert's answer through exitQuorin(),
// and the caller has to stop there.
bool RuvexBaseViewController::beginExit(std::optional<Value> result) {
    MessageBoxTools::removeMessageBoxes();
    *dictData_ = std::move(result);
    if (!*dictData_) {
        if (leaving_) return false;
        // The first button fills the cancel slot and has index 0, so "确定" leaves; "取消" has index 1
        // and stays. alertViewClickedButtonAtIndex() depends on this order.
        avBase_ = std::make_shared<platform::AlertView>("", kGiveUp, self(), "确定", std::vector<std::string>{"取消"});
        avBase_->show();
        return false;
    }
    Session::Instance()->strSessionID.clear();
    return true;
}

void RuvexBaseViewController::leaveWithBox(const std::string& text, bool box, std::function<void()> then) {
    // Without a box the next step runs at once and is called unchecked, so it must not be empty.
    if (box) showPayDoneBoxCompletion(text, std::move(then));
    else then();
}

void RuvexBaseViewController::BackToMainVC(std::optional<Value> result) {
    if (!beginExit(std::move(result))) return;
    auto keep = self();
    // The block keeps the screen alive while the box is up. The session's bHasNav is read only
    // when the block runs, not when the box is shown.
    leaveWithBox("支付成功", true, [keep] {
        if (Session::Instance()->bHasNav) {
            // Done here because naviReturnToCaller() takes the screens away without a completion
            // that would do it.
            keep->unhideBackButton();
            keep->naviReturnToCaller();
            return;
        }
        keep->leaveByDismissing();
    });
}

void RuvexBaseViewController::BackToMainVCWithNoAlert(std::optional<Value> result) {
    if (!beginExit(std::move(result))) return;
    auto keep = self();  // the exit may drop the last owner
    if (Session::Instance()->bHasNav) {
        unhideBackButton();
        naviReturnToCaller();
        return;
    }
    leaveByDismissing();
}

namespace {

// The end of the two exits with a block: the session stays for the block.
void finishWithBlock(const std::shared_ptr<RuvexBaseViewController>& screen, const std::function<void()>& callBack,
                     const std::function<void()>& unhide, const std::function<void()>& send) {
    auto session = Session::Instance();
    if (session->bHasNav) {
        unhide();
        // On this path the result has been sent and the session cleared by the time callBack runs;
        // on the path below the session is not cleared here.
        screen->naviReturnToCaller();
        if (callBack) callBack();
        return;
    }
    auto main = session->vcMain;
    // The result goes out before the block runs, and both wait until the dismissal is done.
    auto done = [unhide, send, callBack] {
        unhide();
        send();
        if (callBack) callBack();
    };
    // Asked of the caller's screen, which takes away whatever is presented over it in one step and
    // without animation.
    if (main) main->dismissViewControllerAnimatedCompletion(false, done);
    else done();
}

}  // namespace

void RuvexBaseViewController::BackToMainVCCallBack(std::optional<Value> result, std::function<void()> callBack) {
    if (!beginExit(std::move(result))) return;
    // Only after beginExit() has agreed: a user who is still being asked keeps it.
    Session::Instance()->quorin.reset();
    auto keep = self();
    leaveWithBox("付款成功", true, [keep, callBack] {
        finishWithBlock(
            keep, callBack, [keep] { keep->unhideBackButton(); }, [keep] { sendResult(keep, *keep->dictData_); });
    });
}

void RuvexBaseViewController::BackToMainVCWithNoAlertCallBack(std::optional<Value> result,
                                                               std::function<void()> callBack) {
    if (!beginExit(std::move(result))) return;
    Session::Instance()->quorin.reset();
    // Caught by both lambdas, so the screen and its dictData_ last until the result has been sent,
    // even after the dismissal.
    auto keep = self();
    finishWithBlock(
        keep, callBack, [keep] { keep->unhideBackButton(); }, [keep] { sendResult(keep, *keep->dictData_); });
}

void RuvexBaseViewController::ruvexWalletBackToMainVC() {
    // leaveByDismissing() leaves the caller's bar alone, so its hidden state is restored here,
    // while the session still knows vcMain. This exit does not go through beginExit(): no question
    // is asked, and the result sent is whatever dictData_ already holds.
    restoreCallerBarHidden();
    MessageBoxTools::removeMessageBoxes();
    Session::Instance()->strSessionID.clear();
    // Leaving ends a wallet-mode visit as its end screens do: the confirmed
    // pay password and the accepted envelope go with it.
    RuvexVesquinSession::Instance()->clear();
    if (Session::Instance()->bHasNav) {
        naviReturnToCaller();
        return;
    }
    leaveByDismissing();
}
