#pragma once
// The application: its windows and key window, the status bar, open-URL with
// a record of what was opened, background tasks, and the lifecycle events as
// delegate calls and notifications (launch, active, background, memory
// warnings, push and local notifications, screenshots).
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"
#include "platform/ui/Device.h"
#include "platform/ui/Responder.h"

namespace platform {

// The address that opens this application's page of the phone's settings.
inline constexpr const char* UIApplicationOpenSettingsURLString = "app-settings:";

class Application;
class Window;

inline constexpr const char* ApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* ApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* ApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* ApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* ApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* ApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline constexpr const char* ApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";
inline constexpr const char* ApplicationUserDidTakeScreenshotNotification = "UIApplicationUserDidTakeScreenshotNotification";
inline constexpr const char* ApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";

// The launch options' key of the push whose tap started the application.
inline constexpr const char* ApplicationLaunchOptionsRemoteNotificationKey =
    "UIApplicationLaunchOptionsRemoteNotificationKey";

enum class ApplicationState { Active, Inactive, Background };
enum class StatusBarStyle { Default, LightContent };

// A local notification's fields: platform/ui/LocalNotification.h.
struct LocalNotification;

// How the application's notifications may show, and the actions a
// notification of each category offers (in the default context, where there
// is room for all, and in the minimal one).
enum UserNotificationType : unsigned {
    UserNotificationTypeNone = 0,
    UserNotificationTypeBadge = 1 << 0,
    UserNotificationTypeSound = 1 << 1,
    UserNotificationTypeAlert = 1 << 2,
};
enum class UserNotificationActivationMode { Foreground, Background };
enum class UserNotificationActionContext { Default, Minimal };

struct UserNotificationAction {
    std::string identifier;
    std::string title;
    UserNotificationActivationMode activationMode = UserNotificationActivationMode::Background;
    bool destructive = false;
    bool authenticationRequired = false;
    bool operator==(const UserNotificationAction&) const = default;
};

struct UserNotificationCategory {
    std::string identifier;
    std::map<UserNotificationActionContext, std::vector<UserNotificationAction>> actions;
    void setActionsForContext(std::vector<UserNotificationAction> list, UserNotificationActionContext context) {
        actions[context] = std::move(list);
    }
    std::vector<UserNotificationAction> actionsForContext(UserNotificationActionContext context) const {
        auto it = actions.find(context);
        return it == actions.end() ? std::vector<UserNotificationAction>{} : it->second;
    }
};

struct UserNotificationSettings {
    unsigned types = UserNotificationTypeNone;
    std::vector<UserNotificationCategory> categories;
    const UserNotificationCategory* category(const std::string& identifier) const {
        for (const auto& c : categories)
            if (c.identifier == identifier) return &c;
        return nullptr;
    }
};

class ApplicationDelegate : public Responder {
public:
    virtual bool applicationDidFinishLaunchingWithOptions(Application&, const Value& /*options*/) { return true; }
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    virtual void applicationDidReceiveMemoryWarning(Application&) {}
    virtual void applicationDidReceiveRemoteNotification(Application&, const Value& /*userInfo*/) {}
    virtual void applicationDidReceiveLocalNotification(Application&, const LocalNotification&) {}
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const Bytes&) {}
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const Error&) {}
    // Opened from another application; false refuses the address.
    virtual bool applicationOpenURLSourceApplicationAnnotation(Application&, const std::string& /*url*/,
                                                               const std::string& /*source*/, const Value&) {
        return false;
    }
    // The delegate's main window (its "window" property).
    virtual std::shared_ptr<Window> window() const { return window_; }
    virtual void setWindow(std::shared_ptr<Window> w) { window_ = std::move(w); }

private:
    std::shared_ptr<Window> window_;
};

class Application : public Responder {
public:
    static Application& sharedApplication();
    static std::shared_ptr<Application> shared();

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<Responder> nextResponder() const override { return delegate_; }

    // ---- windows ----
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void registerWindow(const std::shared_ptr<Window>& window);
    void setKeyWindow(const std::shared_ptr<Window>& window);
    void windowDidHide(const Window& window);
    // The visible window on top that takes a touch at `p`.
    std::shared_ptr<Window> windowForTouchAt(Point p) const;
    // Forgets every window (a fresh boot in tests).
    void removeAllWindows();

    // ---- lifecycle ----
    ApplicationState applicationState() const { return state_; }
    // Launches with the delegate: finish-launching, then becomes active.
    bool launchWithOptions(const Value& options);
    bool launchWithOptions();  // without options (null)
    void enterBackground();
    void enterForeground();
    void terminate();
    void receiveMemoryWarning();
    // A push arriving as the application stands (in front it is active).
    void receiveRemoteNotification(const Value& userInfo);
    // A person taps a push in the notification centre: the application comes
    // to the front (or resigns active for the centre when it was there), gets
    // the push while inactive, then becomes active.
    void openRemoteNotification(const Value& userInfo);
    // The options of a launch by a tap on a push.
    static Value launchOptionsForRemoteNotification(const Value& userInfo);
    void userDidTakeScreenshot();

    // ---- status bar ----
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle s) { statusBarStyle_ = s; }
    void setStatusBarStyleAnimated(StatusBarStyle s, bool) { statusBarStyle_ = s; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool h) { statusBarHidden_ = h; }
    void setStatusBarHiddenWithAnimation(bool h, bool) { statusBarHidden_ = h; }
    InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    void setStatusBarOrientation(InterfaceOrientation o);
    Rect statusBarFrame() const;
    bool isNetworkActivityIndicatorVisible() const { return networkIndicator_; }
    void setNetworkActivityIndicatorVisible(bool v) { networkIndicator_ = v; }
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool v) { idleTimerDisabled_ = v; }
    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long n) { badge_ = n; }

    // ---- open URL ----
    // Addresses this application can hand on ("tel:", "sms:", "http:"... and
    // what handlers are registered for). Every opened address is recorded.
    bool canOpenURL(const std::string& url) const;
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }
    void clearOpenedURLs() { opened_.clear(); }
    // A handler for a scheme ("weixin", "tel"); it answers whether it took the address.
    void setURLHandlerForScheme(const std::string& scheme, std::function<bool(const std::string&)> handler);
    // Delivers an address opened by another application to the delegate.
    bool openURLFromApplication(const std::string& url, const std::string& source = {});

    // ---- background tasks ----
    using BackgroundTaskIdentifier = unsigned long;
    static constexpr BackgroundTaskIdentifier BackgroundTaskInvalid = 0;
    BackgroundTaskIdentifier beginBackgroundTaskWithExpirationHandler(std::function<void()> expiration);
    void endBackgroundTask(BackgroundTaskIdentifier id);
    std::size_t backgroundTaskCount() const { return tasks_.size(); }
    double backgroundTimeRemaining() const;

    // ---- notifications ----
    // The settings the application asked for (the simulated user grants them all).
    void registerUserNotificationSettings(UserNotificationSettings settings) { notificationSettings_ = std::move(settings); }
    const UserNotificationSettings& currentUserNotificationSettings() const { return notificationSettings_; }
    void registerForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
    void unregisterForRemoteNotifications() { registeredForRemote_ = false; }
    void scheduleLocalNotification(const LocalNotification& n);
    void presentLocalNotificationNow(const LocalNotification& n);
    std::vector<LocalNotification> scheduledLocalNotifications() const;
    void cancelAllLocalNotifications();

private:
    Application() = default;
    void post(const char* name);
    void forEachScreen(const std::function<void(class ViewController&)>& fn) const;

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::vector<std::weak_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    ApplicationState state_ = ApplicationState::Inactive;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
    bool networkIndicator_ = false;
    bool idleTimerDisabled_ = false;
    long badge_ = 0;
    std::vector<std::string> opened_;
    std::map<std::string, std::function<bool(const std::string&)>> handlers_;
    std::map<BackgroundTaskIdentifier, std::pair<std::function<void()>, RunLoop::CallId>> tasks_;
    BackgroundTaskIdentifier nextTask_ = 1;
    RunLoop::TimePoint backgroundSince_{};
    bool registeredForRemote_ = false;
    UserNotificationSettings notificationSettings_;
    struct Scheduled {
        std::shared_ptr<const LocalNotification> notification;
        RunLoop::CallId call;
    };
    std::map<std::uint64_t, Scheduled> local_;
    std::uint64_t nextLocal_ = 1;
};

}  // namespace platform
