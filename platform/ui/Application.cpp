/*
 * Stands in for the system's side of a phone application: it keeps the windows and the key window,
 * moves the application between its states, routes URLs and runs background tasks and local
 * notifications. Lifecycle changes tell the delegate first and then post the matching
 * notification, and a missing delegate is tolerated throughout. Windows are held weakly, so their
 * owners decide how long they live. Timed work is scheduled on RunLoop::main() and recorded under
 * an id; when a timer fires it looks the id up again and does nothing if the entry is gone.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
// Used both as the delay before a task's expiration handler and as the allowance that
// backgroundTimeRemaining counts down.
constexpr double BackgroundTaskSeconds = 180;

// Gives the scheme in lower case, matching the keys of handlers_: "MailTo:x" gives "mailto". A URL
// with no colon, or with nothing before it, gives an empty string, which canOpenURL refuses.
std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string s = url.substr(0, colon);
    // The unsigned char parameter matters, because std::tolower is undefined for negative values
    // and plain char may be signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

// Created on the first call and owned by the static pointer, which is why sharedApplication can
// hand out a plain reference.
std::shared_ptr<Application> Application::shared() {
    static std::shared_ptr<Application> app(new Application());
    return app;
}

Application& Application::sharedApplication() { return *shared(); }

void Application::post(const char* name) { NotificationCenter::defaultCenter().post(name, this); }

// ---- windows ----

std::vector<std::shared_ptr<Window>> Application::windows() const {
    // Windows already destroyed are skipped, and the shared pointers returned keep the others
    // alive while the caller walks the list.
    std::vector<std::shared_ptr<Window>> out;
    for (auto& w : windows_)
        if (auto s = w.lock()) out.push_back(s);
    return out;
}

// Registering a window twice keeps its first place. The order matters, since among windows of
// equal level the later one counts as being in front.
void Application::registerWindow(const std::shared_ptr<Window>& window) {
    std::erase_if(windows_, [](const std::weak_ptr<Window>& w) { return w.expired(); });
    for (auto& w : windows_)
        if (w.lock() == window) return;
    windows_.push_back(window);
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

// Does nothing unless the hidden window held the key. That window is excluded by identity as well
// as by its hidden flag, and if no other is visible the application is left without a key window.
void Application::windowDidHide(const Window& window) {
    if (keyWindow_.lock().get() != &window) return;
    // The key passes to the topmost visible window left.
    std::shared_ptr<Window> best;
    for (auto& w : windows())
        if (w.get() != &window && !w->isHidden() && (!best || w->windowLevel() >= best->windowLevel())) best = w;
    keyWindow_ = best;
}

std::shared_ptr<Window> Application::windowForTouchAt(Point p) const {
    auto all = windows();
    // The stable sort keeps registration order within a level, and the walk runs backwards.
    // Windows registered with levels 0, 0 and 1 are thus tried as third, second, first.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto& w = *it;
        if (w->isHidden() || !w->isUserInteractionEnabled()) continue;
        Point local = w->convertPointFromView(p, nullptr);
        // A window whose hit test finds nothing lets the touch through to the next one below.
        if (w->hitTestWithEvent(local, nullptr)) return w;
    }
    return nullptr;
}

// Forgets the windows without hiding or destroying them, as the list holds no ownership.
void Application::removeAllWindows() {
    windows_.clear();
    keyWindow_.reset();
}

// ---- lifecycle ----

void Application::forEachScreen(const std::function<void(ViewController&)>& fn) const {
    // Goes depth first: a controller, then its children, then whatever it presents. The lambda is
    // kept in a std::function so that it can call itself by name.
    std::function<void(ViewController&)> walk = [&](ViewController& vc) {
        fn(vc);
        for (auto& c : vc.childViewControllers()) walk(*c);
        if (auto p = vc.presentedViewController()) walk(*p);
    };
    for (auto& w : windows())
        if (auto root = w->rootViewController()) walk(*root);
}

bool Application::launchWithOptions() { return launchWithOptions(Value()); }

// Returns the delegate's answer, or true without a delegate, but becomes active either way. The
// state turns Active after the launch callbacks and before the did-become-active ones.
bool Application::launchWithOptions(const Value& options) {
    bool ok = true;
    if (delegate_) ok = delegate_->applicationDidFinishLaunchingWithOptions(*this, options);
    post(ApplicationDidFinishLaunchingNotification);
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    post(ApplicationDidBecomeActiveNotification);
    return ok;
}

// Repeated calls are ignored, so observers get one pair of notifications per move. The will-resign
// callbacks still see the old state.
void Application::enterBackground() {
    if (state_ == ApplicationState::Background) return;
    if (delegate_) delegate_->applicationWillResignActive(*this);
    post(ApplicationWillResignActiveNotification);
    state_ = ApplicationState::Background;
    // Stamped before the delegate is told, so that a call to backgroundTimeRemaining from its
    // callback counts from this entry and not an earlier one.
    backgroundSince_ = RunLoop::main().now();
    if (delegate_) delegate_->applicationDidEnterBackground(*this);
    post(ApplicationDidEnterBackgroundNotification);
}

// Has an effect only from Background, and the state stays Background until the will-enter
// callbacks have run.
void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    if (delegate_) delegate_->applicationWillEnterForeground(*this);
    post(ApplicationWillEnterForegroundNotification);
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    post(ApplicationDidBecomeActiveNotification);
}

// Announces the end but changes no state and does not stop the process.
void Application::terminate() {
    if (delegate_) delegate_->applicationWillTerminate(*this);
    post(ApplicationWillTerminateNotification);
}

void Application::receiveMemoryWarning() {
    Image::clearNamedCache();
    if (delegate_) delegate_->applicationDidReceiveMemoryWarning(*this);
    post(ApplicationDidReceiveMemoryWarningNotification);
    // The controllers are gathered first and held by shared pointers, so a handler that dismisses
    // or removes screens neither upsets the walk nor destroys one still waiting its turn.
    std::vector<std::shared_ptr<ViewController>> screens;
    forEachScreen([&](ViewController& vc) { screens.push_back(vc.sharedAs<ViewController>()); });
    for (auto& vc : screens) vc->didReceiveMemoryWarning();
}

void Application::receiveRemoteNotification(const Value& userInfo) {
    if (delegate_) delegate_->applicationDidReceiveRemoteNotification(*this, userInfo);
}

// Plays the user opening a notification, whether the application was in the background or in
// front.
void Application::openRemoteNotification(const Value& userInfo) {
    if (state_ == ApplicationState::Background) {
        if (delegate_) delegate_->applicationWillEnterForeground(*this);
        post(ApplicationWillEnterForegroundNotification);
    } else if (state_ == ApplicationState::Active) {
        if (delegate_) delegate_->applicationWillResignActive(*this);
        post(ApplicationWillResignActiveNotification);
    }
    // Inactive during delivery is how a delegate tells an opened notification from one that
    // arrives while the application is Active; receiveRemoteNotification on its own leaves the
    // state as it is.
    state_ = ApplicationState::Inactive;
    receiveRemoteNotification(userInfo);
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    post(ApplicationDidBecomeActiveNotification);
}

// Wraps the payload under the remote-notification key, in the form launchWithOptions passes on to
// the delegate.
Value Application::launchOptionsForRemoteNotification(const Value& userInfo) {
    Value options = Value::object();
    options[ApplicationLaunchOptionsRemoteNotificationKey] = userInfo;
    return options;
}

void Application::userDidTakeScreenshot() { post(ApplicationUserDidTakeScreenshotNotification); }

void Application::setStatusBarOrientation(InterfaceOrientation o) {
    // Setting the same orientation again posts nothing; on a real change observers already read
    // the new value.
    if (o == statusBarOrientation_) return;
    statusBarOrientation_ = o;
    post(ApplicationDidChangeStatusBarOrientationNotification);
}

// A hidden bar has an empty frame, so layout that subtracts its height loses nothing.
Rect Application::statusBarFrame() const {
    if (statusBarHidden_) return {};
    return {0, 0, Screen::mainScreen().bounds().width(), 20};
}

// ---- open URL ----

bool Application::canOpenURL(const std::string& url) const {
    // The listed system schemes count as openable even when no handler is registered; others need
    // an entry in handlers_.
    std::string scheme = schemeOf(url);
    if (scheme.empty()) return false;
    static const char* builtIn[] = {"tel", "telprompt", "sms", "mailto", "http", "https", "itms-apps", "itms-services",
                                    "app-settings"};
    for (const char* b : builtIn)
        if (scheme == b) return true;
    return handlers_.count(scheme) > 0;
}

bool Application::openURL(const std::string& url) {
    if (!canOpenURL(url)) {
        Log::system().info("openURL refused: no handler for scheme \"{}\"", schemeOf(url));
        return false;
    }
    // Recorded before the handler runs, so the URL is listed even if the handler then returns
    // false.
    opened_.push_back(url);
    auto it = handlers_.find(schemeOf(url));
    // A registered handler decides the result, also for a built-in scheme. A built-in scheme
    // without one reports success.
    if (it != handlers_.end() && it->second) return it->second(url);
    return true;
}

// An empty handler removes the entry. The scheme is lowered so that lookups through schemeOf find
// it.
void Application::setURLHandlerForScheme(const std::string& scheme, std::function<bool(const std::string&)> handler) {
    std::string s = scheme;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (handler) handlers_[s] = std::move(handler);
    else handlers_.erase(s);
}

bool Application::openURLFromApplication(const std::string& url, const std::string& source) {
    return delegate_ && delegate_->applicationOpenURLSourceApplicationAnnotation(*this, url, source, nullptr);
}

// ---- background tasks ----

Application::BackgroundTaskIdentifier Application::beginBackgroundTaskWithExpirationHandler(
    std::function<void()> expiration) {
    BackgroundTaskIdentifier id = nextTask_++;
    // The system's allowance runs on the loop clock; the handler ends the task.
    auto call = RunLoop::main().schedule(std::chrono::seconds(static_cast<long>(BackgroundTaskSeconds)), [this, id] {
        auto it = tasks_.find(id);
        if (it == tasks_.end()) return;
        // The handler is copied out and the entry erased before it runs. Handlers customarily call
        // endBackgroundTask, which then finds no entry and returns, where otherwise it would
        // destroy the function being executed.
        auto handler = it->second.first;
        tasks_.erase(it);
        if (handler) handler();
    }, true);
    // The timer finds its task through this entry, so it must be in place before the loop next
    // runs.
    tasks_[id] = {std::move(expiration), call};
    return id;
}

// Ending a task cancels its timer, so the expiration handler is not called. An unknown, ended or
// expired id is ignored.
void Application::endBackgroundTask(BackgroundTaskIdentifier id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    RunLoop::main().cancel(it->second.second);
    tasks_.erase(it);
}

// Outside the background there is no limit, reported as the largest double. After 50 seconds in
// the background 130 remain, and past 180 the result stays at 0.
double Application::backgroundTimeRemaining() const {
    if (state_ != ApplicationState::Background) return std::numeric_limits<double>::max();
    double used = std::chrono::duration<double>(RunLoop::main().now() - backgroundSince_).count();
    return std::max(0.0, BackgroundTaskSeconds - used);
}

// ---- notifications ----

void Application::registerForRemoteNotifications() {
    registeredForRemote_ = true;
    // The token is the push service's; here it is fixed per installation.
    std::string hex = Settings::shared().string("device.identifier_for_vendor");
    // The token consists of the string's characters as bytes; hex pairs are not decoded.
    Bytes token(hex.begin(), hex.end());
    // The answer is posted to the loop, so it arrives after this call has returned. It goes to the
    // delegate set at this moment, and the weak pointer drops it if that delegate is gone by then.
    std::weak_ptr<ApplicationDelegate> d = delegate_;
    RunLoop::main().post([this, d, token] {
        if (auto del = d.lock()) del->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
    });
}

void Application::scheduleLocalNotification(const LocalNotification& n) {
    std::uint64_t id = nextLocal_++;
    auto delay = n.fireDate - RunLoop::main().now();
    // A fire date already past becomes a zero delay, so the notification still goes through the
    // loop.
    if (delay < RunLoop::Duration::zero()) delay = RunLoop::Duration::zero();
    auto call = RunLoop::main().schedule(delay, [this, id] {
        auto it = local_.find(id);
        if (it == local_.end()) return;
        // Copied before the erase releases the entry's own notification. Erasing first also means
        // the delegate no longer finds it among the scheduled ones.
        LocalNotification fired = *it->second.notification;
        local_.erase(it);
        presentLocalNotificationNow(fired);
    }, true);
    // The entry keeps its own constant copy, so later changes to the caller's notification have no
    // effect.
    local_[id] = {std::make_shared<const LocalNotification>(n), call};
}

void Application::presentLocalNotificationNow(const LocalNotification& n) {
    // A badge number of 0 means no change: 3 sets the badge to 3, while 0 leaves it as it was.
    if (n.applicationIconBadgeNumber) badge_ = n.applicationIconBadgeNumber;
    if (delegate_) delegate_->applicationDidReceiveLocalNotification(*this, n);
}

// Lists copies of what has yet to fire, since entries leave local_ once fired or cancelled.
std::vector<LocalNotification> Application::scheduledLocalNotifications() const {
    std::vector<LocalNotification> out;
    for (auto& [_, s] : local_) out.push_back(*s.notification);
    return out;
}

void Application::cancelAllLocalNotifications() {
    // Timers are cancelled before the table is cleared, because the entries hold the handles
    // needed to do it.
    for (auto& [_, s] : local_) RunLoop::main().cancel(s.call);
    local_.clear();
}

}  // namespace platform
