// The application, the device and screen, the class registry and the simulated phone.
#include <fstream>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Notices.h"
#include "platform/ui/PhoneHost.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/RequestWatch.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/LocalNotification.h"

using namespace platform;
using platform::testing::UiTest;

namespace {
// Writes each application event into one list in the order heard, so a test can compare a whole
// sequence at once. A remote push is logged with the state the application is in when it arrives,
// which tells a tapped push from one that just came in. Local notifications go to a list of their
// own and leave `events` alone.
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
    // What the pushed screen shows.
    virtual void fill(ViewController& next) {
        next.setTitle("表单");
        auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
        field->setAccessibilityLabel("姓名");
        field->setPlaceholder("请输入姓名");
        next.view()->addSubview(field);
    }
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override {
        auto w = std::make_shared<Window>();
        auto home = std::make_shared<ViewController>();
        home->setTitle("首页");
        auto open = std::make_shared<Button>(Rect{20, 100, 120, 44});
        open->setTitleForState("打开");
        std::weak_ptr<ViewController> weakHome = home;
        // The closure belongs to a button inside the home screen's own view, so it holds that
        // screen weakly; a strong pointer would close a ring that is never freed. It also holds
        // `this`, so the delegate has to live as long as the button can be tapped.
        open->addTargetActionForControlEvents([this, weakHome](Control&) {
            auto h = weakHome.lock();
            auto next = std::make_shared<ViewController>();
            // Virtual, and run at each tap: a derived delegate changes the pushed page alone, and
            // the page can depend on how things stand at the moment of the tap. Title and views
            // are in place before the push begins.
            fill(*next);
            h->navigationController()->pushViewControllerAnimated(next, true);
        }, ControlEventTouchUpInside);
        home->view()->addSubview(open);
        auto me = std::make_shared<ViewController>();
        me->setTitle("我的");
        auto tabs = std::make_shared<TabBarController>();
        // Only the first tab stands in a navigation controller. Its screen can push others and go
        // back, while the second is a bare screen that only a tab change leads to or from.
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
    // The application is shared by the whole process, so the delegate and the observer set here
    // are both taken off at the end. The observer counts into a local variable and must not be
    // called after the test has returned.
    app.setDelegate(d);
    int backgroundNotes = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(ApplicationDidEnterBackgroundNotification,
                                                                 [&](const Notification&) { ++backgroundNotes; });
    app.launchWithOptions();
    app.enterBackground();
    app.enterBackground();  // already there: nothing more
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
    app.enterForeground();
    // Leaving is told in two steps, resign and then background, and coming back in two, foreground
    // and then active. The second call to go to the background adds no event and no notification,
    // hence six events and a count of 1.
    EXPECT_EQ(d->events, (std::vector<std::string>{"launch", "active", "resign", "background", "foreground", "active"}));
    EXPECT_EQ(backgroundNotes, 1);
    app.receiveRemoteNotification(Value{{"aps", {{"alert", "新消息"}}}});
    ASSERT_EQ(d->pushes.size(), 1u);

    LocalNotification n;
    n.alertBody = "提醒";
    // Due 60 s from now on the loop clock, so moving that clock by 61 s passes it. The move alone
    // delivers it, with no separate turn of the loop, and once delivered it leaves the scheduled
    // list.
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
    // The launch and the trip to the background logged events of their own. They are cleared so
    // that the comparison after the tap covers the tap alone.
    d->events.clear();
    Value push{{"class", "MessageCenterViewController"}};
    driver.tapPush(push);
    // The push comes between foreground and active, so the delegate handles it in a state other
    // than Active. That order is what a screen opened by a tapped push depends on.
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
    // Two taps and one plain delivery make three. The first is compared whole, to show that its
    // content comes through unchanged.
    ASSERT_EQ(d->pushes.size(), 3u);
    EXPECT_EQ(d->pushes.front(), push);

    // The launch options carry the push under the remote notification key, so a delegate reads it
    // from there when a push started the application.
    Value options = Application::launchOptionsForRemoteNotification(push);
    EXPECT_EQ(options[ApplicationLaunchOptionsRemoteNotificationKey], push);
    app.setDelegate(nullptr);
}

TEST_F(App, OpenURLRecordsWhatItHandsOnAndRefusesUnknownSchemes) {
    auto& app = Application::sharedApplication();
    app.clearOpenedURLs();
    // A tel address opens without a handler being set here, while weixin is refused until it has
    // one. A text without a scheme is refused as well.
    EXPECT_TRUE(app.openURL("tel:10086"));
    EXPECT_FALSE(app.canOpenURL("weixin://pay"));
    EXPECT_FALSE(app.openURL("weixin://pay"));
    EXPECT_FALSE(app.openURL("no scheme"));
    std::string handled;
    app.setURLHandlerForScheme("weixin", [&](const std::string& u) {
        handled = u;
        return true;
    });
    // The scheme is matched without regard to case, so the handler set for weixin gets this one,
    // and it gets the address as it was written. Only the two addresses that opened are on record;
    // the refused ones left no entry.
    EXPECT_TRUE(app.openURL("WEIXIN://pay?x=1"));
    EXPECT_EQ(handled, "WEIXIN://pay?x=1");
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"tel:10086", "WEIXIN://pay?x=1"}));
    // A null handler takes the scheme away again. The application is shared, and a repeated run of
    // this test expects weixin to be refused at first.
    app.setURLHandlerForScheme("weixin", nullptr);
}

TEST_F(App, NotificationSettingsKeepTheirCategoriesAndEachContextsActions) {
    auto& app = Application::sharedApplication();
    UserNotificationAction open{"OPEN", "Open", UserNotificationActivationMode::Foreground, false, true};
    UserNotificationAction drop{"DROP", "Drop", UserNotificationActivationMode::Background, true, false};
    UserNotificationCategory mail{"MAIL", {}};
    mail.setActionsForContext({open, drop}, UserNotificationActionContext::Default);
    app.registerUserNotificationSettings({UserNotificationTypeAlert | UserNotificationTypeSound, {mail}});
    const auto& settings = app.currentUserNotificationSettings();
    EXPECT_EQ(settings.types, UserNotificationTypeAlert | UserNotificationTypeSound);
    ASSERT_TRUE(settings.category("MAIL"));
    EXPECT_EQ(settings.category("MAIL")->actionsForContext(UserNotificationActionContext::Default),
              (std::vector<UserNotificationAction>{open, drop}));
    // Only the default context was given actions. Asking for the minimal one gives an empty list
    // and does not fall back on the default's.
    EXPECT_TRUE(settings.category("MAIL")->actionsForContext(UserNotificationActionContext::Minimal).empty());
    // Identifiers are compared exactly, case included: MAIL is found and mail is not.
    EXPECT_FALSE(settings.category("mail"));
    // Registering replaces the settings as a whole, so empty ones leave no type and no category of
    // the earlier registration behind.
    app.registerUserNotificationSettings({});
    EXPECT_EQ(app.currentUserNotificationSettings().types, UserNotificationTypeNone);
    EXPECT_TRUE(app.currentUserNotificationSettings().categories.empty());
}

TEST_F(App, BackgroundTasksExpireOnTheLoopClock) {
    auto& app = Application::sharedApplication();
    bool expired = false;
    auto id = app.beginBackgroundTaskWithExpirationHandler([&] { expired = true; });
    auto other = app.beginBackgroundTaskWithExpirationHandler([] {});
    EXPECT_NE(id, Application::BackgroundTaskInvalid);
    app.endBackgroundTask(other);
    // Two tasks were begun and one was ended, so the one with the handler under test is left.
    EXPECT_EQ(app.backgroundTaskCount(), 1u);
    // 181 s of loop clock is past the time a task is given. The handler runs, and the count falls
    // to 0 although nobody ended the task. The handler writes to a local variable, so the task has
    // to be over before the test returns.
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
    // Twice the size in points, 2 * 320 by 2 * 568: this screen has two pixels to a point.
    EXPECT_EQ(Screen::mainScreen().nativeBounds(), Rect(0, 0, 640, 1136));
    settings.set("ui.screen_width", 375);
    settings.set("ui.screen_height", 667);
    // The screen takes up a changed size when it is reloaded. The same call is needed again after
    // the overrides are cleared, or the tests that follow would be laid out on 375 points.
    Screen::mainScreen().reload();
    EXPECT_EQ(Screen::mainScreen().bounds().width(), 375);
    settings.clearOverrides();
    Screen::mainScreen().reload();
    int turns = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(DeviceOrientationDidChangeNotification,
                                                                 [&](const Notification&) { ++turns; });
    Device::currentDevice().setOrientation(DeviceOrientation::LandscapeLeft);
    // The same orientation again is no change and posts nothing, so three calls give two
    // notifications. The last one puts the shared device back upright.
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
    // Static, so that a repeated run in the same process does not construct the registration
    // again. The name need not be that of the class: Button goes by MyButton here.
    static RegisterView<Button> registerMine("MyButton");
    EXPECT_TRUE(r.hasView("MyButton"));
    EXPECT_TRUE(std::dynamic_pointer_cast<NavigationController>(r.makeViewController("NavigationController")));
}

namespace {
class KindScreen : public ViewController {};
class KindSubScreen : public KindScreen {};
class KindLabel : public Label {};
// A tab that hands the user back to the first tab as soon as it shows.
class FleetingScreen : public ViewController {
public:
    void viewDidAppear(bool animated) override {
        ViewController::viewDidAppear(animated);
        // Runs while the tab is still being shown, so tab 0 is selected again before the command
        // that chose this tab has ended. Outside a tab controller nothing happens.
        if (auto tabs = tabBarController()) tabs->setSelectedIndex(0);
    }
};
}  // namespace

TEST_F(App, RegistryTellsClassesAndSubclassesApart) {
    auto& r = ClassRegistry::shared();
    static RegisterViewController<KindScreen> screen("KindScreen");
    static RegisterViewController<KindSubScreen> subScreen("KindSubScreen");
    static RegisterView<KindLabel> label("KindLabel");
    // A factory gives the registry something to make but no class to compare with. A screen can be
    // created by this name, while questions about its kind are answered with false.
    r.registerViewController("UntypedScreen", [] { return std::make_shared<KindSubScreen>(); });

    KindSubScreen sub;
    KindScreen plain;
    EXPECT_TRUE(r.isKindOfClass(sub, "KindSubScreen"));
    EXPECT_TRUE(r.isKindOfClass(sub, "KindScreen"));
    EXPECT_TRUE(r.isKindOfClass(sub, "ViewController"));
    EXPECT_FALSE(r.isKindOfClass(plain, "KindSubScreen"));
    EXPECT_FALSE(r.isKindOfClass(plain, "NavigationController"));
    EXPECT_FALSE(r.isKindOfClass(plain, "NoSuchScreen"));
    EXPECT_FALSE(r.isKindOfClass(sub, "UntypedScreen"));  // no type known behind the name
    KindLabel kindLabel;
    EXPECT_TRUE(r.isKindOfClass(kindLabel, "Label"));
    EXPECT_FALSE(r.isKindOfClass(kindLabel, "Button"));

    struct Case {
        const char* name;
        const char* base;
        bool expected;
    };
    // A class counts as a subclass of itself, the relation runs one way only, and it reaches up to
    // bases such as ViewController and View. A name that nobody registered gives false on either
    // side rather than an error.
    for (const Case& c : {Case{"KindSubScreen", "KindScreen", true}, Case{"KindScreen", "KindScreen", true},
                          Case{"KindScreen", "KindSubScreen", false}, Case{"KindSubScreen", "ViewController", true},
                          Case{"NavigationController", "ViewController", true},
                          Case{"KindScreen", "NavigationController", false}, Case{"KindLabel", "View", true},
                          Case{"KindLabel", "ViewController", false}, Case{"Label", "KindLabel", false},
                          Case{"NoSuchScreen", "ViewController", false}, Case{"KindScreen", "NoSuchScreen", false},
                          Case{"UntypedScreen", "ViewController", false}})
        EXPECT_EQ(r.isSubclassOfClass(c.name, c.base), c.expected) << c.name << " of " << c.base;
    EXPECT_TRUE(std::dynamic_pointer_cast<KindSubScreen>(r.makeViewController("UntypedScreen")));

    // A screen is known by its own class's name, else by its nearest registered base's.
    class UnnamedScreen : public KindSubScreen {};
    UnnamedScreen unnamed;
    using Names = std::vector<std::string>;
    // One name comes back, not the chain of bases: this screen is a KindScreen too, but only the
    // nearest registered name is listed.
    EXPECT_EQ(r.registeredNamesOf(sub), Names{"KindSubScreen"});
    EXPECT_EQ(r.registeredNamesOf(plain), Names{"KindScreen"});
    EXPECT_EQ(r.registeredNamesOf(unnamed), Names{"KindSubScreen"});
    EXPECT_EQ(r.registeredNamesOf(NavigationController()), Names{"NavigationController"});
}

TEST_F(App, ASessionRecordsEachScreenClassAsItFirstShows) {
    static RegisterViewController<KindScreen> screen("KindScreen");
    static RegisterViewController<KindSubScreen> subScreen("KindSubScreen");
    static RegisterViewController<FleetingScreen> fleeting("FleetingScreen");
    struct Delegate : ApplicationDelegate {
        bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override {
            auto w = std::make_shared<Window>();
            auto tabs = std::make_shared<TabBarController>();
            auto second = std::make_shared<KindSubScreen>();
            second->setTitle("乙");
            tabs->setViewControllers({std::make_shared<NavigationController>(std::make_shared<KindScreen>()), second,
                                      std::make_shared<FleetingScreen>()});
            w->setRootViewController(tabs);
            w->makeKeyAndVisible();
            setWindow(w);
            return true;
        }
    };
    // The fixture has already put up a window, and the phone's delegate makes one of its own at
    // launch. The first has to go, so that the commands work on the delegate's window. The other
    // tests with a PhoneHost begin the same way.
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<Delegate>());
    auto file = platform::testing::testRunFolder("screens") / "screens.txt";  // a repeated run starts with none
    host.setScreensFile(file);
    // Tab 2 is chosen twice and tab 1 is returned to, and neither adds a line, since a class is
    // written down when it first shows. Containers come ahead of what they hold, so the tab and
    // navigation controllers stand before KindScreen.
    std::istringstream script("tab 2\ntab 1\ntab 2\ntab 3\n");
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 0);
    std::ifstream in(file);
    std::stringstream shown;
    shown << in.rdbuf();
    // The second tab's screen only once its tab is chosen, each name once,
    // and the third tab's though it was gone again when its command ended.
    EXPECT_EQ(shown.str(), "TabBarController\nNavigationController\nKindScreen\nKindSubScreen\nFleetingScreen\n");
    EXPECT_EQ(host.driver().screenTitle(), "");  // the first tab's screen, which has no title
    // The shared application would otherwise keep this test's delegate for the next test.
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, SimulatedPhoneRunsCommandsAndPrintsTheOutlineOnlyWhenAsked) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    auto shot = platform::testing::testHome() / "shot.png";
    auto nowhere = platform::testing::testHome() / "no-such-folder" / "shot.png";
    // The comment and the empty line are passed over, and a failed command does not end the run:
    // the steps after "tab 9" still count. Only "quit" ends it, so the last tap is never echoed.
    std::istringstream script("# a comment\n\ntap 打开\ntap 姓名\ntype 张三\nscreen\nback\ntab 2\ntab 9\nfly away\n"
                              "wait 0.5\nshot " + nowhere.string() + "\nshot " + shot.string() + "\necho 标记 1\nquit\ntap 打开\n");
    std::ostringstream out;
    int failures = host.run(script, out);
    std::string text = out.str();
    // A mark for a driving program (scripts/soak finds it in the log too).
    EXPECT_NE(text.find("$ echo 标记 1\n标记 1\n"), std::string::npos) << text;
    EXPECT_EQ(failures, 3);  // "tab 9", "fly away" and the missing folder
    EXPECT_NE(text.find("TextField (20,100,200,40) \"张三\""), std::string::npos) << text;
    // One outline: the one asked for.
    EXPECT_LT(text.find("$ screen"), text.find("Window ("));
    // Searched from the echo of "back" on. The screens changed after it too, but no outline may be
    // printed for them, because "screen" was asked for only once.
    EXPECT_EQ(text.find("Window (", text.find("$ back")), std::string::npos);
    EXPECT_NE(text.find("error: there is no tab 9"), std::string::npos);
    EXPECT_NE(text.find("error: unknown command \"fly\""), std::string::npos);
    EXPECT_NE(text.find("error: there is no folder " + nowhere.parent_path().string()), std::string::npos);
    // The failed picture must not have created the folder it lacked.
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
    EXPECT_NE(text.find("wrote " + shot.string()), std::string::npos);
    EXPECT_EQ(text.find("$ tap 打开\n", text.find("$ quit")), std::string::npos);  // nothing after quit
    auto png = Image::imageWithContentsOfFile(shot);
    ASSERT_TRUE(png);
    // The picture is in pixels: 320 points at two pixels each.
    EXPECT_EQ(png->pixelWidth(), 640);
    EXPECT_TRUE(host.driver().findByText("我的"));
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, ATapNamesTheNthOfAText_OrTheFirstOfItsAlternativesThatShows) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    // A bar separates alternatives and "#" with a number counts among the views that show a text.
    // The first tap finds no 月亮 and takes 打开; "#1" is that same button. Only one view shows 打开, so
    // "#2" fails, and so does the last tap, which makes two failures.
    std::istringstream script("tap 月亮|打开\ntitle 表单\nback\ntap 打开 #1\ntitle 表单\nback\n"
                              "tap 打开 #2\ntap 月亮|太阳\n");
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 2) << out.str();
    EXPECT_NE(out.str().find("error: 1 view shows \"打开\", not 2"), std::string::npos) << out.str();
    // Where none of the alternatives shows, the first is said missing.
    EXPECT_NE(out.str().find("error: nothing on the screen shows \"月亮\""), std::string::npos) << out.str();
    Application::sharedApplication().setDelegate(nullptr);
}

// Cards of a picture and its title: two colours, a third card with the
// first one's pixels, and a title without a picture.
class CardsDelegate : public ShellDelegate {
public:
    void fill(ViewController& next) override {
        next.setTitle("卡片");
        struct Card {
            const char* title;
            std::optional<Color> colour;
        };
        const Card cards[] = {{"红", Color(1, 0, 0, 1)}, {"蓝", Color(0, 0, 1, 1)}, {"又红", Color(1, 0, 0, 1)},
                              {"无图", std::nullopt}};
        double y = 70;
        for (const auto& c : cards) {
            auto card = std::make_shared<View>(Rect{10, y, 200, 60});
            if (c.colour) {
                // The picture goes out to PNG data and back, so 红 and 又红 hold equal pixels in two
                // separate images. Telling them to be the same therefore takes a look at the
                // pixels and not at the object.
                auto picture = std::make_shared<ImageView>(
                    Image::imageWithData(Image::imageWithColor(*c.colour, {40, 40})->pngData()));
                picture->setFrame({0, 0, 40, 40});
                card->addSubview(picture);
            }
            auto title = std::make_shared<Label>(Rect{50, 0, 100, 20});
            title->setText(c.title);
            card->addSubview(title);
            next.view()->addSubview(card);
            // 60 points of card and 10 of space: the cards stand at 70, 140, 210 and 280.
            y += 70;
        }
    }
};

TEST_F(App, PicturesTellsTheItemsPicturesApart) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<CardsDelegate>());
    // The short timeout keeps the commands that are bound to fail from waiting long. The first
    // comparison passes; the next fails because 又红 looks like 红, the third because 无图 has no
    // picture, and the last because one text alone has nothing to be compared with.
    std::istringstream script("tap 打开\ntitle 卡片\ntimeout 0.2\npictures 红|蓝\npictures 红|蓝|又红\n"
                              "pictures 蓝|无图\npictures 红\n");
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 3) << out.str();
    const std::string said = out.str();
    EXPECT_EQ(said.find("pictures 红|蓝\nerror"), std::string::npos) << said;
    const std::string red = host.driver().pictureBeside("红");
    // The driver describes a picture by a text of 8 characters, which comes out the same for equal
    // pixels.
    EXPECT_EQ(red.size(), 8u);
    EXPECT_EQ(host.driver().pictureBeside("又红"), red);
    EXPECT_NE(said.find("error: the pictures of 红|蓝|又红 are not each their own within"), std::string::npos) << said;
    EXPECT_NE(said.find("无图: no picture of its own"), std::string::npos) << said;
    EXPECT_NE(said.find("error: pictures needs two texts or more"), std::string::npos) << said;
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, AJourneyFindsFieldsByPlaceholderChecksWhatShowsAndStopsAtItsFirstFailure) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    auto folder = platform::testing::testHome() / "journey";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the script includes it. The include is looked up in the script folder set below.
    std::ofstream(folder / "back.inc") << "back\ntitle 首页\n";
    host.setScriptFolder(folder);
    host.setShotsFolder(folder / "shots");
    // With this set, the first failed step ends the run, so the count is 1 and the tap after the
    // wrong title is never made.
    host.setStopOnFailure(true);
    // The journey's own pictures are no screenshot of the user's: screens that answer one stay as they are.
    int screenshots = 0;
    // The address of the counter serves as the observer's owner, by which it is removed at the
    // end. The closure writes to that local variable, so the removal must come before the test
    // returns.
    NotificationCenter::defaultCenter().addObserver(ApplicationUserDidTakeScreenshotNotification,
                                                    [&](const Notification&) { ++screenshots; }, &screenshots);
    // The tap at 80, 122 hits the middle of the open button: 20 + 120 / 2 and 100 + 44 / 2. The
    // field is found by its placeholder before and after it holds text, and the checks look for a
    // part of a text, so 李四 and 四五 are both found in 李四五.
    std::istringstream script(
        "tapat 80 122\ntitle 表单\ntap 请输入姓名\ntype 张三\nclear\ntype 李四五\n"
        "expect 李四\nexpectnot 张三\nwaitfor 四五\ntap 请输入姓名\ninclude back.inc\n"
        "title 我的\ntap 打开\n");
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 1);
    std::string text = out.str();
    EXPECT_NE(text.find("error: the screen's title is \"首页\", not \"我的\""), std::string::npos) << text;
    // It stopped there, with the screen as it was.
    EXPECT_EQ(text.find("$ tap 打开"), std::string::npos) << text;
    EXPECT_NE(text.find("--- the screen when it failed"), std::string::npos) << text;
    EXPECT_NE(text.find("Button (20,100,120,44) \"打开\"", text.find("--- the screen")), std::string::npos) << text;
    // One picture for each screen passed: the home, the form, the home again.
    std::size_t pictures = 0;
    // Adds 1 for each file that ends in .png and 0 for any other.
    for (auto& e : std::filesystem::directory_iterator(folder / "shots")) pictures += e.path().extension() == ".png";
    EXPECT_EQ(pictures, 3u);
    EXPECT_EQ(screenshots, 0);
    NotificationCenter::defaultCenter().removeObserversOwnedBy(&screenshots);
    Application::sharedApplication().setDelegate(nullptr);
}

// The phone sent to the background and brought back: the application hears
// each step in order, runs meanwhile, and is active again after the command.
TEST_F(App, TheApplicationGoesToTheBackgroundAndComesBackInOneCommand) {
    struct Delegate : ShellDelegate {
        void applicationWillResignActive(Application&) override { heard.push_back("resign"); }
        void applicationDidEnterBackground(Application& a) override {
            heard.push_back("background");
            // Set 50 ms ahead, within the 0.2 s the phone stays away. It can only run if the loop
            // keeps turning in the background, and it notes the state it finds there.
            RunLoop::main().schedule(std::chrono::milliseconds(50),
                                     [this, &a] { ranInBackground = a.applicationState() == ApplicationState::Background; });
        }
        void applicationWillEnterForeground(Application&) override { heard.push_back("foreground"); }
        void applicationDidBecomeActive(Application&) override { heard.push_back("active"); }
        std::vector<std::string> heard;
        bool ranInBackground = false;
    };
    Application::sharedApplication().removeAllWindows();
    auto delegate = std::make_shared<Delegate>();
    PhoneHost host(delegate);
    host.boot();
    // Booting has already told the delegate that it is active, so the list is emptied before the
    // command under test.
    delegate->heard.clear();
    std::ostringstream out;
    EXPECT_TRUE(host.execute("background 0.2", out)) << out.str();
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"resign", "background", "foreground", "active"}));
    EXPECT_TRUE(delegate->ranInBackground);
    EXPECT_EQ(Application::sharedApplication().applicationState(), ApplicationState::Active);
    host.execute("background soon", out);
    EXPECT_NE(out.str().find("error: background takes the seconds it stays there"), std::string::npos) << out.str();
    // Still the four events of the first command: a wrong argument is refused before the
    // application is moved at all.
    EXPECT_EQ(delegate->heard.size(), 4u);
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, AShakeOfThePhoneReachesTheFirstResponder) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    auto shaker = std::make_shared<platform::testing::ShakeCounter>(Rect{0, 0, 10, 10});
    host.boot();
    Application::sharedApplication().keyWindow()->addSubview(shaker);
    shaker->becomeFirstResponder();
    std::ostringstream out;
    EXPECT_TRUE(host.execute("shake", out));
    // A refused command is answered with true as well, so the answer does not say whether it
    // worked. The failure is read from what was printed, and the count of 1 shows that the refused
    // shake reached nobody.
    EXPECT_TRUE(host.execute("shake hard", out));
    EXPECT_EQ(shaker->shakes, 1);
    EXPECT_NE(out.str().find("error: shake takes no argument"), std::string::npos) << out.str();
    Application::sharedApplication().setDelegate(nullptr);
}

// A wheel's row chosen by what it shows, as a finger turns it: the delegate
// hears the row; a row none has, no wheel, or a wheel covered fails, saying
// why; a cover that goes within the step's time is waited out, as for a tap.
TEST_F(App, PickTurnsTheWheelInFrontToTheRowShowingTheText) {
    struct Years : PickerViewDataSource, PickerViewDelegate {
        long numberOfComponentsInPickerView(PickerView&) override { return 2; }
        long pickerViewNumberOfRowsInComponent(PickerView&, long c) override { return c == 0 ? 30 : 12; }
        std::string pickerViewTitleForRowForComponent(PickerView&, long r, long c) override {
            // Rows are counted from 0: row 16 reads 2016年 and row 10 reads 11月.
            return c == 0 ? std::to_string(2000 + r) + "年" : std::to_string(r + 1) + "月";
        }
        // The months come as labels of their own.
        std::shared_ptr<View> pickerViewViewForRowForComponentReusingView(PickerView&, long r, long c,
                                                                          std::shared_ptr<View>) override {
            // No view for the years, so the wheel shows their titles; the months have labels of
            // their own. Picking by text thus has to work for both kinds of row.
            if (c == 0) return nullptr;
            auto label = std::make_shared<Label>();
            label->setText(std::to_string(r + 1) + "月");
            return label;
        }
        void pickerViewDidSelectRowInComponent(PickerView&, long r, long c) override { picks.push_back({r, c}); }
        std::vector<std::pair<long, long>> picks;
    };
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    host.boot();
    std::ostringstream out;
    EXPECT_TRUE(host.execute("pick 2016年", out));
    EXPECT_NE(out.str().find("error: no wheel shows"), std::string::npos) << out.str();
    auto years = std::make_shared<Years>();
    auto wheel = std::make_shared<PickerView>(Rect{0, 300, 320, 216});
    wheel->setDataSource(std::weak_ptr<PickerViewDataSource>(years));
    wheel->setDelegate(std::weak_ptr<PickerViewDelegate>(years));
    // Starts the year wheel at row 29, 2029年. Choosing a row from code is not told to the
    // delegate: `picks` holds only the two turns made by command.
    wheel->selectRowInComponentAnimated(29, 0, false);
    auto window = Application::sharedApplication().keyWindow();
    window->addSubview(wheel);
    // 2016 lies far from the row shown: a wheel is turned to rows out of sight too.
    out.str("");
    EXPECT_TRUE(host.execute("pick 2016年", out));
    EXPECT_TRUE(host.execute("pick 11月", out));
    EXPECT_EQ(out.str().find("error"), std::string::npos) << out.str();
    // Each pick is told once, as row and component, although the wheel is turned over many rows on
    // its way from 29 to 16.
    EXPECT_EQ(years->picks, (std::vector<std::pair<long, long>>{{16, 0}, {10, 1}}));
    EXPECT_EQ(wheel->selectedRowInComponent(0), 16);
    // The first row is 2000年, so 1999年 is in neither wheel.
    EXPECT_TRUE(host.execute("pick 1999年", out));
    EXPECT_NE(out.str().find("error: no wheel has a row \"1999年\""), std::string::npos) << out.str();
    // Reaches from y 280 to 540 and so lies over the whole wheel, which stands from 300 to 516.
    auto cover = std::make_shared<View>(Rect{0, 280, 320, 260});
    cover->setBackgroundColor(Color::white());
    window->addSubview(cover);
    out.str("");
    EXPECT_TRUE(host.execute("timeout 0.3", out));
    EXPECT_TRUE(host.execute("pick 2017年", out));
    EXPECT_NE(out.str().find("error: the wheel with \"2017年\" is covered"), std::string::npos) << out.str();
    // The refused pick told the delegate nothing.
    EXPECT_EQ(years->picks.size(), 2u);
    // A loading view on its way out: the pick waits for it, then turns the wheel.
    EXPECT_TRUE(host.execute("timeout 60", out));
    // The cover goes after 300 ms. The 60 s allowed for the step are only an upper bound, since
    // the pick goes ahead once the cover is gone.
    Dispatch::main().after(std::chrono::milliseconds(300), [&] { cover->removeFromSuperview(); });
    out.str("");
    EXPECT_TRUE(host.execute("pick 2017年", out));
    EXPECT_EQ(out.str().find("error"), std::string::npos) << out.str();
    EXPECT_EQ(years->picks.size(), 3u);
    EXPECT_EQ(wheel->selectedRowInComponent(0), 17);
    wheel->removeFromSuperview();
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, BackIsRefusedWhileAnAlertCoversTheBar) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    std::ostringstream out;
    std::istringstream open("tap 打开\n");
    host.run(open, out);
    // The alert has no delegate, so answering it only takes it down. The page below must change by
    // the later "back" alone.
    auto alert = std::make_shared<AlertView>("提示", "确定要离开吗", std::weak_ptr<AlertViewDelegate>(), "取消");
    alert->show();
    Driver::settle();
    host.execute("back", out);
    EXPECT_NE(out.str().find("is covered by"), std::string::npos) << out.str();
    // The form is still on top: the refused command popped nothing. With the alert answered, the
    // same command leads home.
    EXPECT_EQ(host.driver().screenTitle(), "表单");
    EXPECT_TRUE(host.driver().answerAlert("取消"));
    host.execute("back", out);
    EXPECT_EQ(host.driver().screenTitle(), "首页") << out.str();
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, WaitForFindsWhatTheStepBeforeToldAndWaitGoneWaitsForATextToGo) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    host.boot();
    host.setWaitForSeconds(0.3);
    std::ostringstream out;
    // A toast the step brought and that went again before the next step looked
    // (told, never on screen when "waitfor" looks), as one does when a settle
    // runs the phone's clock past its few seconds.
    RunLoop::main().schedule(std::chrono::milliseconds(50), [] { Notices::told("未查询到该卡信息"); });
    // The notice comes 50 ms into this 0.1 s, so it belongs to the step just before "waitfor".
    host.execute("wait 0.1", out);
    host.execute("waitfor 未查询到该卡信息", out);
    EXPECT_EQ(out.str().find("error:"), std::string::npos) << out.str();
    // "waitgone" waits in real time for a text to go, and fails on one that stays.
    auto leaving = std::make_shared<Label>(Rect{20, 200, 200, 30});
    leaving->setText("已提交充值");
    Application::sharedApplication().keyWindow()->addSubview(leaving);
    RunLoop::main().schedule(std::chrono::milliseconds(100), [leaving] { leaving->removeFromSuperview(); });
    out.str("");
    // The label leaves after 100 ms, within the 0.3 s a wait may take here.
    host.execute("waitgone 已提交充值", out);
    EXPECT_EQ(out.str().find("error:"), std::string::npos) << out.str();
    out.str("");
    auto staying = std::make_shared<Label>(Rect{20, 240, 200, 30});
    staying->setText("银行卡管理页面");
    Application::sharedApplication().keyWindow()->addSubview(staying);
    host.execute("waitgone 银行卡管理页面", out);
    EXPECT_NE(out.str().find("error: \"银行卡管理页面\" still shows after 0.3 s"), std::string::npos) << out.str();
    staying->removeFromSuperview();
    // A step of its own in between. It makes the notice older than the step before the next
    // "waitfor", which then no longer finds it.
    host.execute("wait 0.1", out);
    // Two steps on it is no longer this step's news.
    host.execute("waitfor 未查询到该卡信息", out);
    EXPECT_NE(out.str().find("error: \"未查询到该卡信息\" did not show within 0.3 s"), std::string::npos) << out.str();
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, WaitForRunsInRealTimeUntilTheTextShowsWhileWaitOnlyMovesTheClock) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    host.boot();
    // A reply that comes after a while of real time, as a server's does.
    auto reply = [] {
        auto label = std::make_shared<Label>(Rect{20, 200, 200, 30});
        label->setText("已到账");
        Application::sharedApplication().keyWindow()->addSubview(label);
    };
    // The label comes after 200 ms and the wait allows 500, so the first "waitfor" succeeds. The
    // second text never comes, which is the one failure of the script.
    RunLoop::main().schedule(std::chrono::milliseconds(200), reply);
    host.setWaitForSeconds(0.5);
    std::istringstream script("waitfor 已到账\nwaitfor 从未出现\n");
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 1);
    EXPECT_NE(out.str().find("error: \"从未出现\" did not show within 0.5 s"), std::string::npos) << out.str();
    EXPECT_TRUE(host.driver().findByText("已到账"));
    // "timeout" sets how long the following waits wait.
    out.str("");
    host.execute("timeout 0.2", out);
    host.execute("waitfor 也未出现", out);
    // Zero is refused with a message rather than taken as no waiting.
    host.execute("timeout 0", out);
    EXPECT_NE(out.str().find("error: \"也未出现\" did not show within 0.2 s"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("error: timeout needs seconds"), std::string::npos) << out.str();

    Driver driver;
    bool fired = false;
    RunLoop::main().schedule(std::chrono::seconds(30), [&] { fired = true; });
    auto before = std::chrono::steady_clock::now();
    // 31 s in steps of 0.05 s are 620 steps. The timer set for 30 s is passed on the loop clock,
    // while on the wall's clock far less time goes by.
    driver.wait(31);  // the phone's clock, not the wall's
    EXPECT_TRUE(fired);
    // On the wall's clock the timer could not have fired before 30 s; the
    // 620 steps themselves take seconds under the sanitizers on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
    // The condition never holds, so the answer must be false once the time is up.
    EXPECT_FALSE(driver.waitUntil([] { return false; }, 0.05));
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, TheLayoutCheckLooksOnceAScreenThatAReplyPushedHasComeToRest) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    host.boot();
    host.setLayoutCheck(true);
    // A reply heard in the last turn of a command pushes a screen: it still
    // slides in beside the one it covers when the session looks.
    auto tabs = std::dynamic_pointer_cast<TabBarController>(Application::sharedApplication().keyWindow()->rootViewController());
    auto nav = std::dynamic_pointer_cast<NavigationController>(tabs->selectedViewController());
    auto next = std::make_shared<ViewController>();
    auto label = std::make_shared<Label>(Rect{20, 200, 200, 30});
    label->setText("已到账");
    next->view()->addSubview(label);
    nav->pushViewControllerAnimated(next, true);
    // The test rests on this: had the page already come to rest, the check below would pass
    // without showing anything.
    ASSERT_TRUE(ViewController::anyInTransition());
    std::istringstream script("expect 已到账\n");
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 0) << out.str();
    // The layout check prints its findings with this word. None may appear, although the two
    // screens stood side by side when the command ended.
    EXPECT_EQ(out.str().find("looks:"), std::string::npos) << out.str();
    // The slide was over by the time the run returned, so the session let it finish before
    // looking.
    EXPECT_FALSE(ViewController::anyInTransition());
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, DismissHoldsAndWhatAFailedWaitSawMeanwhile) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    std::ostringstream out;
    std::istringstream open("tap 打开\n");
    host.run(open, out);
    // "dismiss" leaves an alert by its cancel button; with none showing it fails.
    auto alert = std::make_shared<AlertView>("提示", "网络不给力", std::weak_ptr<AlertViewDelegate>(), "取消",
                                             std::vector<std::string>{"重试"});
    // 取消 is the cancel button and 重试 the other one; "dismiss" has to choose the first.
    alert->show();
    Driver::settle();
    EXPECT_TRUE(host.execute("dismiss", out));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    out.str("");
    host.execute("dismiss", out);
    EXPECT_NE(out.str().find("error: no alert shows"), std::string::npos) << out.str();

    // "holds" runs its command, echoed with the mark.
    out.str("");
    // The two echoes must follow each other directly. A step that holds prints nothing more, so
    // any text between them would mean that the first one failed.
    host.execute("holds title 表单", out);
    host.execute("holds expect 不在这里", out);
    EXPECT_NE(out.str().find("$ holds title 表单\n$ holds expect 不在这里\nerror: \"不在这里\" does not show"),
              std::string::npos) << out.str();

    // A text that came and went during a failed wait (a toast) goes with the failure.
    auto toast = std::make_shared<Label>(Rect{20, 300, 200, 30});
    // It goes a quarter second after it came, not at a fixed time: on a loaded
    // machine the wait can begin late enough for both to fall in one turn.
    RunLoop::main().schedule(std::chrono::milliseconds(100), [toast] {
        toast->setText("网络不给力，请稍后再试");
        Application::sharedApplication().keyWindow()->addSubview(toast);
        // It comes after 100 ms and goes 250 ms later, at about 350 ms, so it is no longer there
        // when the wait of 0.6 s gives up. The message can name it only if the wait kept note of
        // what showed meanwhile.
        RunLoop::main().schedule(std::chrono::milliseconds(250), [toast] { toast->removeFromSuperview(); });
    });
    host.setWaitForSeconds(0.6);
    out.str("");
    host.execute("waitfor 验证码已发送", out);
    EXPECT_NE(out.str().find("did not show within 0.6 s (shown meanwhile: \"网络不给力，请稍后再试\")"), std::string::npos)
        << out.str();

    // Without a sandbox that takes commands, "sandbox" says so.
    ::unsetenv("PELIX_SANDBOX_CONTROL");
    out.str("");
    // The variable that names the control folder has just been unset, so the command has nowhere
    // to go and must say so.
    host.execute("sandbox fault msgport 500", out);
    EXPECT_NE(out.str().find("no sandbox takes commands here"), std::string::npos) << out.str();
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, ATapOnWhatAPersonCannotReachFailsAndSaysWhy) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    window->addSubview(root);
    auto button = [&](const std::string& title, Rect frame, const std::shared_ptr<View>& parent) {
        auto b = std::make_shared<Button>(frame);
        b->setTitleForState(title);
        parent->addSubview(b);
        return b;
    };
    // Counts the taps on the free button and on the covered one together. It must stay 0 through
    // the refused cases, so that a tap told as refused but still delivered would be noticed.
    int taps = 0;
    auto counted = button("可以点", {20, 20, 100, 40}, root);
    counted->addTargetActionForControlEvents([&](Control&) { ++taps; }, ControlEventTouchUpInside);
    button("藏起来", {20, 80, 100, 40}, root)->setHidden(true);
    auto box = std::make_shared<View>(Rect{20, 140, 200, 60});
    root->addSubview(box);
    // The button itself is not hidden, only the box around it. The refusal must name the parent as
    // the reason.
    button("盒子里", {0, 0, 100, 40}, box);
    box->setHidden(true);
    auto below = button("被盖住", {20, 220, 100, 40}, root);
    below->addTargetActionForControlEvents([&](Control&) { ++taps; }, ControlEventTouchUpInside);
    auto cover = std::make_shared<Label>(Rect{0, 200, 320, 80});
    cover->setText("遮罩");
    // A label that takes touches covers what lies under it. This one spans y 200 to 280 and the
    // button 220 to 260.
    cover->setUserInteractionEnabled(true);
    root->addSubview(cover);
    auto scroll = std::make_shared<ScrollView>(Rect{0, 300, 320, 100});
    scroll->setContentSize({320, 600});
    root->addSubview(scroll);
    // The scroll view shows the first 100 points of its content, and this button stands at 500.
    button("下面很远", {20, 500, 100, 40}, scroll);
    button("屏幕外", {400, 20, 100, 40}, root);

    Driver driver;
    struct Case {
        const char* text;
        const char* said;
    } cases[] = {
        {"藏起来", "Button \"藏起来\" is hidden"},
        {"盒子里", "Button \"盒子里\" is inside a hidden View"},
        {"被盖住", "Button \"被盖住\" is covered by Label \"遮罩\""},
        {"下面很远", "Button \"下面很远\" is scrolled out of sight"},
        {"屏幕外", "Button \"屏幕外\" lies outside the screen"},
        {"没有这个", "nothing on the screen shows \"没有这个\""},
    };
    // Each case checks three things: the tap is refused, the reason names the view and what stands
    // in its way, and only the covered one is marked as covered.
    for (const auto& c : cases) {
        EXPECT_FALSE(driver.tapText(c.text)) << c.text;
        EXPECT_EQ(driver.lastFailure(), c.said);
        // Only a view lying over the target is a refusal worth waiting out.
        EXPECT_EQ(driver.lastFailureWasCovered(), std::string(c.text) == "被盖住") << c.text;
    }
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(driver.tapText("可以点"));
    EXPECT_EQ(taps, 1);
    // Scrolled into sight, the far button can be tapped.
    driver.scroll(scroll, {0, 450});
    // With the content moved by 450, the button at 500 stands 50 points below the top of the
    // 100-point scroll view, fully in sight.
    EXPECT_TRUE(driver.tapText("下面很远")) << driver.lastFailure();
}

TEST_F(App, ATapByCountTakesTheNthViewShowingTheTextInReadingOrder) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    window->addSubview(root);
    std::vector<std::string> tapped;
    auto button = [&](const std::string& title, Rect frame) {
        auto b = std::make_shared<Button>(frame);
        b->setTitleForState(title);
        // Each button writes its own corner, such as "20,400", because all of them bear the same
        // words and could not be told apart by title. The frame is copied into the closure;
        // `tapped` is the test's own list.
        b->addTargetActionForControlEvents([&tapped, frame](Control&) {
            tapped.push_back(std::to_string(int(frame.x())) + "," + std::to_string(int(frame.y())));
        }, ControlEventTouchUpInside);
        root->addSubview(b);
        return b;
    };
    // A sheet's title and its button bear the same words; the button was
    // added before the title, and two more sit side by side lower down.
    button("确认", {20, 400, 280, 44});
    auto title = std::make_shared<Label>(Rect{60, 100, 200, 44});
    title->setText("确认");
    root->addSubview(title);
    button("确认", {200, 480, 80, 44});
    button("确认", {20, 480, 80, 44});
    button("确认", {20, 300, 80, 44})->setHidden(true);

    Driver driver;
    struct Case {
        int nth;
        const char* lands;
    } cases[] = {{2, "20,400"}, {3, "20,480"}, {4, "200,480"}};
    // Reading order goes from top to bottom, then from left to right: the title at y 100 is the
    // first, 20,400 the second, then 20,480 before 200,480 although it was added later. The hidden
    // button at y 300 is not counted.
    for (const auto& c : cases) {
        tapped.clear();
        EXPECT_TRUE(driver.tapNthText("确认", c.nth)) << c.nth << ": " << driver.lastFailure();
        EXPECT_EQ(tapped, std::vector<std::string>{c.lands}) << c.nth;
    }
    // The first is the title, which takes no touch; past the last, or a text
    // that shows nowhere, is said.
    EXPECT_FALSE(driver.tapNthText("确认", 5));
    EXPECT_EQ(driver.lastFailure(), "4 views show \"确认\", not 5");
    EXPECT_FALSE(driver.tapNthText("没有这个", 1));
    EXPECT_EQ(driver.lastFailure(), "nothing on the screen shows \"没有这个\"");
}

TEST_F(App, APatientTapWaitsForACoverToGoAndOnlyForThat) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    window->addSubview(root);
    int taps = 0;
    auto below = std::make_shared<Button>(Rect{20, 220, 100, 40});
    below->setTitleForState("下面");
    below->addTargetActionForControlEvents([&](Control&) { ++taps; }, ControlEventTouchUpInside);
    root->addSubview(below);
    auto cover = std::make_shared<Label>(Rect{0, 200, 320, 80});
    cover->setUserInteractionEnabled(true);
    root->addSubview(cover);
    auto hidden = std::make_shared<Button>(Rect{20, 300, 100, 40});
    hidden->setTitleForState("藏起来");
    hidden->setHidden(true);
    root->addSubview(hidden);

    Driver driver;
    driver.setCoverPatience(5);
    // A cover that goes while the tap waits: the tap lands once it has gone.
    Dispatch::main().after(std::chrono::milliseconds(300), [&] { cover->removeFromSuperview(); });
    // The driver keeps the loop turning while it waits, since the cover is removed by a call set
    // on that loop 300 ms ahead.
    EXPECT_TRUE(driver.tap(below)) << driver.lastFailure();
    EXPECT_EQ(taps, 1);
    // A cover that stays is refused once the patience has run out; another
    // refusal is not waited for.
    root->addSubview(cover);
    // Short, because this cover stays and the whole patience has to run out before the refusal.
    driver.setCoverPatience(0.3);
    EXPECT_FALSE(driver.tapText("下面"));
    EXPECT_TRUE(driver.lastFailureWasCovered());
    driver.setCoverPatience(60);
    // Timed on the wall's clock. The patience is 60 s, so an answer within 30 shows that a hidden
    // button is refused without waiting it out.
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_FALSE(driver.tapText("藏起来"));
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(30));
    EXPECT_EQ(taps, 1);
}

// A tap on a page that a finger holds, or that still slides after a swipe,
// is refused as covered, which a patient tap waits out as a person does: a
// finger on moving content stops it rather than tapping.
TEST_F(App, ATapOnAPageStillSlidingIsRefusedAsCovered) {
    auto scroll = std::make_shared<ScrollView>(Rect{0, 100, 320, 200});
    scroll->setContentSize({640, 200});
    scroll->setPagingEnabled(true);
    window->addSubview(scroll);
    int taps = 0;
    // Stands on the second page: its x of 420 is 100 points into the page that begins at 320.
    auto box = std::make_shared<Button>(Rect{420, 40, 120, 120});
    box->setTitleForState("宝箱");
    box->addTargetActionForControlEvents([&](Control&) { ++taps; }, ControlEventTouchUpInside);
    scroll->addSubview(box);
    Driver driver;
    // Moves the finger 240 points to the left and, by the last argument, leaves it down. The box
    // is partly in sight by then, but the page is still held, so a tap on it must be refused.
    ASSERT_TRUE(driver.dragAlong({{300, 200}, {240, 200}, {160, 200}, {60, 200}}, false));
    ASSERT_TRUE(scroll->isDragging());
    EXPECT_FALSE(driver.tap(box));
    EXPECT_TRUE(driver.lastFailureWasCovered());
    EXPECT_NE(driver.lastFailure().find("still sliding"), std::string::npos) << driver.lastFailure();
    ASSERT_TRUE(driver.lift());
    EXPECT_FALSE(scroll->isDecelerating());
    // Once the finger is lifted the paging settles on a full page, 1 * 320, and the box then
    // stands still at x 100 on the screen.
    EXPECT_EQ(scroll->contentOffset().x, 320);
    EXPECT_TRUE(driver.tap(box)) << driver.lastFailure();
    EXPECT_EQ(taps, 1);
}

// A slide that code stops by setting the offset (as a refresh header holding
// its rows does) is over: the content is not left sliding for good, which
// would keep every tap in it waiting.
TEST_F(App, ASlideStoppedByAnOffsetSetMeanwhileIsOver) {
    struct Holder : ScrollViewDelegate {
        bool held = false;
        void scrollViewDidScroll(ScrollView& s) override {
            // Acts once, and only while the view slides by itself. Setting the offset scrolls the
            // view too and comes back here, so `held` is set before that call, or each step of it
            // would start another.
            if (held || !s.isDecelerating()) return;
            held = true;
            s.setContentOffsetAnimated({0, 40}, true);
        }
    };
    auto holder = std::make_shared<Holder>();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 100, 320, 200});
    scroll->setContentSize({320, 800});
    scroll->setDelegate(holder);
    window->addSubview(scroll);
    auto row = std::make_shared<Button>(Rect{0, 100, 320, 44});
    row->setTitleForState("一行");
    scroll->addSubview(row);
    Driver driver;
    // The finger goes up by 160 points and is lifted, which leaves the content sliding. The
    // delegate then sends it to 40 while the slide is under way.
    ASSERT_TRUE(driver.dragAlong({{160, 280}, {160, 240}, {160, 180}, {160, 120}}));
    EXPECT_FALSE(scroll->isDecelerating());
    // The offset the delegate asked for wins over where the slide would have ended. The tap that
    // follows then finds the view at rest.
    EXPECT_EQ(scroll->contentOffset().y, 40);
    EXPECT_TRUE(driver.tap(row)) << driver.lastFailure();
}

namespace {
// A screen of buttons that each do one thing, or nothing, and one that traps.
class ExploreDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override {
        auto w = std::make_shared<Window>();
        auto home = std::make_shared<ViewController>();
        home->setTitle("服务");
        std::weak_ptr<ViewController> weakHome = home;
        std::weak_ptr<Window> weakWindow = w;
        double y = 80;
        // Places each button 50 points under the last, from y 80 on. Without an action the button
        // gets no target at all, so it shows and can be tapped but does nothing.
        auto button = [&](const std::string& title, Control::Action action) {
            auto b = std::make_shared<Button>(Rect{20, y, 200, 40});
            y += 50;
            b->setTitleForState(title);
            if (action) b->addTargetActionForControlEvents(std::move(action), ControlEventTouchUpInside);
            home->view()->addSubview(b);
            return b;
        };
        button("打开", [weakHome](Control&) {
            auto next = std::make_shared<ViewController>();
            next->setTitle("详情");
            weakHome.lock()->navigationController()->pushViewControllerAnimated(next, true);
        });
        button("提示", [](Control&) {
            std::make_shared<AlertView>("请稍候", "服务暂不可用", std::weak_ptr<AlertViewDelegate>(), "取消")->show();
        });
        auto note = std::make_shared<Label>(Rect{20, 460, 200, 30});
        note->setText("说明");
        note->setUserInteractionEnabled(true);
        // A recognizer whose action does nothing makes the label something to tap, with no effect
        // to be seen. Explore has to try it and report nothing.
        note->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([](GestureRecognizer&) {}));
        home->view()->addSubview(note);
        auto status = std::make_shared<Label>(Rect{20, 500, 200, 30});
        home->view()->addSubview(status);
        // The label starts without a text and gets one at the first tap. Later taps set the same
        // text, so tapping again does not undo the change.
        button("改字", [status](Control&) { status->setText("已更新"); });
        button("无用", nullptr);
        button("灰色", nullptr)->setEnabled(false);
        button("返回", nullptr);  // the page's own way back: never explored
        // Replaces the root of the window, so the navigation controller and the home inside it are
        // gone from the screen and no button leads back.
        button("困住", [weakWindow](Control&) {
            auto trap = std::make_shared<ViewController>();
            trap->setTitle("困境");
            weakWindow.lock()->setRootViewController(trap);
        });
        w->setRootViewController(std::make_shared<NavigationController>(home));
        w->makeKeyAndVisible();
        setWindow(w);
        return true;
    }
};
}  // namespace

TEST_F(App, ExploreTapsWhatShowsSaysWhatEachDidAndComesBack) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ExploreDelegate>());
    // The trap goes first and on its own. The title step after it holds, so the session has the
    // home on the screen again although nothing there led back, and the second explore starts from
    // it.
    std::istringstream script("explore 困住\ntitle 服务\nexplore 打开|提示|改字|无用|说明\n");
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 1);  // the trap: no way back
    std::string text = out.str();
    // Cuts out the report on one item, from "explore: " and its name to the end of that line. An
    // item without a report gives an empty text, which is how the disabled button is checked.
    auto line = [&](const std::string& what) {
        auto at = text.find("explore: " + what);
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_NE(line("Button \"打开\"").find("-> opens ViewController/\"详情\""), std::string::npos) << text;
    EXPECT_NE(line("Button \"提示\"").find("-> an alert \"请稍候 — 服务暂不可用\""), std::string::npos) << text;
    // A change in place that a second tap does not undo is said so.
    EXPECT_EQ(line("Button \"改字\"").substr(line("Button \"改字\"").find("->")),
              "-> shows \"已更新\" (not undone: tapped again)") << text;
    EXPECT_NE(line("Button \"无用\"").find("-> nothing"), std::string::npos) << text;
    EXPECT_NE(line("Label \"说明\"").find("-> nothing"), std::string::npos) << text;
    EXPECT_EQ(line("Button \"灰色\""), "") << text;  // disabled: no finger gets anything from it
    EXPECT_EQ(line("Button \"返回\""), "") << text;
    // Five items were named and each is tapped; 无用 and 说明 are the two without effect.
    EXPECT_NE(text.find("explore: 5 taps on 服务, 2 with no effect"), std::string::npos) << text;
    // After every tap the screen came back, the alert answered by its cancel button.
    EXPECT_EQ(text.find("error:", text.find("$ title 服务")), text.find("error: after Button \"困住\""));
    EXPECT_NE(text.find("no way back leads to ViewController/\"服务\""), std::string::npos) << text;
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    Application::sharedApplication().setDelegate(nullptr);
}

namespace {
// A bill screen whose taps change it in place: a notice laid over all of it
// with its close button, a check box that a tap ticks, a drop-down list and
// a toggle whose title changes.
class InPlaceDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override {
        auto w = std::make_shared<Window>();
        auto home = std::make_shared<ViewController>();
        home->setTitle("账单");
        // The closures below are kept by buttons inside this view, so they hold it weakly.
        std::weak_ptr<View> root = home->view();
        auto hint = std::make_shared<Button>(Rect{20, 80, 200, 40});
        hint->setTitleForState("限额说明");
        hint->addTargetActionForControlEvents([root](Control&) {
            auto cover = std::make_shared<View>(Rect{0, 0, 320, 568});
            auto text = std::make_shared<Label>(Rect{20, 200, 280, 30});
            text->setText("支付限额");
            cover->addSubview(text);
            auto close = std::make_shared<Button>(Rect{280, 150, 24, 24});
            close->setAccessibilityLabel("关闭");
            std::weak_ptr<View> weakCover = cover;
            close->addTargetActionForControlEvents([weakCover](Control&) {
                // The close button lives inside the cover it removes, so it too holds the cover
                // weakly. The same goes for the other notices on this screen.
                if (auto c = weakCover.lock()) c->removeFromSuperview();
            }, ControlEventTouchUpInside);
            cover->addSubview(close);
            root.lock()->addSubview(cover);
        }, ControlEventTouchUpInside);
        home->view()->addSubview(hint);
        // An explanatory picture over the page, closed by a cross drawn only as a picture.
        auto sample = std::make_shared<Button>(Rect{20, 500, 200, 40});
        sample->setTitleForState("行驶证示意");
        sample->addTargetActionForControlEvents([](Control&) {
            auto cover = std::make_shared<View>(Rect{0, 0, 320, 568});
            cover->addSubview(std::make_shared<ImageView>(Image::named("webClosed.png")));
            cover->subviews().back()->setFrame({35, 199, 250, 170});
            auto cross = std::make_shared<Button>(Rect{274, 188, 22, 22});
            cross->setImageForState(Image::named("4_关闭"));
            std::weak_ptr<View> weakCover = cover;
            cross->addTargetActionForControlEvents([weakCover](Control&) {
                if (auto c = weakCover.lock()) c->removeFromSuperview();
            }, ControlEventTouchUpInside);
            cover->addSubview(cross);
            // Laid on the window rather than on the page, so that it also covers the navigation
            // bar. What closes it must be looked for on the whole screen and not in the page's
            // view alone.
            Application::sharedApplication().keyWindow()->addSubview(cover);
        }, ControlEventTouchUpInside);
        home->view()->addSubview(sample);
        auto tick = std::make_shared<Label>(Rect{60, 130, 30, 30});
        tick->setText("✓");
        tick->setHidden(true);
        home->view()->addSubview(tick);
        auto box = std::make_shared<Button>(Rect{20, 130, 30, 30});
        box->setAccessibilityLabel("同意-check");
        // Each tap turns the tick over, so a second tap restores it. This is the simplest way back
        // from a change.
        box->addTargetActionForControlEvents([tick](Control&) { tick->setHidden(!tick->isHidden()); },
                                             ControlEventTouchUpInside);
        home->view()->addSubview(box);
        // Payments whose own back asks whether to give them up, by an alert
        // or by a question the page draws itself.
        std::weak_ptr<ViewController> weakHome = home;
        double y = 180;
        // By an alert with its cancel button, by one with its yes in the cancel
        // button's place (as some pages have it), by a question drawn on the page.
        enum Asking { Alert, YesAsCancel, Drawn };
        // The three payment buttons stand at y 180, 225 and 270, and `y` is 315 afterwards, where
        // the booking button goes.
        for (const auto& [asking, title] : {std::pair{Alert, "去付款"}, std::pair{YesAsCancel, "去缴费"}, std::pair{Drawn, "去充值"}}) {
            const bool drawn = asking == Drawn;
            const bool yesAsCancel = asking == YesAsCancel;
            auto pay = std::make_shared<Button>(Rect{20, y, 200, 40});
            y += 45;
            pay->setTitleForState(title);
            pay->addTargetActionForControlEvents([this, weakHome, drawn, yesAsCancel](Control&) {
                auto page = std::make_shared<ViewController>();
                page->setTitle("付款");
                // One asker serves the alerts of all payment pages, so it is pointed at the page
                // about to be shown. It holds that page weakly and does nothing when the page has
                // gone.
                leave_->page = page;
                std::weak_ptr<LeaveAsker> asker = leave_;
                std::weak_ptr<ViewController> weakPage = page;
                page->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(
                    "返回", BarButtonItemStyle::Plain, [asker, weakPage, drawn, yesAsCancel](BarButtonItem&) {
                        if (!drawn) {
                            // For the second payment the two titles change places, so 确定 sits
                            // where the cancel button is. Leaving by the cancel button's position
                            // would do for one alert and by the title for both.
                            std::make_shared<AlertView>("放弃付款？", "", asker, yesAsCancel ? "确定" : "取消",
                                                        std::vector<std::string>{yesAsCancel ? "取消" : "确定"})->show();
                            return;
                        }
                        auto question = std::make_shared<View>(Rect{0, 0, 320, 568});
                        std::weak_ptr<View> weakQuestion = question;
                        double x = 20;
                        for (const char* title : {"取消", "确定"}) {
                            auto b = std::make_shared<Button>(Rect{x, 300, 120, 40});
                            x += 140;
                            b->setTitleForState(title);
                            const bool leave = std::string(title) == "确定";
                            b->addTargetActionForControlEvents([weakQuestion, weakPage, leave](Control&) {
                                // The question goes away on either answer; the page is popped only
                                // on 确定.
                                if (auto q = weakQuestion.lock()) q->removeFromSuperview();
                                if (auto p = weakPage.lock(); p && leave) p->navigationController()->popViewControllerAnimated(true);
                            }, ControlEventTouchUpInside);
                            question->addSubview(b);
                        }
                        Application::sharedApplication().keyWindow()->addSubview(question);
                    }));
                weakHome.lock()->navigationController()->pushViewControllerAnimated(page, true);
            }, ControlEventTouchUpInside);
            home->view()->addSubview(pay);
        }
        // A notice of the screen's own drawing, with its one button.
        auto book = std::make_shared<Button>(Rect{20, y, 200, 40});
        book->setTitleForState("预约");
        book->addTargetActionForControlEvents([root](Control&) {
            // Spans the whole page, so nothing below it can be tapped until its only button has
            // been used.
            auto notice = std::make_shared<View>(Rect{0, 0, 320, 568});
            auto text = std::make_shared<Label>(Rect{20, 200, 280, 30});
            text->setText("请先处理违章");
            notice->addSubview(text);
            auto ok = std::make_shared<Button>(Rect{20, 240, 280, 40});
            ok->setTitleForState("确定");
            std::weak_ptr<View> weakNotice = notice;
            ok->addTargetActionForControlEvents([weakNotice](Control&) {
                if (auto n = weakNotice.lock()) n->removeFromSuperview();
            }, ControlEventTouchUpInside);
            notice->addSubview(ok);
            root.lock()->addSubview(notice);
        }, ControlEventTouchUpInside);
        home->view()->addSubview(book);
        // A drop-down list under a form's button, which a second tap on the
        // button leaves open: a tap on the form beside it closes it.
        auto form = std::make_shared<View>(Rect{0, 390, 320, 100});
        auto list = std::make_shared<View>(Rect{140, 40, 100, 50});
        auto row = std::make_shared<Button>(Rect{0, 0, 100, 50});
        row->setTitleForState("北京");
        list->addSubview(row);
        std::weak_ptr<View> weakList = list, weakForm = form;
        row->addTargetActionForControlEvents([weakList](Control&) {
            if (auto l = weakList.lock()) l->removeFromSuperview();
        }, ControlEventTouchUpInside);
        auto city = std::make_shared<Button>(Rect{20, 10, 120, 30});
        city->setTitleForState("城市");
        city->addTargetActionForControlEvents([list, weakForm](Control&) {
            // The closure owns the list, which therefore outlives each removal and can be shown
            // again. While it is open a tap on the button does nothing, so tapping again cannot
            // close it.
            if (!list->superview()) weakForm.lock()->addSubview(list);
        }, ControlEventTouchUpInside);
        form->addSubview(city);
        // A tap on the form's free space closes the list. When the list is not shown, taking it
        // out of its parent has nothing to do.
        form->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weakList](GestureRecognizer&) {
            if (auto l = weakList.lock()) l->removeFromSuperview();
        }));
        home->view()->addSubview(form);
        // A toggle that says what a tap on it does next.
        auto direction = std::make_shared<Button>(Rect{230, 80, 80, 40});
        direction->setTitleForState("汉译英");
        direction->addTargetActionForControlEvents([](Control& c) {
            // The cast relies on the closure being set on this button alone. The title is both
            // what shows and the state: it is read to decide on the next one, so two taps bring
            // back the first.
            auto& b = static_cast<Button&>(c);
            b.setTitleForState(b.currentTitle() == "汉译英" ? "英译汉" : "汉译英");
        }, ControlEventTouchUpInside);
        home->view()->addSubview(direction);
        w->setRootViewController(std::make_shared<NavigationController>(home));
        w->makeKeyAndVisible();
        setWindow(w);
        return true;
    }

private:
    struct LeaveAsker : AlertViewDelegate {
        std::weak_ptr<ViewController> page;
        void alertViewClickedButtonAtIndex(AlertView& alert, long index) override {
            // Decided by the title of the button and not by its index, because one of the alerts
            // has the two the other way round.
            if (auto p = page.lock(); p && alert.buttonTitleAtIndex(index) == "确定")
                p->navigationController()->popViewControllerAnimated(true);
        }
    };
    // The alerts get a weak pointer to it, so the delegate has to own it for as long as the
    // screens are used.
    std::shared_ptr<LeaveAsker> leave_ = std::make_shared<LeaveAsker>();
};
}  // namespace

// Explore leaves a screen as it found it: the notice it opened is closed (else
// the check box under it could not be tapped), the box it ticked is unticked,
// the list it opened is closed by a tap beside it.
TEST_F(App, ExploreUndoesWhatATapChangedInPlace) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<InPlaceDelegate>());
    // Explore without names tries all it finds. The steps after it look for traces: the title must
    // be that of the bill, the notices, tick and list must be gone, and the toggle must be back at
    // its first title.
    std::istringstream script("explore\ntitle 账单\nexpectnot 支付限额\nexpectnot ✓\nexpectnot 请先处理违章\nexpectnot 北京\nexpect 汉译英\n");
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("\"限额说明\""), std::string::npos) << text;
    EXPECT_NE(text.find("shows \"支付限额\" (undone: closed by Button \"关闭\""), std::string::npos) << text;
    EXPECT_NE(text.find("(undone: closed by Button \"4_关闭\""), std::string::npos) << text;
    EXPECT_NE(text.find("(undone: tapped again)"), std::string::npos) << text;
    EXPECT_NE(text.find("shows \"确定\", \"请先处理违章\" (undone: closed by Button \"确定\""), std::string::npos) << text;
    // Two ways were tried here: the second tap left the list open, and the tap on the form beside
    // it closed it.
    EXPECT_NE(text.find("shows \"北京\" (undone: tapped again, then tapped beside it)"), std::string::npos) << text;
    EXPECT_NE(text.find("shows \"英译汉\", hides \"汉译英\" (undone: tapped again)"), std::string::npos) << text;
    // A notice left lying over the page would show up here, as refused taps on the items tried
    // after it.
    EXPECT_EQ(text.find("cannot be tapped"), std::string::npos) << text;
    // The payments' own back asked whether to give them up: yes, and the bill shows again.
    EXPECT_NE(text.find("Button \"去付款\""), std::string::npos) << text;
    EXPECT_NE(text.find("Button \"去充值\""), std::string::npos) << text;
    EXPECT_NE(text.find("Button \"去缴费\""), std::string::npos) << text;
    // None of the questions asked on the way back from a payment may be left unanswered on the
    // screen.
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    Application::sharedApplication().setDelegate(nullptr);
}

namespace {
// A home with "查询", answered by "已到账" unless a fault is in place; under
// one the reply fails as `failure` says.
enum class Failure { Silent, Alert, RetryButton };
// Stands in for the server and keeps a record of the commands it was sent. `faulty` is switched by
// those commands, and a screen reads it at the moment of a tap, so lifting the fault changes the
// next reply and not the one already shown.
struct FaultyServer {
    bool faulty = false;
    Failure failure = Failure::Silent;
    std::vector<std::string> commands;
};
// Points to an object on the running test's stack. It must be set before the first tap and before
// commands are taken, and be null again before that object dies.
FaultyServer* server = nullptr;

class QueryDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override {
        auto w = std::make_shared<Window>();
        auto home = std::make_shared<ViewController>();
        home->setTitle("首页");
        auto query = std::make_shared<Button>(Rect{20, 100, 120, 44});
        query->setTitleForState("查询");
        std::weak_ptr<View> root = home->view();
        query->addTargetActionForControlEvents([root](Control&) {
            auto view = root.lock();
            if (!server->faulty) {
                auto label = std::make_shared<Label>(Rect{20, 200, 200, 30});
                label->setText("已到账");
                view->addSubview(label);
            } else if (server->failure == Failure::RetryButton) {
                Notices::told("加载失败");
                auto again = std::make_shared<Button>(Rect{20, 260, 120, 44});
                again->setTitleForState("重新加载");
                std::weak_ptr<Button> weakAgain = again;
                // The query button is found as the first subview of the page, which holds as long
                // as nothing is added to the page before it.
                std::weak_ptr<Button> query = std::static_pointer_cast<Button>(view->subviews().front());
                again->addTargetActionForControlEvents([weakAgain, query](Control&) {
                    // The button takes itself away before it asks again, so a reply that fails
                    // once more puts up a new one and does not leave two.
                    if (auto a = weakAgain.lock()) a->removeFromSuperview();
                    if (auto q = query.lock()) q->sendActionsForControlEvents(ControlEventTouchUpInside);
                }, ControlEventTouchUpInside);
                view->addSubview(again);
            } else if (server->failure == Failure::Alert) {
                std::make_shared<AlertView>("", "网络不给力", std::weak_ptr<AlertViewDelegate>(), "确定")->show();
            } else {
                // The loading view its reply should have taken down.
                auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
                spinner->setFrame({150, 300, 20, 20});
                view->addSubview(spinner);
                // Nothing stops this one, so it keeps turning. The screen tells the user nothing,
                // and that is what the fault check has to notice.
                spinner->startAnimating();
            }
        }, ControlEventTouchUpInside);
        home->view()->addSubview(query);
        w->setRootViewController(std::make_shared<NavigationController>(home));
        w->makeKeyAndVisible();
        setWindow(w);
        return true;
    }
};

// A sandbox that takes the phone's commands from its folder, as pelix-sandbox does.
void takeCommands(const std::filesystem::path& folder) {
    // With an error code given, a folder that cannot be opened makes the loop run over nothing
    // instead of throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".cmd") continue;
        std::ifstream in(entry.path());
        std::string command;
        std::getline(in, command);
        server->commands.push_back(command);
        // "fault x none" lifts the fault and any other command puts one in place; the kind of
        // fault is not looked at here.
        server->faulty = command.find(" none") == std::string::npos;
        // As pelix-sandbox tells of a fault that ends the session.
        if (command.ends_with(" expired")) std::ofstream(entry.path().string() + ".said") << "signs-out\n";
        // Removed once its content has been acted on and any answer beside it has been written, so
        // that the next look does not carry it out again.
        std::filesystem::remove(entry.path(), ec);
    }
    // Looks again every 10 ms for as long as `server` is set. The pointer is tested when the timer
    // fires, so setting it to null ends the chain at the next look.
    RunLoop::main().schedule(std::chrono::milliseconds(10), [folder] { if (server) takeCommands(folder); });
}

// What a session printed holds each of `said` and none of `unsaid`.
void expectSaid(const std::string& text, const std::string& all, const std::vector<std::string>& said,
                const std::vector<std::string>& unsaid) {
    // `text` is the part that is searched and `all` is what a failure prints, so a message shows
    // the whole session even when only the end of it is checked.
    for (const auto& s : said) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << all;
    for (const auto& u : unsaid) EXPECT_EQ(text.find(u), std::string::npos) << u << "\n" << all;
}
// The end of one run against the faulty server: its alerts closed, the application let go.
void endFaultyRun() {
    // Cleared first, and then the loop runs for 20 ms: the look due within 10 ms finds no server
    // and is not set again. Without that pause it could meet the server of the next run, which
    // would then have two chains of looks.
    server = nullptr;
    RunLoop::main().runFor(std::chrono::milliseconds(20));
    for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
    Application::sharedApplication().setDelegate(nullptr);
}
}  // namespace

TEST_F(App, UnderAFaultTheFirstFailedStepIsCheckedForWhatTheUserMetAndRetried) {
    const auto folder = platform::testing::testHome() / "sandbox-control";
    std::filesystem::create_directories(folder);
    ::setenv("PELIX_SANDBOX_CONTROL", folder.c_str(), 1);
    // A retry the screen offers is tried there and then, the fault put back after
    // it; else the way back and the steps again, at "retry".
    const std::vector<std::string> inPlace{"fault x 500", "fault x none", "fault x 500"},
        byTheWayBack{"fault x 500", "fault x none", "fault x 500", "fault x none"};
    // `commands` is what the server must have heard, in this order, so a fault lifted too often or
    // not put back is noticed. The way back ends with the fault lifted, while the retry in place
    // ends with it in force again.
    struct Case {
        Failure failure;
        std::vector<std::string> said, unsaid, commands;
        int problems;
    } cases[] = {
        {Failure::Silent,
         {"fault-check: the user met x 500 at \"waitfor 已到账\"",
          "on \"首页\", and no request is under way",
          "fault-check: error: nothing told the user of a failure on \"首页\" under x 500",
          "fault-check: error: the retry (the way back, then 2 steps again) did not work: a loading view ("},
         {"fault-check: told"}, byTheWayBack, 3},
        {Failure::Alert,
         {"fault-check: told: \"网络不给力\"", "no retry on this screen (after the alert's 确定)",
          "fault-check: the retry (the way back, then 2 steps again) worked"},
         {"fault-check: error"}, byTheWayBack, 0},
        {Failure::RetryButton,
         {"fault-check: told: \"加载失败\"", "fault-check: the retry (the button 重新加载, then the failed step) worked"},
         {"fault-check: error"}, inPlace, 0},
    };
    for (const auto& c : cases) {
        FaultyServer faulty;
        faulty.failure = c.failure;
        server = &faulty;
        // Starts the looks for commands, after `server` was set, since a command found in the
        // folder is written into it at once.
        takeCommands(folder);
        Application::sharedApplication().removeAllWindows();
        PhoneHost host(std::make_shared<QueryDelegate>());
        host.setFaultChecks(true);
        host.setWaitForSeconds(0.3);
        // The fault is in place before the tap, so the reply fails and the wait for 已到账 runs out.
        // That wait is the failed step the checks look into, and "retry" then asks for the second
        // attempt.
        std::istringstream script("sandbox fault x 500\ntap 查询\nwaitfor 已到账\nretry\n");
        std::ostringstream out;
        EXPECT_EQ(host.run(script, out), 1);  // the wait
        expectSaid(out.str(), out.str(), c.said, c.unsaid);
        // Counted apart from the failed steps: each run fails one step, but only the screen that
        // stays silent has problems. A fault that was told and then retried with success has none.
        EXPECT_EQ(host.faultProblems(), c.problems);
        EXPECT_EQ(faulty.commands, c.commands);
        endFaultyRun();
    }
    ::unsetenv("PELIX_SANDBOX_CONTROL");
}

namespace {
// The shell's pushed page shows "已到账" unless a fault is in place, and under
// one tells of it, offering no retry of its own.
class PageDelegate : public ShellDelegate {
public:
    void fill(ViewController& page) override {
        page.setTitle("页面");
        auto label = std::make_shared<Label>(Rect{20, 200, 200, 30});
        // Read when the page is filled, so opening the page again after the fault was lifted shows
        // the good reply. That is what makes the retry by the way back work.
        label->setText(server->faulty ? "页面加载失败" : "已到账");
        if (server->faulty) Notices::told("页面加载失败");
        page.view()->addSubview(label);
    }
};
}  // namespace

// The journey went on to another tab before the retry: the user goes back to
// the tab they set out from, and does the steps again there.
TEST_F(App, TheRetryByTheWayBackSetsOutFromTheTabOfTheFailedSteps) {
    const auto folder = platform::testing::testHome() / "sandbox-control";
    std::filesystem::create_directories(folder);
    ::setenv("PELIX_SANDBOX_CONTROL", folder.c_str(), 1);
    FaultyServer faulty;
    server = &faulty;
    takeCommands(folder);
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<PageDelegate>());
    host.setFaultChecks(true);
    host.setWaitForSeconds(0.5);
    // The page is opened on tab 1, and the journey is on tab 2 when "retry" comes. The steps to
    // repeat are the tap and the wait, and the title at the end shows that the first tab was
    // chosen again for them.
    std::istringstream script("sandbox fault x 500\ntap 打开\nwaitfor 已到账\nback\ntab 2\nretry\ntitle 首页\n");
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 1) << out.str();  // the wait
    EXPECT_NE(out.str().find("fault-check: no retry on this screen"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("fault-check: the retry (the way back, tab 1, then 2 steps again) worked"), std::string::npos)
        << out.str();
    EXPECT_EQ(host.faultProblems(), 0);
    server = nullptr;
    // Gives the pending look for commands its turn with no server set, so that it ends before the
    // variables of this test are gone.
    RunLoop::main().runFor(std::chrono::milliseconds(20));
    Application::sharedApplication().setDelegate(nullptr);
    ::unsetenv("PELIX_SANDBOX_CONTROL");
}

// An expired session that a screen in the tab shell tells is checked and
// retried as any fault; one met outside the shell is left to the login
// screen that tells it, with no retry.
TEST_F(App, AnExpiredSessionIsToldEverywhereAndRetriedInsideTheTabShellOnly) {
    const auto folder = platform::testing::testHome() / "sandbox-control";
    std::filesystem::create_directories(folder);
    ::setenv("PELIX_SANDBOX_CONTROL", folder.c_str(), 1);
    struct Case {
        std::shared_ptr<ApplicationDelegate> delegate;
        Failure failure;
        std::string steps;
        std::vector<std::string> said, unsaid, commands;
        // The number of problems found by the fault checks, apart from the failed steps. The last
        // case has two, as nobody tells the user and a loading view stays.
        int problems;
    } cases[] = {
        {std::make_shared<PageDelegate>(), Failure::Alert, "tap 打开\nwaitfor 已到账\nback\nretry\n",
         {"fault-check: the user met x expired at \"waitfor 已到账\"", "fault-check: told: \"页面加载失败\"",
          "fault-check: the retry (the way back, then 2 steps again) worked"},
         {"fault-check: error"},
         {"fault x expired", "fault x none", "fault x expired", "fault x none"}, 0},
        // Out of the shell the user is told too, and signs in again rather than retrying.
        {std::make_shared<QueryDelegate>(), Failure::Alert, "tap 查询\nwaitfor 已到账\nretry\n",
         {"fault-check: the user met x expired at \"waitfor 已到账\"", "fault-check: told",
          "fault-check: the session ended: the user signs in again, no retry is checked"},
         {"fault-check: error", "fault-check: the retry", "no retry on this screen"},
         {"fault x expired"}, 0},
        {std::make_shared<QueryDelegate>(), Failure::Silent, "tap 查询\nwaitfor 已到账\nretry\n",
         {"fault-check: error: nothing told the user of a failure",
          "fault-check: the session ended: the user signs in again, no retry is checked"},
         {"fault-check: the retry", "no retry on this screen"},
         {"fault x expired"}, 2},  // and the loading view it leaves
    };
    // The delegates are made once with the table and each serves one run. The server is new for
    // each run, so the commands it holds are those of one case.
    for (auto& c : cases) {
        FaultyServer faulty;
        faulty.failure = c.failure;
        server = &faulty;
        takeCommands(folder);
        Application::sharedApplication().removeAllWindows();
        PhoneHost host(c.delegate);
        host.setFaultChecks(true);
        host.setWaitForSeconds(0.5);
        // All the cases begin with the same fault and differ in what is tapped after it. The query
        // screen stands outside any tab shell, and there the server must hear nothing more: the
        // fault is not lifted for a retry.
        std::istringstream script("sandbox fault x expired\n" + c.steps);
        std::ostringstream out;
        EXPECT_EQ(host.run(script, out), 1) << out.str();  // the wait
        // Taken from the first report of the checks on, so that the echoes of the earlier steps
        // play no part in what must not be said.
        const std::string text = out.str().substr(out.str().find("fault-check"));
        expectSaid(text, out.str(), c.said, c.unsaid);
        EXPECT_EQ(host.faultProblems(), c.problems) << text;
        EXPECT_EQ(faulty.commands, c.commands);
        endFaultyRun();
    }
    ::unsetenv("PELIX_SANDBOX_CONTROL");
}

TEST(RequestWatch, TellsTheRequestsUnderWayAndThoseThatFailed) {
    using End = RequestObserver::End;
    auto& watch = RequestWatch::shared();
    // The watch is shared by the process, so the requests named so far are taken out first. The
    // mark does the same for the failures, which are asked for from a given count on.
    watch.take();
    const std::size_t mark = watch.started();
    watch.requestStarted(9001, "GET", "https://127.0.0.1:8443/portal/list?token=x");
    watch.requestStarted(9002, "POST", "http://127.0.0.1:8080/msg");
    watch.requestStarted(9003, "POST", "http://127.0.0.1:8080/pay");
    watch.requestStarted(9004, "GET", "http://127.0.0.1:8080/wait");
    watch.requestStarted(9005, "GET", "http://127.0.0.1:8080/idle");
    // A request without a path is named by a single slash. The other names keep method and path
    // only; host, port and query are left out.
    watch.requestStarted(9006, "GET", "http://127.0.0.1:8080");
    EXPECT_FALSE(watch.idle());
    watch.requestEnded(9001, End::Answered, 200, "");
    watch.requestEnded(9002, End::Failed, 0, "the connection was reset");
    // Four ways to end: a reset counts as a failure, and so does an answer with status 503, while
    // a cancelled request does not. The one that made no progress fails with its reason.
    watch.requestEnded(9003, End::Answered, 503, "");
    watch.requestEnded(9004, End::Cancelled, 0, "cancelled");
    watch.requestEnded(9005, End::Failed, 0, "no progress for 500 ms (2 tries)");
    // This number was never started, so its end changes nothing: it is not among the failures, and
    // the watch still waits for the last of the six.
    watch.requestEnded(9999, End::Failed, 0, "never heard to start");
    EXPECT_FALSE(watch.idle()) << "one is still under way";
    watch.requestEnded(9006, End::Answered, 204, "");
    EXPECT_TRUE(watch.idle());
    EXPECT_EQ(watch.started(), mark + 6);
    // Listed in the order they started, whichever way they ended.
    EXPECT_EQ(watch.take(), (std::vector<std::string>{"GET /portal/list", "POST /msg", "POST /pay", "GET /wait",
                                                      "GET /idle", "GET /"}));
    EXPECT_EQ(watch.failedSince(mark),
              (std::vector<std::string>{"POST /msg: the connection was reset", "POST /pay: status 503",
                                        "GET /idle: no progress for 500 ms (2 tries)"}));
    // A mark taken after the six starts finds none of their failures.
    EXPECT_TRUE(watch.failedSince(mark + 6).empty());
}

TEST(Notices, WhatTheUserWasToldSinceAMark) {
    // The log is kept for the whole process, so the test counts from here and not from 0.
    const std::size_t mark = Notices::count();
    std::make_shared<AlertView>("提示", "网络不给力", std::weak_ptr<AlertViewDelegate>(), "确定")->show();
    Notices::told("请求失败");
    // An alert is logged as its title and message with a space between; its button is not part of
    // it. Messages and alerts share one log, in the order they came.
    EXPECT_EQ(Notices::since(mark), (std::vector<std::string>{"提示 网络不给力", "请求失败"}));
    EXPECT_TRUE(Notices::since(mark + 2).empty());
    // This test has no fixture to clean up after it, so it closes its alert itself.
    for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
}

namespace {
// A balance that shows its figure or not, and records that list rows or none.
class BalanceScreen : public ViewController {
public:
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        setTitle("余额");
        auto label = std::make_shared<Label>(Rect{20, 80, 280, 30});
        label->setText(shown);
        view()->addSubview(label);
        // A figure that comes with a reply, a second later.
        if (!later.empty())
            Dispatch::main().after(std::chrono::seconds(1), [weak = std::weak_ptr<Label>(label)] {
                // The text is static and is read when the timer fires, a second after loading. The
                // label is held weakly, because the user may have left the screen by then.
                if (auto l = weak.lock()) l->setText(later);
            });
    }
    // Static because the registry makes this screen by name alone, which leaves no way to hand
    // values in. A test sets them before the screen is opened, and they stay for the next one.
    static inline std::string shown, later;
};
class RecordRows : public TableViewDataSource {
public:
    long tableViewNumberOfRowsInSection(TableView&, long) override { return count; }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView&, const IndexPath& p) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("记录 " + p.description());
        return cell;
    }
    static inline long count = 0;
};
class RecordsScreen : public ViewController {
public:
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        setTitle("记录");
        auto table = std::make_shared<TableView>(Rect{0, 64, 320, 300});
        // The screen keeps the rows in a field, so they live as long as the table that shows them.
        table->setDataSource(rows_);
        view()->addSubview(table);
    }

private:
    std::shared_ptr<RecordRows> rows_ = std::make_shared<RecordRows>();
};
// Registered when the program starts, before any test runs, since the home's buttons make both
// screens by these names.
RegisterViewController<BalanceScreen> balanceScreen("BalanceScreen");
RegisterViewController<RecordsScreen> recordsScreen("RecordsScreen");

class ContentDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override {
        auto w = std::make_shared<Window>();
        auto home = std::make_shared<ViewController>();
        home->setTitle("首页");
        std::weak_ptr<ViewController> weakHome = home;
        double y = 80;
        for (const char* name : {"BalanceScreen", "RecordsScreen"}) {
            auto b = std::make_shared<Button>(Rect{20, y, 200, 40});
            y += 50;
            b->setTitleForState(name);
            // The name is copied into a string of the closure's own and is both the button's title
            // and the key for the registry. A script can thus tap a screen's class name.
            b->addTargetActionForControlEvents([weakHome, name = std::string(name)](Control&) {
                weakHome.lock()->navigationController()->pushViewControllerAnimated(
                    ClassRegistry::shared().makeViewController(name), true);
            }, ControlEventTouchUpInside);
            home->view()->addSubview(b);
        }
        w->setRootViewController(std::make_shared<NavigationController>(home));
        w->makeKeyAndVisible();
        setWindow(w);
        return true;
    }
};
}  // namespace

TEST_F(App, ExploreFailsOnAScreenOfTheContentTableThatShowsNoFigureOrNoRows) {
    const auto table = platform::testing::testHome() / "content.txt";
    // Written and closed within the statement, ready to be read. The table names a class and what
    // it must show; a "#" begins a comment, on a line of its own or after an entry.
    std::ofstream(table) << "# what they show\nBalanceScreen figure\nRecordsScreen rows  # the records\n";
    struct Case {
        std::string balance;
        long rows;
        std::vector<std::string> missing;
    };
    // The second text passes since 12 stands alone after the colon, while the 4 of 4G is joined to
    // a letter. One row is already enough for a list.
    const std::vector<Case> cases{
        {"账户余额 12.50元", 3, {}},
        {"Lv:12", 1, {}},
        // A figure is a number of its own, not a digit of a name; a list with no row is empty.
        {"4G网络测速", 0, {"BalanceScreen \"余额\" shows no figure", "RecordsScreen \"记录\" shows no rows"}},
        {"暂无余额", 2, {"BalanceScreen \"余额\" shows no figure"}},
    };
    for (const auto& c : cases) {
        BalanceScreen::shown = c.balance;
        RecordRows::count = c.rows;
        Application::sharedApplication().removeAllWindows();
        PhoneHost host(std::make_shared<ContentDelegate>());
        std::string why;
        ASSERT_TRUE(host.setContentTable(table, why)) << why;
        std::istringstream script("explore\ntitle 首页\n");
        std::ostringstream out;
        // Explore is one step, so it fails once however many screens lack something; the lines it
        // prints tell them apart.
        EXPECT_EQ(host.run(script, out), c.missing.empty() ? 0 : 1) << out.str();
        for (const auto& line : c.missing)
            EXPECT_NE(out.str().find("explore: missing: " + line + "\n"), std::string::npos) << c.balance << "\n" << out.str();
        if (c.missing.empty()) {
            EXPECT_EQ(out.str().find("missing"), std::string::npos) << out.str();
        }
        // The screen that lacks it is named where it opens, too.
        if (!c.missing.empty()) {
            EXPECT_NE(out.str().find("(" + c.missing.front() + ")"), std::string::npos) << out.str();
        }
        Application::sharedApplication().setDelegate(nullptr);
    }
    std::ofstream(table) << "BalanceScreen figures\n";
    std::string why;
    PhoneHost host(std::make_shared<ContentDelegate>());
    EXPECT_FALSE(host.setContentTable(table, why));
    // A word other than the two known ones makes the whole table be refused, and the message names
    // the file and the line number of the entry.
    EXPECT_NE(why.find("content.txt:1: a line is CLASS followed by figure, rows or both"), std::string::npos) << why;
}

// With content checks, each screen of the table that a script passes must
// show its content at some time while in view: a figure that comes later
// counts, and one never shown is a failure said at the end.
TEST_F(App, AScreenOfTheContentTableThatAScriptPassesMustShowItsContentWhileInView) {
    const auto table = platform::testing::testHome() / "content-checks.txt";
    std::ofstream(table) << "BalanceScreen figure\nRecordsScreen rows\n";
    struct Case {
        const char* what;
        std::string balance, later;
        long rows;
        std::vector<std::string> missing;
    };
    const std::vector<Case> cases{
        {"both shown", "余额 12.50元", "", 2, {}},
        {"the figure comes after a second", "加载中", "余额 12.50元", 2, {}},
        {"neither", "暂无余额", "", 0, {"BalanceScreen \"余额\" shows no figure", "RecordsScreen \"记录\" shows no rows"}},
        {"the figure never comes", "加载中", "加载失败", 1, {"BalanceScreen \"余额\" shows no figure"}},
    };
    // The script's failures, its output in `out`.
    auto run = [&](const std::string& commands, std::ostringstream& out) {
        // Each run gets a new phone with the table loaded and the checks switched on. The host is
        // gone when this returns, so a case cannot see the screens of the one before it.
        Application::sharedApplication().removeAllWindows();
        PhoneHost host(std::make_shared<ContentDelegate>());
        std::string why;
        EXPECT_TRUE(host.setContentTable(table, why)) << why;
        host.setContentChecks(true);
        std::istringstream script(commands);
        const int failures = host.run(script, out);
        Application::sharedApplication().setDelegate(nullptr);
        return failures;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the run, because the screens read these values as they load.
        BalanceScreen::shown = c.balance;
        BalanceScreen::later = c.later;
        RecordRows::count = c.rows;
        std::ostringstream out;
        // The wait of 2 s outlasts the second after which the later figure comes. Leaving by
        // "back" ends the time in which a screen could still show its content.
        const int failures = run("tap BalanceScreen\ntitle 余额\nwait 2\nback\ntap RecordsScreen\ntitle 记录\nback\n", out);
        // Here each screen that never showed its content is a failure of its own, so neither
        // figure nor rows makes two.
        EXPECT_EQ(failures, int(c.missing.size())) << out.str();  // one screen each
        for (const auto& line : c.missing)
            EXPECT_NE(out.str().find("content: missing: " + line + " (in view from \"tap "), std::string::npos) << out.str();
        if (c.missing.empty()) {
            EXPECT_EQ(out.str().find("missing"), std::string::npos) << out.str();
        }
    }
    // Static, so the last case's text is still there. Left in place it would replace the text of
    // the runs below after a second.
    BalanceScreen::later.clear();
    // A step that says the screen rightly shows none (a refusal) leaves it
    // out, and fails where the screen shows what the table names.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "a figure shows" : "no figure shows");
        BalanceScreen::shown = shown ? "余额 12.50元" : "未查询到您的账户";
        std::ostringstream out;
        // With no figure the step holds and the screen is not reported as missing. With a figure
        // the step itself is the one failure, since there is nothing it could excuse.
        EXPECT_EQ(run("tap BalanceScreen\ntitle 余额\nexpectempty\nback\n", out), shown ? 1 : 0) << out.str();
        EXPECT_EQ(out.str().find("content: missing"), std::string::npos) << out.str();
        if (shown) {
            EXPECT_NE(out.str().find("no screen in view that the content table names lacks its figure or rows"),
                      std::string::npos) << out.str();
        }
    }
}

TEST_F(App, ValuesOfARowForWhomItsFirstValueNamesFillTheCommands) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    // Given before the script runs, this decides which row of "values" is taken: the one whose
    // first value is the same.
    host.setValue("user", "13500000000");
    // The given user's row is taken, another's passed over; a name no row gave fails its step.
    std::istringstream script("values user=13800000000 balance=8.20\nvalues user=13500000000 balance=0.00\n"
                              "echo ${user} has ${balance}\necho ${coins}\nvalues\nvalues user=1 name=送 13912345678\n"
                              "echo ${user} ${name}\nvalues user\n");
    std::ostringstream out;
    // Two steps fail, the name without a value and the last "values", whose word has no equals
    // sign. A row passed over for another user is no failure.
    EXPECT_EQ(host.run(script, out), 2) << out.str();
    const std::string text = out.str();
    // The balance comes from the second row. Had the first one been taken, 8.20 would stand here.
    EXPECT_NE(text.find("$ echo 13500000000 has 0.00\n13500000000 has 0.00\n"), std::string::npos) << text;
    EXPECT_NE(text.find("error: no value for ${coins}"), std::string::npos) << text;
    // Forgotten, the first row is taken; a value runs to the next name, blanks and all.
    EXPECT_NE(text.find("\n1 送 13912345678\n"), std::string::npos) << text;
    EXPECT_NE(text.find("error: values takes NAME=VALUE words"), std::string::npos) << text;
    Application::sharedApplication().setDelegate(nullptr);
}

TEST_F(App, AValueNoOneGaveIsTheEnvironmentsAndAGivenOneComesFirst) {
    Application::sharedApplication().removeAllWindows();
    PhoneHost host(std::make_shared<ShellDelegate>());
    ::setenv("PELIX_VALUE_day_of_test", "22", 1);
    ::setenv("PELIX_VALUE_user", "1", 1);
    host.setValue("user", "13500000000");
    // A "values" alone forgets the given ones, not the environment's.
    std::istringstream script("echo ${user} ${day_of_test}\nvalues\necho ${day_of_test}\necho ${user}\n");
    // Names are looked up among the given values first and then in the environment, under the same
    // name with a prefix. The user is in both places at first, and the given one must win.
    std::ostringstream out;
    EXPECT_EQ(host.run(script, out), 0) << out.str();
    ::unsetenv("PELIX_VALUE_day_of_test");
    ::unsetenv("PELIX_VALUE_user");
    const std::string text = out.str();
    EXPECT_NE(text.find("\n13500000000 22\n"), std::string::npos) << text;
    // Once the given values are forgotten the day is still known, since it came from the
    // environment, and the user falls back to the environment's 1.
    EXPECT_NE(text.find("$ echo 22\n22\n"), std::string::npos) << text;
    EXPECT_NE(text.find("$ echo 1\n1\n"), std::string::npos) << text;
    Application::sharedApplication().setDelegate(nullptr);
}
