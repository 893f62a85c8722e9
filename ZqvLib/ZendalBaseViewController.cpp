/*
 * Gives the wallet's screens their shared behaviour: posting actions, one remembered alert, the
 * header and the ways back through the navigation stack. A posted action travels through the
 * application delegate with a weak wrapper as its target, and the reply reaches the screen only
 * while it lives. The appearance callbacks maintain the visible-screen flag that
 * ZendalAlertManager consults, and switch the navigation bar and swipe gesture back once no wallet
 * screen is left on the stack. The session and the flag are process-wide, the rest belongs to each
 * screen.
 */
#include "ZqvLib/ZendalBaseViewController.h"

#include <algorithm>

#include "ZqvLib/FvnWebViewController.h"
#include "ZqvLib/ZendalAlertManager.h"
#include "ZqvLib/ZendalTools.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponder.h"
#include "framework/DavedActionResult.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

using namespace platform;

namespace {
// The string equals className(), which backToSelf hands to the class registry to compare screens
// by class.
const RegisterViewController<ZendalBaseViewController> registeredZendalBaseViewController("ZendalBaseViewController");

// When one wallet screen pushes another, the old one clears this as it begins to disappear and the
// new one sets it once it has appeared. An alert requested in between is built but not shown.
bool alterViewFlag = false;
// Returns a reference, so the setter below assigns through it. The static is created on first use
// and starts out null.
std::shared_ptr<RuvexSession>& walletSession() {
    static std::shared_ptr<RuvexSession> session;
    return session;
}

// The action service keeps a result target until its answer; a screen the
// user has left must not be kept for it, nor answer (push, alert) after it.
class WhileTheScreenLives : public DavedActionResult {
public:
    explicit WhileTheScreenLives(std::weak_ptr<ZendalBaseViewController> screen) : screen_(std::move(screen)) {}
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error, int progress) override {
        // The locked pointer also keeps the screen alive until its handler returns, even if the
        // handler pops it.
        if (auto screen = screen_.lock())
            screen->refreshUIWithResultWithActionResponseWithErrorAtProgress(name, result, response, error, progress);
    }

private:
    std::weak_ptr<ZendalBaseViewController> screen_;
};

// Subclasses count as well, so one wallet screen anywhere on the stack, covered or not, is enough.
bool holdsWalletScreen(NavigationController& nav) {
    auto stack = nav.viewControllers();
    return std::any_of(stack.begin(), stack.end(), [](const std::shared_ptr<ViewController>& vc) {
        return std::dynamic_pointer_cast<ZendalBaseViewController>(vc) != nullptr;
    });
}
}  // namespace

ZendalBaseViewController::~ZendalBaseViewController() {
    // Observers are filed under this raw address, so they have to go before another object can
    // take it.
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

std::shared_ptr<RuvexSession> ZendalBaseViewController::currentWalletSession() { return walletSession(); }
void ZendalBaseViewController::setCurrentWalletSession(std::shared_ptr<RuvexSession> session) {
    walletSession() = std::move(session);
}
bool ZendalBaseViewController::zqvAlterViewFlag() { return alterViewFlag; }

std::shared_ptr<DavedActionRequest> ZendalBaseViewController::postActionRequestData(const std::string& actionName,
                                                                                   std::any requestData) {
    auto responder = std::dynamic_pointer_cast<DavedActionResponder>(Application::sharedApplication().delegate());
    // A delegate that is missing or is no DavedActionResponder ends here: nothing is posted and no
    // reply will follow.
    if (!responder) return nullptr;
    auto request = std::make_shared<DavedActionRequest>();
    request->setActionName(actionName);
    request->setRequestData(std::move(requestData));
    // The service gets only the wrapper to hold. Passing the screen itself would keep it alive
    // until the answer.
    responder->handleActionRefreshUI(request,
                                     std::make_shared<WhileTheScreenLives>(sharedAs<ZendalBaseViewController>()));
    return request;
}

void ZendalBaseViewController::showAlert(long tag, const std::string& message, const std::string& cancel,
                                         const std::vector<std::string>& others) {
    // Replaces the alert remembered before. sharedAs needs the screen to be owned by a shared_ptr
    // already, so this cannot be used in a constructor.
    alertView_ = ZendalAlertManager::showTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        tag, "温馨提示", message, sharedAs<ZendalBaseViewController>(), cancel, others);
}

void ZendalBaseViewController::viewDidLoad() {
    DavedBaseViewController::viewDidLoad();
    // A view loaded before its screen is pushed has no navigation controller yet; viewWillAppear
    // covers that case.
    if (auto nav = navigationController()) nav->interactivePopGestureRecognizer()->setEnabled(false);
    setMovedView(view());
}

void ZendalBaseViewController::viewWillAppear(bool animated) {
    DavedBaseViewController::viewWillAppear(animated);
    // Screens made before they were pushed switch the gesture off here.
    if (auto nav = navigationController()) {
        // Kept for the disappearing callbacks, which must still reach the stack after this screen
        // has left it. It is weak, since the controller owns its screens.
        nav_ = nav;
        nav->interactivePopGestureRecognizer()->setEnabled(false);
    }
}

void ZendalBaseViewController::viewDidAppear(bool animated) {
    DavedBaseViewController::viewDidAppear(animated);
    alterViewFlag = true;
    Log::system().debug("ZqvAlterViewFlag {}", alterViewFlag ? 1 : 0);
    ZendalTools::resetLastOperateTime();
}

void ZendalBaseViewController::viewWillDisappear(bool animated) {
    DavedBaseViewController::viewWillDisappear(animated);
    // Cleared before the stack is looked at, whether the screen is being covered or popped.
    alterViewFlag = false;
    // The wallet's screens draw their own header over a hidden bar; leaving
    // the wallet, by whichever way, gives the screen below its bar back.
    if (auto nav = nav_.lock(); nav && !holdsWalletScreen(*nav)) nav->setNavigationBarHiddenAnimated(false, animated);
}

void ZendalBaseViewController::viewDidDisappear(bool animated) {
    DavedBaseViewController::viewDidDisappear(animated);
    // The swipe-back gesture comes back once the last wallet screen has left.
    if (auto nav = nav_.lock(); nav && !holdsWalletScreen(*nav)) nav->interactivePopGestureRecognizer()->setEnabled(true);
}

void ZendalBaseViewController::textFieldDidBeginEditing(TextField& field) {
    ZendalTools::resetLastOperateTime();
    DavedBaseViewController::textFieldDidBeginEditing(field);
}

void ZendalBaseViewController::textFieldDidEndEditing(TextField& field) {
    DavedBaseViewController::textFieldDidEndEditing(field);
    ZendalTools::resetLastOperateTime();
}

void ZendalBaseViewController::touchesBeganWithEvent(const TouchSet&, const Event&) {
    // A touch on the view itself closes the keyboard of its text fields and, like editing and
    // alert answers, restarts the idle time.
    ZendalTools::resignAllTextField(view());
    ZendalTools::resetLastOperateTime();
}

void ZendalBaseViewController::alertViewClickedButtonAtIndex(AlertView&, long) {
    ZendalTools::resetLastOperateTime();
    // Removes only the closing subscription that ZendalAlertManager added; observers this screen
    // owns under other names stay until the destructor.
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this, ZendalAlertManager::kCloseAlert);
    alertView_.reset();
}

void ZendalBaseViewController::closeAlertView() {
    // Does nothing when no alert is remembered.
    if (alertView_) alertView_->dismissWithClickedButtonIndexAnimated(0, false);
}

void ZendalBaseViewController::backToSelf() {
    auto nav = navigationController();
    if (!nav) return;
    auto stack = nav->viewControllers();
    auto& registry = ClassRegistry::shared();
    // Counts the screens above the match, from the top down. For a stack A, B, C, D with the match
    // at B, `above` ends at 2; a match on top gives 0 and nothing is popped.
    std::size_t above = 0;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it, ++above)
        if (registry.isKindOfClass(**it, className())) break;
    // Only the last pop is animated, so the user sees one transition: with two to pop, the first
    // is silent and the second moves.
    for (std::size_t i = 0; i < above; ++i) nav->popViewControllerAnimated(i + 1 == above);
}

void ZendalBaseViewController::returnTo(const std::shared_ptr<ViewController>& source) {
    auto nav = navigationController();
    if (!nav) return;
    auto stack = nav->viewControllers();
    // Looks the source up first, because it may have left the stack while still alive. For a stack
    // A, B, C with this screen as C, source A goes back to A, while a null or absent source goes
    // back to B.
    if (source && std::find(stack.begin(), stack.end(), source) != stack.end())
        nav->popToViewControllerAnimated(source, true);
    else
        nav->popViewControllerAnimated(true);
}

void ZendalBaseViewController::pushWebPage(const std::string& url, const std::optional<std::string>& title,
                                           const std::shared_ptr<ViewController>& source) {
    auto nav = navigationController();
    if (!nav) return;
    auto page = std::make_shared<FvnWebViewController>();
    // The address, title and source are set before the push, so the page has them by the time it
    // is shown.
    page->setTargetUrl(url);
    page->setTitle(title);
    page->setSourceVC(source);
    nav->pushViewControllerAnimated(page, true);
}

void ZendalBaseViewController::openPasswordReset(const std::optional<std::string>& title) {
    // A missing entry gives an empty address, and the page is still pushed.
    pushWebPage(UserDefaults::standard().stringForKey("ZqvPASSWORDURL").value_or(""), title, nullptr);
}

// Call it once the view has its width, since the layout is computed here. The header takes y 0 to
// 64, so a screen's own content starts below that. The returned button has no target until the
// caller adds one.
std::shared_ptr<Button> ZendalBaseViewController::addHeader(const std::string& title, Rect back) {
    double width = view()->bounds().width();
    auto header = std::make_shared<View>(Rect{0, 0, width, 64});
    header->setBackgroundColor(Color{0, 0.569, 0.918, 1});
    view()->addSubview(header);
    auto button = std::make_shared<Button>(back);
    button->setImageForState(Image::named("ZqvLib.Bundle/back.png"));
    button->setAccessibilityLabel("返回");
    header->addSubview(button);
    if (!title.empty()) {
        // The margin of 80 on both sides centres the title and keeps it off the default back
        // button, which ends at 42. On a width of 320 it spans 80 to 240.
        auto label = std::make_shared<Label>(Rect{80, 20, width - 160, 44});
        label->setText(title);
        label->setTextColor(Color::white());
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(Font::boldSystemFontOfSize(18));
        header->addSubview(label);
    }
    return button;
}
