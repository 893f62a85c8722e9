#pragma once
// The application delegate: the launch sequence (session store, window,
// services of the process, the start page, the start-up messages, the web
// user agent, reachability), the daily "app open" message and its reply, the
// lifecycle, push and open-URL handling, and the hand-over from the start
// page to the login screen or the tab shell.
#include <filesystem>
#include <memory>
#include <string>

#include "framework/DavedActionResponder.h"
#include "framework/DavedBaseAppDelegate.h"
#include "app/transport/PostCallBackDelegate.h"
#include "features/home/welcomeDelegate.h"
#include "platform/foundation/ValueForward.h"
#include "platform/ui/Application.h"

class CVRegisterDeviceEngine;
class WelcomeView;
class MyNavigationController;
namespace platform {
class Reachability;
class ViewController;
}  // namespace platform

inline constexpr const char* kOpenAppMsgType = "1.8.1";
inline constexpr const char* kHardwareInfoMsgType = "1.13.1";
inline constexpr const char* kDidEnterBackgroundNotification = "didEnterBackground";
inline constexpr const char* kWillEnterForegroundNotification = "willEnterForeground";

class AppDelegate : public DavedBaseAppDelegate,
                    public welcomeDelegate,
                    public PostCallBackDelegate,
                    public DavedActionResponder {
public:
    // Lives for the process: its reachability observer holds it weakly and is
    // never removed.
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunchingWithOptions(platform::Application& app, const platform::Value& options) override;
    void applicationWillResignActive(platform::Application&) override;
    void applicationDidEnterBackground(platform::Application&) override;
    void applicationWillEnterForeground(platform::Application&) override;
    void applicationDidBecomeActive(platform::Application&) override;
    void applicationWillTerminate(platform::Application&) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(platform::Application&,
                                                                     const platform::Bytes& token) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(platform::Application&,
                                                                     const platform::Error& error) override;
    void applicationDidReceiveRemoteNotification(platform::Application& app, const platform::Value& userInfo) override;
    void applicationDidReceiveLocalNotification(platform::Application& app,
                                                const platform::LocalNotification& notification) override;
    bool applicationOpenURLSourceApplicationAnnotation(platform::Application&, const std::string& url,
                                                       const std::string& source, const platform::Value&) override;
    bool applicationHandleOpenURL(platform::Application&, const std::string& url);

    // Forwarded to the action service.
    void handleActionRefreshUI(const std::shared_ptr<DavedActionRequest>& request,
                               const std::shared_ptr<DavedActionResult>& target) override;
    void cancelAction(int actionId) override;

    // The daily "app open" message, unless today's was sent.
    void everydayOpenapp();
    void waterUser();
    void uploadHardwareInfo();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

    void setUserAgent();
    void startHostReach();
    void reachabilityChanged();
    void clearSomeDateInMonthFirst();
    void addNotBackUpiCloud();
    void fileList(const std::filesystem::path& folder);
    bool addSkipBackupAttributeToItemAtURL(const std::filesystem::path& item);
    void setUpSharing();
    void installUncaughtExceptionHandler();

    void actionForUserNotLoinYet() override;
    void actionForUserAlreadyLogin() override;
    void gotoWebOrController() override;
    void gotoLoginViewController();
    void goToMainViewController();
    // The contacts-sync set-up, once per launch.
    void configures();

    // Opens the screen or page a push names (signed in only).
    void handleRemoteNotification(const platform::Value* userInfo);
    std::shared_ptr<platform::ViewController> currentViewController() const;
    unsigned applicationSupportedInterfaceOrientationsForWindow() const;

    const platform::Value& launchOptionsTemp() const { return *launchOptionsTemp_; }
    const std::shared_ptr<WelcomeView>& welcomeView() const { return welcomeView_; }
    const std::shared_ptr<MyNavigationController>& navController() const { return navController_; }
    int configuresRun() const { return configuresRun_; }
    const std::shared_ptr<CVRegisterDeviceEngine>& registerEngine() const { return registerEngine_; }

    // What the lower layers call upwards: the login screen, the badge reset,
    // the vehicle state, the game's view and contacts.
    static void installHooks();

private:
    std::unique_ptr<platform::Value> launchOptionsTemp_;  // behind a pointer: the program that makes the delegate reads no value
    std::shared_ptr<WelcomeView> welcomeView_;
    std::shared_ptr<MyNavigationController> navController_;
    std::shared_ptr<platform::Reachability> hostReach_;
    std::shared_ptr<CVRegisterDeviceEngine> registerEngine_;
    int configuresRun_ = 0;
};
