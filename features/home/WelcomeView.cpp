/*
 * Covers the window with a start picture and then hands over to the delegate by one of three
 * endings: no session, signed in, or picture tapped. With a session, control runs from the request
 * through a background download to showServerImage and its one-second ticks; a failure on the way
 * falls back to a two-second wait. timer_ holds the pending run-loop call and done_ marks that an
 * ending was reached, so late callbacks return at once. Callbacks hold the view weakly, and a
 * shared_ptr must own it before startShowWelcomeViewWithWindow is called.
 */
#include "features/home/WelcomeView.h"

#include <chrono>
#include <cstdio>

#include "app/NSStringUtils.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "shell/PelixBaseViewController.h"
#include "app/transport/PostUtil.h"
#include "features/home/welcomeDelegate.h"
#include "messages/account/StartPageImageAndPopWindowInfo1231.pb.h"
#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Turns points into whole device pixels as text: 375 points at scale 2 give "750".
std::string pixels(double points) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", points * Screen::mainScreen().scale());
    return buffer;
}

// The navigation stack of the screen in front: the selected tab's, or the root's.
std::shared_ptr<NavigationController> frontStack() {
    // Each step passes a null on, so a missing delegate, window or root, or a front screen that is
    // no navigation controller, gives null; the caller must test for it.
    auto delegate = Application::sharedApplication().delegate();
    auto window = delegate ? delegate->window() : nullptr;
    auto root = window ? window->rootViewController() : nullptr;
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(root)) root = tabs->selectedViewController();
    return std::dynamic_pointer_cast<NavigationController>(root);
}

}  // namespace

WelcomeView::WelcomeView() : View(Screen::mainScreen().bounds()) {
    setBackgroundColor(Color::white());
    image_ = std::make_shared<ImageView>(bounds());
    image_->setContentMode(ContentMode::ScaleAspectFill);
    image_->setClipsToBounds(true);
    image_->setImage(Image::named("welcome_default"));
    image_->setAccessibilityLabel("启动图");
    addSubview(image_);
}

WelcomeView::~WelcomeView() {
    if (timer_) RunLoop::main().cancel(timer_);
}

void WelcomeView::startShowWelcomeViewWithWindow(const std::shared_ptr<Window>& window) {
    window_ = window;
    if (window) {
        // The constructor used the screen's bounds; the window may differ, so view and picture
        // take its size. Without a window the view is not added, but the rest still runs.
        setFrame(window->bounds());
        image_->setFrame(bounds());
        window->addSubview(sharedView());
    }
    auto user = UserContext::getInstance();
    std::weak_ptr<WelcomeView> weak = sharedAs<WelcomeView>();
    if (NSStringUtils::isEmpty(user->userTelNumber()) || NSStringUtils::isEmpty(user->userToken())) {
        timer_ = RunLoop::main().schedule(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(kDefaultImageSeconds)), [weak] {
            auto self = weak.lock();
            if (!self || self->done_) return;
            // This call has already fired, so nothing is left for end() to cancel. self also keeps
            // the view alive after end() takes it off the window, until the delegate has been
            // told.
            self->timer_ = 0;
            self->end();
            if (auto d = self->delegate_.lock()) d->actionForUserNotLoinYet();
        });
        return;
    }
    requestStartImage();
}

void WelcomeView::requestStartImage() {
    const Rect screen = Screen::mainScreen().bounds();
    const Value content = messages::plainJsonContent(*StartPageImageAndPopWindowInfo::builder()
                                                          .setCellphone(UserContext::getInstance()->userTelNumber())
                                                          .setX(pixels(screen.width()))
                                                          .setY(pixels(screen.height()))
                                                          .setSystem("ios")
                                                          .build());
    std::weak_ptr<WelcomeView> weak = sharedAs<WelcomeView>();
    auto fallBack = [weak] {
        auto self = weak.lock();
        if (!self || self->done_) return;
        // The two seconds start when the failure is known, so the default picture stays for the
        // time of the request plus two seconds.
        self->timer_ = RunLoop::main().schedule(std::chrono::seconds(2), [weak] {
            if (auto s = weak.lock()) s->finishSignedIn();
        });
    };
    PostUtil::create()->msgTypeContentCallBack(
        kStartPageMsgType, content, [weak, fallBack](const Value* reply, const std::string& code) {
            auto self = weak.lock();
            if (!self || self->done_) return;
            const auto read = messages::readPortReply<StartPageImageAndPopWindowInfo::Reply>(
                code == "1" ? reply : nullptr, messages::TextRule::TextOnly);
            // A refusal's picture and link are none of the page's: the default stays.
            if (!read.succeeded()) return fallBack();
            const StartPageImageAndPopWindowInfo::Reply& body = read.content;
            const std::string url = body.imgUrl();
            if (url.empty()) return fallBack();
            // The download blocks: off the main thread, the picture back on it.
            Dispatch::global().async([weak, fallBack, url, body] {
                // Only copies and a weak pointer come to this thread; the view is locked again on
                // the main thread, where done_ and the picture are used.
                auto image = PostUtil::create()->downloadLoadingImage(url);
                Dispatch::main().async([weak, fallBack, image, body] {
                    auto s = weak.lock();
                    if (!s || s->done_) return;
                    if (image) s->showServerImage(image, body);
                    else fallBack();
                });
            });
        });
}

void WelcomeView::showServerImage(const std::shared_ptr<Image>& image, const StartPageImageAndPopWindowInfoRsp& content) {
    image_->setImage(image);
    link_ = content;
    image_->setUserInteractionEnabled(true);
    auto tap = std::make_shared<TapGestureRecognizer>();
    std::weak_ptr<WelcomeView> weak = sharedAs<WelcomeView>();
    tap->addAction([weak](GestureRecognizer&) {
        if (auto s = weak.lock()) s->imageTapped();
    });
    image_->addGestureRecognizer(tap);

    const Rect b = bounds();
    // On a width of 375 points the button spans 295 to 359, 16 points from the right edge. The
    // radius of 14 is half its height, which rounds the ends fully.
    skip_ = std::make_shared<Button>(Rect{b.width() - 80, 30, 64, 28});
    skip_->setBackgroundColor(Color{0, 0, 0, 0.4});
    skip_->layer()->setCornerRadius(14);
    skip_->titleLabel()->setFont(Font::systemFontOfSize(13));
    skip_->setTitleColorForState(Color::white(), ControlStateNormal);
    skip_->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto s = weak.lock()) s->finishSignedIn();
        },
        ControlEventTouchUpInside);
    addSubview(skip_);
    secondsLeft_ = kCountDownSeconds;
    skip_->setTitleForState("跳过 " + std::to_string(secondsLeft_), ControlStateNormal);
    timer_ = RunLoop::main().schedule(std::chrono::seconds(1), [weak] {
        if (auto s = weak.lock()) s->tick();
    });
}

void WelcomeView::tick() {
    timer_ = 0;
    if (done_) return;
    // The count starts at 4 and the title shows 4, 3, 2, 1; the fourth tick brings it to 0 and
    // finishes, so 0 is not shown. Each tick schedules the next one.
    if (--secondsLeft_ <= 0) return finishSignedIn();
    skip_->setTitleForState("跳过 " + std::to_string(secondsLeft_), ControlStateNormal);
    std::weak_ptr<WelcomeView> weak = sharedAs<WelcomeView>();
    timer_ = RunLoop::main().schedule(std::chrono::seconds(1), [weak] {
        if (auto s = weak.lock()) s->tick();
    });
}

void WelcomeView::end() {
    // From here on the guarded callbacks return early, which keeps a skip tap, a picture tap and
    // the last tick from each telling the delegate.
    done_ = true;
    if (timer_) RunLoop::main().cancel(timer_);
    timer_ = 0;
    removeFromSuperview();
}

void WelcomeView::finishSignedIn() {
    if (done_) return;
    end();
    UserContext::getInstance()->setUserLoginState(true);
    if (auto d = delegate_.lock()) d->actionForUserAlreadyLogin();
}

void WelcomeView::imageTapped() {
    if (done_) return;
    auto self = sharedAs<WelcomeView>();  // kept until the link is open
    end();
    UserContext::getInstance()->setUserLoginState(true);
    // The delegate goes first: frontStack() below looks up the root controller only afterwards,
    // and so finds the one the delegate left in place.
    if (auto d = delegate_.lock()) d->gotoWebOrController();
    const std::string& className = link_.className();
    const std::string& url = link_.linkUrl();
    std::shared_ptr<ViewController> next;
    // A class name wins over a link; the web page is tried only when no screen came from the name.
    // With neither, the tap just ends the start page.
    if (!className.empty()) next = AppManager::defaultManager()->getInstanceWithClassName(className);
    if (!next && !url.empty()) {
        if (auto web = std::dynamic_pointer_cast<PelixBaseViewController>(
                ClassRegistry::shared().makeViewController("MyWebViewController"))) {
            web->setExchangeJsonString(PelixBaseViewController::toJsonWithTitleAndUrl(link_.title(), url));
            next = web;
        }
    }
    if (!next) return;
    next->setHidesBottomBarWhenPushed(true);
    if (auto nav = frontStack()) nav->pushViewControllerAnimated(next, true);
}
