// The application, the device and screen, the class registry and the simulated phone.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/tests/UiTestSupport.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using platform::testing::UiTest;

namespace {
class Lifecycle : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override {
        events.push_back("launch");
        return true;
    }
    void applicationDidBecomeActive(Application&) override { events.push_back("active"); }
    void applicationWillResignActive(Application&) override { events.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { events.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { events.push_back("foreground"); }
    void applicationDidReceiveRemoteNotification(Application& app, const Value& v) override {
        pushes.push_back(v);
        events.push_back(app.applicationState() == ApplicationState::Active ? "push while active" : "push while inactive");
    }
    void applicationDidReceiveLocalNotification(Application&, const LocalNotification& n) override {
        local.push_back(n.alertBody);
    }
    std::vector<std::string> events, local;
    std::vector<Value> pushes;
};

// A two-tab shell whose first tab pushes a screen with a text field.
class ShellDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override {
        auto w = std::make_shared<Window>();
        auto home = std::make_shared<ViewController>();
        home->setTitle("首页");
        auto open = std::make_shared<Button>(Rect{20, 100, 120, 44});
        open->setTitleForState("打开");
        std::weak_ptr<ViewController> weakHome = home;
        open->addTargetActionForControlEvents([weakHome](Control&) {
            auto h = weakHome.lock();
            auto next = std::make_shared<ViewController>();
            next->setTitle("表单");
            auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
            field->setAccessibilityLabel("姓名");
            next->view()->addSubview(field);
            h->navigationController()->pushViewControllerAnimated(next, true);
        }, ControlEventTouchUpInside);
        home->view()->addSubview(open);
        auto me = std::make_shared<ViewController>();
        me->setTitle("我的");
        auto tabs = std::make_shared<TabBarController>();
        tabs->setViewControllers({std::make_shared<NavigationController>(home), me});
        w->setRootViewController(tabs);
        w->makeKeyAndVisible();
        setWindow(w);
        return true;
    }
};
}  // namespace

class App : public UiTest {};

TEST_F(App, LifecycleEventsGoToTheDelegateAndAsNotifications) {
    auto& app = Application::sharedApplication();
    auto d = std::make_shared<Lifecycle>();
    app.setDelegate(d);
    int backgroundNotes = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(ApplicationDidEnterBackgroundNotification,
                                                                 [&](const Notification&) { ++backgroundNotes; });
    app.launchWithOptions();
    app.enterBackground();
    app.enterBackground();  // already there: nothing more
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
    app.enterForeground();
    EXPECT_EQ(d->events, (std::vector<std::string>{"launch", "active", "resign", "background", "foreground", "active"}));
    EXPECT_EQ(backgroundNotes, 1);
    app.receiveRemoteNotification(Value{{"aps", {{"alert", "新消息"}}}});
    ASSERT_EQ(d->pushes.size(), 1u);

    LocalNotification n;
    n.alertBody = "提醒";
    n.fireDate = RunLoop::main().now() + std::chrono::seconds(60);
    app.scheduleLocalNotification(n);
    EXPECT_EQ(app.scheduledLocalNotifications().size(), 1u);
    RunLoop::main().advanceClock(std::chrono::seconds(61));
    EXPECT_EQ(d->local, (std::vector<std::string>{"提醒"}));
    EXPECT_TRUE(app.scheduledLocalNotifications().empty());
    NotificationCenter::defaultCenter().removeObserver(token);
    app.setDelegate(nullptr);
}

TEST_F(App, ATappedPushArrivesWhileInactiveAndALaunchByOneNamesIt) {
    auto& app = Application::sharedApplication();
    auto d = std::make_shared<Lifecycle>();
    app.setDelegate(d);
    Driver driver;
    app.launchWithOptions();
    driver.goToBackground();
    d->events.clear();
    Value push{{"class", "MessageCenterViewController"}};
    driver.tapPush(push);
    EXPECT_EQ(d->events, (std::vector<std::string>{"foreground", "push while inactive", "active"}));
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    // In front, the notification centre takes the active state for the tap.
    d->events.clear();
    driver.tapPush(push);
    EXPECT_EQ(d->events, (std::vector<std::string>{"resign", "push while inactive", "active"}));
    // Arriving in front without a tap, it comes while active.
    d->events.clear();
    driver.deliverPush(push);
    EXPECT_EQ(d->events, (std::vector<std::string>{"push while active"}));
    ASSERT_EQ(d->pushes.size(), 3u);
    EXPECT_EQ(d->pushes.front(), push);

    Value options = Application::launchOptionsForRemoteNotification(push);
    EXPECT_EQ(options[ApplicationLaunchOptionsRemoteNotificationKey], push);
    app.setDelegate(nullptr);
}

TEST_F(App, OpenURLRecordsWhatItHandsOnAndRefusesUnknownSchemes) {
    auto& app = Application::sharedApplication();
    app.clearOpenedURLs();
    EXPECT_TRUE(app.openURL("tel:10086"));
    EXPECT_FALSE(app.canOpenURL("weixin://pay"));
    EXPECT_FALSE(app.openURL("weixin://pay"));
    EXPECT_FALSE(app.openURL("no scheme"));
    std::string handled;
    app.setURLHandlerForScheme("weixin", [&](const std::string& u) {
        handled = u;
        return true;
    });
    EXPECT_TRUE(app.openURL("WEIXIN://pay?x=1"));
    EXPECT_EQ(handled, "WEIXIN://pay?x=1");
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"tel:10086", "WEIXIN://pay?x=1"}));
    app.setURLHandlerForScheme("weixin", nullptr);
}

TEST_F(App, BackgroundTasksExpireOnTheLoopClock) {
    auto& app = Application::sharedApplication();
    bool expired = false;
    auto id = app.beginBackgroundTaskWithExpirationHandler([&] { expired = true; });
    auto other = app.beginBackgroundTaskWithExpirationHandler([] {});
    EXPECT_NE(id, Application::BackgroundTaskInvalid);
    app.endBackgroundTask(other);
    EXPECT_EQ(app.backgroundTaskCount(), 1u);
    RunLoop::main().advanceClock(std::chrono::seconds(181));
    EXPECT_TRUE(expired);
    EXPECT_EQ(app.backgroundTaskCount(), 0u);
}

TEST_F(App, DeviceAndScreenFollowTheSettings) {
    auto& settings = Settings::shared();
    settings.set("device.system_version", "7.1");
    EXPECT_EQ(Device::currentDevice().systemVersion(), "7.1");
    EXPECT_DOUBLE_EQ(Device::currentDevice().systemVersionNumber(), 7.1);
    EXPECT_FALSE(Device::currentDevice().machineName().empty());
    settings.set("device.machine", "Phone9,1");
    EXPECT_EQ(Device::currentDevice().machineName(), "Phone9,1");
    EXPECT_EQ(Screen::mainScreen().bounds(), Rect(0, 0, 320, 568));
    EXPECT_EQ(Screen::mainScreen().nativeBounds(), Rect(0, 0, 640, 1136));
    settings.set("ui.screen_width", 375);
    settings.set("ui.screen_height", 667);
    Screen::mainScreen().reload();
    EXPECT_EQ(Screen::mainScreen().bounds().width(), 375);
    settings.clearOverrides();
    Screen::mainScreen().reload();
    int turns = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(DeviceOrientationDidChangeNotification,
                                                                 [&](const Notification&) { ++turns; });
    Device::currentDevice().setOrientation(DeviceOrientation::LandscapeLeft);
    Device::currentDevice().setOrientation(DeviceOrientation::LandscapeLeft);
    Device::currentDevice().setOrientation(DeviceOrientation::Portrait);
    EXPECT_EQ(turns, 2);
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(App, RegistryMakesClassesByName) {
    auto& r = ClassRegistry::shared();
    auto label = r.makeView("Label");
    ASSERT_TRUE(label);
    EXPECT_STREQ(label->className(), "Label");
    EXPECT_FALSE(r.makeView("NoSuchView"));
    static RegisterView<Button> registerMine("MyButton");
    EXPECT_TRUE(r.hasView("MyButton"));
    EXPECT_TRUE(std::dynamic_pointer_cast<NavigationController>(r.makeViewController("NavigationController")));
}

TEST_F(App, SimulatedPhoneRunsCommandsAndPrintsTheOutline) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    auto shot = platform::testing::testHome() / "shot.png";
    std::istringstream script("# a comment\n\ntap 打开\ntap 姓名\ntype 张三\nscreen\nback\ntab 2\ntab 9\nfly away\n"
                              "wait 0.5\nshot " + shot.string() + "\nquit\ntap 打开\n");
    std::ostringstream out;
    int failures = host.run(script, out);
    std::string text = out.str();
    EXPECT_EQ(failures, 2);  // "tab 9" and "fly away"
    EXPECT_NE(text.find("TextField (20,100,200,40) \"张三\""), std::string::npos) << text;
    EXPECT_NE(text.find("error: there is no tab 9"), std::string::npos);
    EXPECT_NE(text.find("error: unknown command \"fly\""), std::string::npos);
    EXPECT_NE(text.find("wrote " + shot.string()), std::string::npos);
    EXPECT_EQ(text.find("$ tap 打开\n", text.find("$ quit")), std::string::npos);  // nothing after quit
    auto png = Image::imageWithContentsOfFile(shot);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixelWidth(), 640);
    EXPECT_TRUE(host.driver().findByText("我的"));
    Application::sharedApplication().setDelegate(nullptr);
}
