/*
 * Shows the game as a tab screen and carries out what it asks for through notifications: sharing a
 * picture, sending a text message, opening a web page, the login or the coin park. Loading sizes
 * the game view; each appearance hides the bars, wakes the engine and registers the observers, and
 * each disappearance undoes this, except that the removeGLView observer stays. The sharing panel
 * is built on first use and shown again later. The outcome of sharing goes back to the game
 * through MyCocos2dxManager's shareBack.
 */
#include "PXGrowUp/MyChengzhangBacViewController.h"

#include <cmath>

#include "PXGrowUp/MyCocos2dxManager.h"
#include "app/UserContext.h"
#include "app/Util.h"
#include "shell/AppManager.h"
#include "shell/LogoutTempViewController.h"
#include "shell/MyNavigationController.h"
#include "shell/MyWebViewController.h"
#include "shell/RedBadgeManager.h"
#include "shell/TabHomeSupport.h"
#include "platform/device/sharing/SharingClient.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

const RegisterViewController<MyChengzhangBacViewController> registeredMyChengzhangBacViewController(
    MyChengzhangBacViewController::kClassName);

// The gold-coin park, a feature screen above the game.
constexpr const char* kGoldParkClassName = "MissionMain2ViewController";

// Gives empty text when the user info is not an object, lacks the key or holds something other
// than text, so callers cannot tell these cases from a value sent empty. The type is checked first
// so that find is only used on an object.
std::string infoText(const Notification& n, const char* key) {
    auto it = n.userInfo().is_object() ? n.userInfo().find(key) : n.userInfo().end();
    return it != n.userInfo().end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The sharing client's type numbers for the four platforms the game offers.
int platformType(const std::string& name) {
    if (name == "weixin") return 22;
    if (name == "pengyouquan") return 23;
    if (name == "weibo") return 1;
    if (name == "qq") return 24;
    // Any other name gives 0 rather than an error.
    return 0;
}

std::shared_ptr<Window> applicationWindow() {
    auto& app = Application::sharedApplication();
    // The delegate's window comes first because the key window can be a different one for a while,
    // such as an alert's.
    if (auto delegate = app.delegate())
        if (auto window = delegate->window()) return window;
    return app.keyWindow();
}

// A panel button: the icon over its caption, a light background while held.
std::shared_ptr<Button> shareButton(long tag, double x, const char* icon, const char* caption) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    // The height is the sum of the parts: a 75 point icon, a gap of 10 and a 12 point caption
    // starting at 85 make 97. The highlight image below uses the same 75 by 97, so these numbers
    // change together.
    button->setFrame(Rect{{x, 30}, {75, 97}});
    // The tag is what buttonTouch chooses the action by.
    button->setTag(tag);
    auto picture = std::make_shared<ImageView>(Rect{{0, 0}, {75, 75}});
    picture->setImage(Image::named(icon));
    button->addSubview(picture);
    auto label = std::make_shared<Label>();
    label->setFrame(Rect{{0, 85}, {75, 12}});
    label->setText(localized(caption));
    label->setFont(Font::systemFontOfSize(12));
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(Color::fromHex("313131").value_or(Color::black()));
    button->addSubview(label);
    button->setBackgroundImageForState(Image::imageWithColor(Color::fromHex("f5f5f5").value_or(Color::white()), {75, 97}),
                                       ControlStateHighlighted);
    return button;
}

}  // namespace

MyChengzhangBacViewController::MyChengzhangBacViewController() {
    // The insets 6 and -6 cancel out, so the picture is shifted without being resized.
    TabHomeSupport::setTabImages(*this, "0_chengzhang_normal", "0_chengzhang_pressed", {6, 0, -6, 0});
    // The game tab's picture is raised over the bar and meant to reach past its lower edge.
    tabBarItem()->setImageLayoutIntents(platform::LayoutCheck::MayLeaveScreen, "the raised garden button stands above the bar");
}

MyChengzhangBacViewController::~MyChengzhangBacViewController() {
    // The observers capture a bare this pointer, so none may outlive the screen. The removeGLView
    // observer in particular is still registered after viewWillDisappear.
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

void MyChengzhangBacViewController::viewDidLoad() {
    ChengZhangViewController::viewDidLoad();
    userContext = UserContext::getInstance();
    userContext->setHasOpenChengzhang(std::string("yes"));
    // Put back to "no" on loading, so that a later removeGLView notification can mark it "yes"
    // again.
    userContext->setHasRemoveChengzhang(std::string("no"));
    // The dimmed layer, black at 0.3 opacity, that later carries the sharing panel. It is made
    // here but not shown; showSuccessView fills it and adds it to the window.
    codeView_ = std::make_shared<View>(view()->bounds());
    codeView_->setBackgroundColor(Color{0, 0, 0, 0.3});
    codeView_->setAccessibilityIdentifier("codeView");
    sizeGameView(kBarsHeight);
    MyCocos2dxManager::shareInstance().setUserDefautValueForKey("no", "showMessageButton");
}

void MyChengzhangBacViewController::sizeGameView(double bars) {
    Rect screen = Screen::mainScreen().bounds();
    // Sizes are cut to whole points before the bars are taken off. A screen 667.5 high with bars
    // of 50 gives 667 - 50 = 617.
    double width = std::trunc(screen.size.width);
    double height = std::trunc(screen.size.height) - bars;
    auto& manager = MyCocos2dxManager::shareInstance();
    // The engine and its view get the same width and height; if they differed, the picture would
    // not fit its view. Without a view, only the engine is told.
    manager.updateGLViewSize(width, height);
    if (auto game = manager.eaglView()) game->setFrame(Rect{{0, 0}, {width, height}});
}

void MyChengzhangBacViewController::viewWillAppear(bool animated) {
    ChengZhangViewController::viewWillAppear(animated);
    AppManager::defaultManager()->webtrendsBizTransBusinessStepErrorMessage("IQ_LLCX", "20", "");
    auto nav = navigationController();
    if (nav) nav->setNavigationBarHidden(true);
    // Paired with applicationDidEnterBackground in viewWillDisappear, so the engine follows the
    // visibility of this screen and not just that of the application.
    MyCocos2dxManager::shareInstance().applicationWillEnterForeground();
    UserContext::getInstance()->setIsChengZhangTixiForground(true);
    if (nav) nav->navigationBar()->setHidden(true);
    Application::sharedApplication().setStatusBarHiddenWithAnimation(true, false);
    observe();
    RedBadgeManager::defaultManager()->requestRedBadgeList();
}

void MyChengzhangBacViewController::observe() {
    // The removeGLView observer survives a disappearance, so without this step the next appearance
    // would add a second one and handle each notification twice.
    stopObserving({"intoGoldPark", "sendsms", "share", "removeGLView", "gotoLogin"});
    auto& center = NotificationCenter::defaultCenter();
    // The last argument names the owner, by which stopObserving and the destructor find these
    // observers again. Leaving it out would leave callbacks that point to a destroyed screen.
    center.addObserver("share", [this](const Notification& n) { shareGoldPark(n); }, this);
    center.addObserver("sendsms", [this](const Notification& n) { sendSms(n); }, this);
    center.addObserver("openWebViewWithURL", [this](const Notification& n) { openWebViewWithURL(n); }, this);
    center.addObserver("gotoLogin", [this](const Notification&) { gotoLogin(); }, this);
    center.addObserver("intoGoldPark", [this](const Notification&) { pushToGoldPark(); }, this);
    center.addObserver("removeGLView", [this](const Notification&) { removeGLView(); }, this);
    center.addObserver("openIMActivity", [this](const Notification& n) { openIMActivity(n); }, this);
}

void MyChengzhangBacViewController::stopObserving(std::initializer_list<const char*> names) {
    for (const char* name : names) NotificationCenter::defaultCenter().removeObserversOwnedBy(this, name);
}

void MyChengzhangBacViewController::viewDidAppear(bool animated) {
    // The swipe back from the screen edge is turned off here, since a drag that starts at the edge
    // belongs to the game.
    ChengZhangViewController::viewDidAppear(animated);
    if (auto nav = navigationController())
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
}

void MyChengzhangBacViewController::viewWillDisappear(bool animated) {
    ChengZhangViewController::viewWillDisappear(animated);
    if (auto nav = navigationController()) {
        // Both ways of hiding the bar are undone, matching the two calls in viewWillAppear;
        // undoing just one would leave the bar hidden on the next screen.
        nav->setNavigationBarHidden(false);
        nav->navigationBar()->setHidden(false);
    }
    MyCocos2dxManager::shareInstance().applicationDidEnterBackground();
    UserContext::getInstance()->setIsChengZhangTixiForground(false);
    Application::sharedApplication().setStatusBarHiddenWithAnimation(false, false);
    // The removeGLView observer is left in place on purpose of the list, so that notification is
    // still noted while another screen covers the game.
    stopObserving({"intoGoldPark", "sendsms", "share", "gotoLogin", "openWebViewWithURL", "openIMActivity"});
}

// ---- what the game asks for ----

void MyChengzhangBacViewController::shareGoldPark(const Notification& n) {
    // Kept in a field because the picture is needed only once a button is touched. A new request
    // replaces the earlier path.
    imagePath_ = infoText(n, "path");
    showSuccessView();
}

void MyChengzhangBacViewController::showSuccessView() {
    // Tag 1 belongs to the first share button, so finding it means the panel is already built. If
    // that tag changed, each request would add another panel.
    if (!codeView_->viewWithTag(1)) {
        auto panel = std::make_shared<View>(Rect{{0, 0}, {240, 157}});
        panel->setBackgroundColor(Color::white());
        panel->layer()->setCornerRadius(8);
        panel->setClipsToBounds(true);
        panel->setAccessibilityIdentifier("sharePanel");
        // The buttons live in codeView_, which this screen owns, so they get a weak reference; a
        // strong one would form a cycle and keep the screen alive.
        std::weak_ptr<MyChengzhangBacViewController> self =
            sharedAs<MyChengzhangBacViewController>();
        // The buttons start at 30 and 135 and are 75 wide, which leaves 30 at each side and
        // between them: 30 + 75 + 30 + 75 + 30 = 240, the panel's width.
        for (auto button : {shareButton(1, 30, "icon_weixin", "dialog_weixin"),
                            shareButton(2, 135, "icon_pengyouquan", "dialog_pengyouquan")}) {
            button->addTargetActionForControlEvents(self, &MyChengzhangBacViewController::buttonTouch,
                                                    ControlEventTouchUpInside);
            panel->addSubview(button);
        }
        Rect bounds = view()->bounds();
        panel->setCenter(Point{bounds.size.width / 2, bounds.size.height / 2});
        codeView_->addSubview(panel);
        auto close = Button::buttonWithType(ButtonType::Custom);
        Rect f = panel->frame();
        // Centres the 24 point button on the panel's top right corner. With a view 320 wide, the
        // panel spans 40 to 280 and the button starts at 268.
        close->setFrame(Rect{{f.origin.x + f.size.width - 12, f.origin.y - 12}, {24, 24}});
        close->setImageForState(Image::named("4_关闭"));
        close->setTag(3);
        close->setAccessibilityIdentifier("shareClose");
        close->addTargetActionForControlEvents(self, &MyChengzhangBacViewController::buttonTouch,
                                               ControlEventTouchUpInside);
        // Added to the layer and not to the panel, which clips to its bounds and would cut off the
        // part beyond the corner.
        codeView_->addSubview(close);
    }
    // Placed in the window rather than in this screen's view, so it lies above the bars too.
    if (auto window = Application::sharedApplication().keyWindow()) window->addSubview(codeView_);
}

void MyChengzhangBacViewController::buttonTouch(Control& sender) {
    // Any button closes the layer first. The field still holds it, so the built panel can be shown
    // again.
    codeView_->removeFromSuperview();
    switch (sender.tag()) {
    case 1: shareToOtherAndImagePath("weixin", imagePath_); break;
    case 2: shareToOtherAndImagePath("pengyouquan", imagePath_); break;
    // Closing without a choice is reported as not shared, so the game gets an answer here too. The
    // other two buttons answer from the sharing callback.
    case 3: MyCocos2dxManager::shareInstance().shareBack(false); break;
    default: break;
    }
}

void MyChengzhangBacViewController::shareToOtherAndImagePath(const std::string& platformName, const std::string& path) {
    auto& client = SharingClient::shared();
    const std::string service = localized("pelix_service");
    ShareContent content = SharingClient::content("", service, SharingClient::imageWithPath(path), "", "", service, 1);
    client.showShareViewWithType(platformType(platformName), content,
                                 [](ShareResponseState state, const std::optional<Error>&) {
        // Only success, failure and cancelling are reported; other states are passed over because
        // they are not a final result. The callback captures nothing from this screen, so it may
        // run after the screen is gone.
        if (state == ShareResponseStateSuccess) MyCocos2dxManager::shareInstance().shareBack(true);
        else if (state == ShareResponseStateFail || state == ShareResponseStateCancel)
            MyCocos2dxManager::shareInstance().shareBack(false);
    });
}

void MyChengzhangBacViewController::sendSms(const Notification& n) {
    std::string tel = infoText(n, "tel");
    // Held in a field so that the composer lives until its result arrives.
    composer_ = MFMessageComposeViewController::create();
    composer_->setRecipients({tel});
    // The link is built from the recipient's number and follows the localised text directly, with
    // no separator added.
    composer_->setBody(localized("sms_content") + Util::getShareUrlString(tel));
    composer_->setMessageComposeDelegate(sharedAs<MyChengzhangBacViewController>());
    composer_->presented();
}

void MyChengzhangBacViewController::messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController&,
                                                                                   MessageComposeResult result) {
    // This can destroy the composer the first parameter refers to, so that parameter must not be
    // used afterwards. A cancelled message shows no alert.
    composer_.reset();
    if (result == MessageComposeResultSent)
        UserContext::getInstance()->showAlertWithStringUIView(localized("sms_send_success"), view());
    else if (result == MessageComposeResultFailed)
        UserContext::getInstance()->showAlertWithStringUIView(localized("sms_send_fail"), view());
}

void MyChengzhangBacViewController::openWebViewWithURL(const Notification& n) {
    auto page = std::make_shared<MyWebViewController>();
    page->setWebTitle(infoText(n, "title"));
    page->setWebUrl(infoText(n, "url"));
    // The page gets its title and address twice: as properties of its own and inside this JSON
    // text. A change to one should be made to both.
    page->setExchangeJsonString(
        platform::Value{{"webTitle", infoText(n, "title")}, {"webUrl", infoText(n, "url")}, {"nameStr", "xlzttzpyfl"}}
            .dump());
    // Has to be set before the push, which is when the navigation controller reads it.
    page->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(page, true);
}

void MyChengzhangBacViewController::gotoLogin() {
    // The screen may be gone before the 300 milliseconds are over, so the delayed block holds it
    // weakly and then does nothing.
    std::weak_ptr<MyChengzhangBacViewController> self = sharedAs<MyChengzhangBacViewController>();
    Dispatch::main().after(std::chrono::milliseconds(300), [self] {
        if (auto screen = self.lock()) screen->gotoLoginTemp();
    });
}

void MyChengzhangBacViewController::gotoLoginTemp() {
    auto context = UserContext::getInstance();
    // Repeated requests open one login screen, which tells the user their session ended.
    if (!context->endSession()) return;
    // The login and the coin park are feature screens above the game: made by class name.
    auto login = ClassRegistry::shared().makeViewController(kLoginScreenClassName);
    auto window = applicationWindow();
    // The login replaces the window's root instead of being pushed, so there is no way back from
    // it to the screens of the ended session.
    if (login && window) window->setRootViewController(MyNavigationController::create(login));
}

void MyChengzhangBacViewController::pushToGoldPark() {
    auto park = ClassRegistry::shared().makeViewController(kGoldParkClassName);
    // Without a class registered under that name there is nothing to push, and the game stays on
    // screen.
    if (!park) return;
    park->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(park, false);
}

void MyChengzhangBacViewController::removeGLView() {
    if (!userContext) userContext = UserContext::getInstance();
    // Only marks the removal in the user context; the game view itself is not touched here. A
    // repeated notification finds "yes" and changes nothing.
    if (userContext->hasRemoveChengzhang() != "yes") userContext->setHasRemoveChengzhang(std::string("yes"));
}

void MyChengzhangBacViewController::openIMActivity(const Notification& n) {
    // A chat with a friend is not offered.
    (void)infoText(n, "tel").empty();
}
