/*
 * Runs the application's launch from start page to first screen against a test server and checks
 * where the user ends up and what was sent. The fixture makes a new delegate, launches the shared
 * application with it, and then moves the loop clock until the start page is gone; signed in, the
 * tab shell follows, signed out, the login screen. Replies a launch depends on are set before it,
 * and sign-in comes before it too. User context, settings, keychain and analytics are shared
 * objects that outlast a single launch, so tests set, reset or rebuild them as needed. Later tests
 * route pushes, follow red dots and look at the start-up configuration.
 */
#include <gtest/gtest.h>

#include "app/PXDateUtil.h"
#include "app/RedBadge.h"
#include "delegate/AppDelegate.h"
#include "shell/AppManager.h"
#include "shell/MyNavigationController.h"
#include "shell/MyTabBarViewController.h"
#include "shell/tests/ShellTestSupport.h"
#include "app/widgets/UIViewBadge.h"
#include "features/account/PelixLoginNewViewController.h"
#include "features/home/MessageCenterMainViewController.h"
#include "shell/MyWebViewController.h"
#include "features/home/WelcomeView.h"
#include "platform/crypto/Keychain.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/device/addressbook/ABStore.h"
#include "platform/device/analytics/AnalyticsClient.h"
#include "platform/device/push/PushClient.h"
#include "platform/device/sharing/SharingClient.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// A screen that shows what a push hands it.
class PushGivenScreen : public PelixBaseViewController {
public:
    const char* className() const override { return "PushGivenScreen"; }
    // Opts in to the push's "exchange" data. MyWebViewController, in the hand-over test below, is
    // opened by a push as well but gets an empty string.
    bool takesExchangeFromPush() const override { return true; }
};
// Makes the class available by its name, which is how the "class" entry of a push refers to it.
// The object registers in its constructor, before any test runs.
const RegisterViewController<PushGivenScreen> registeredPushGivenScreen("PushGivenScreen");

// Fixture for one or more launches. The order is signInForLaunch() if a user is wanted, launch(),
// then passStartPage(); tabs() and frontScreen() are meaningful after that. A second launch() in
// the same test starts over with a new delegate and no windows.
class LaunchTest : public shelltest::ShellTest {
protected:
    // Detaches the delegate and resets analytics first, because both belong to shared objects that
    // the next test would otherwise find as this one left them.
    void TearDown() override {
        Application::sharedApplication().setDelegate(nullptr);
        AnalyticsClient::shared().reset();
        ShellTest::TearDown();
    }
    // The delegate is registered before launchWithOptions(), since the launch is what calls into
    // it. Windows of an earlier launch are removed first, so delegate->window() and the driver
    // deal with the new one. A null options value is a plain start; a push is passed in as launch
    // options.
    void launch(const Value& options = nullptr) {
        Application::sharedApplication().removeAllWindows();
        delegate = std::make_shared<AppDelegate>();
        Application::sharedApplication().setDelegate(delegate);
        Application::sharedApplication().launchWithOptions(options);
        settle();
    }
    // The start page's time on the loop clock, then the screen it leads to.
    void passStartPage() {
        // Signed in, the start page's request must have reached the server before the clock is
        // moved. Signed out there is none to wait for, so the flag lets the wait end at once.
        ASSERT_TRUE(waitFor([&] { return server.plainJsonDecoded().size() >= 1 || !signedInAtLaunch; }));
        // The start page goes 2 s after its reply is handled, and the reply
        // comes in real time: the clock moves on until the page has gone.
        ASSERT_TRUE(waitFor([&] {
            // Three seconds outlast the page's two, so one step is enough once the reply has been
            // handled. A step taken before that does not remove the page, and the next turn tries
            // again.
            RunLoop::main().advanceClock(std::chrono::seconds(3));
            settle();
            return !delegate->welcomeView()->superview();
        }));
    }
    // Null whenever the root is not the tab shell, for instance while the start page is up or when
    // the login screen's navigation controller is the root. Tests use it to tell which of these
    // they have.
    std::shared_ptr<MyTabBarViewController> tabs() const {
        return std::dynamic_pointer_cast<MyTabBarViewController>(delegate->window()->rootViewController());
    }
    // The top of the selected tab's stack, or null if there is no shell or the tab holds no
    // navigation controller.
    std::shared_ptr<ViewController> frontScreen() const {
        auto t = tabs();
        auto nav = t ? std::dynamic_pointer_cast<NavigationController>(t->selectedViewController()) : nullptr;
        return nav ? nav->topViewController() : nullptr;
    }
    // Signs in and also sets the flag passStartPage() reads. A test that calls signIn() directly
    // leaves the flag false, which suits a launch that is expected to find the user signed out.
    void signInForLaunch(const std::string& isONet = "0") {
        signIn("13800000000", isONet);
        signedInAtLaunch = true;
    }
    // The mark the delegate stores as the current day once the app-open message has gone out:
    // "openApp_" and eight digits for year, month and day.
    static std::string today() { return "openApp_" + PXDateUtil::getNowDateStrByFormateString("yyyyMMdd"); }

    std::shared_ptr<AppDelegate> delegate;
    bool signedInAtLaunch = false;
};

Value openAppReply(Value content) { return {{"msgType", "openAppRsp"}, {"content", std::move(content)}}; }

TEST_F(LaunchTest, SignedOutTheLoginScreenFollowsTheStartPageAfterTwoSeconds) {
    // Starts from an undecided authorization, so that any other status at the end shows that the
    // launch asked.
    ABStore::shared().setAuthorization(kABAuthorizationStatusNotDetermined);
    launch();
    EXPECT_TRUE(delegate->welcomeView()->superview());
    passStartPage();
    EXPECT_FALSE(delegate->welcomeView()->superview());
    auto nav = std::dynamic_pointer_cast<MyNavigationController>(delegate->window()->rootViewController());
    ASSERT_TRUE(nav);
    auto login = std::dynamic_pointer_cast<PelixLoginNewViewController>(nav->topViewController());
    ASSERT_TRUE(login);
    for (const char* key : {"1", "a", "2", "验"}) login->codeField()->insertText(key);
    EXPECT_EQ(login->codeField()->text(), "12");  // the SMS code takes digits only
    EXPECT_EQ(delegate->configuresRun(), 1);
    // The contacts set-up asked for the address book.
    EXPECT_TRUE(waitFor([] { return ABAddressBook::getAuthorizationStatus() != kABAuthorizationStatusNotDetermined; }));
    EXPECT_FALSE(UserContext::getInstance()->userLoginState());
    EXPECT_EQ(sent(kOpenAppMsgType) + sent(kHardwareInfoMsgType), 0u);  // no number: no start-up messages
}

// A keychain or a settings file that no longer reads took the sign-in with
// it: the login screen says why the user is there, once.
TEST_F(LaunchTest, SignedOutByADamagedKeychainOrSettingsFileTheLoginScreenSaysSo) {
    for (bool keychain : {true, false}) {
        SCOPED_TRACE(keychain ? "keychain" : "settings file");
        // Signs in again on the second round, because the first one ended signed out.
        signIn();
        if (keychain) {
            // The JSON stops inside an open array, so it cannot be parsed.
            ASSERT_TRUE(Files::writeAtomically(Keychain::standard().file(), std::string_view("{\"format\": 1, \"keys\": [")));
            // As a restarted program finds it: the keychain reads the file again (a
            // change made around it is seen within a moment), the user context anew.
            ASSERT_TRUE(waitFor([] { return Keychain::standard().items().empty(); }));
        } else {
            // Flushes the sign-in's values before the file is overwritten, so that no unsaved
            // change is left when the damaged file is read.
            ASSERT_TRUE(UserDefaults::standard().synchronize());
            ASSERT_TRUE(Files::writeAtomically(UserDefaults::standard().filePath(), std::string_view("bplist00\x01")));
            UserDefaults::standard().synchronize();  // reads the changed file, as a restart would
        }
        UserContext::resetInstance();
        launch();
        passStartPage();
        auto nav = std::dynamic_pointer_cast<MyNavigationController>(delegate->window()->rootViewController());
        ASSERT_TRUE(nav);
        ASSERT_TRUE(std::dynamic_pointer_cast<PelixLoginNewViewController>(nav->topViewController()));
        EXPECT_TRUE(waitForToast("登录信息已损坏，请重新登录"));
        EXPECT_FALSE(UserContext::getInstance()->userLoginState());
        // Taking the notice clears it, so false means the login screen has already used it up.
        EXPECT_FALSE(Keychain::standard().takeSetAside()) << "told once";
        EXPECT_FALSE(UserDefaults::standard().takeSetAside()) << "told once";
    }
}

// A reply that ends the session takes the user from the tab they were on to
// the login screen, which says why in the reply's words.
TEST_F(LaunchTest, ASessionTheServerEndedIsToldOnTheLoginScreen) {
    signInForLaunch();
    launch();
    passStartPage();
    ASSERT_TRUE(tabs());
    // Set only after the shell is up, so the session is good throughout the launch and ends with
    // the request the tab makes.
    server.setReply("1.45.1", {{"msgType", "getRedPointsListRsp"},
                               {"content", {{"resultCode", "1"}, {"resultMsg", "登录已失效，请重新登录"}}}});
    ASSERT_TRUE(driver.tab(4));  // the mine tab asks for its red points
    // The root changes from the tab shell to a navigation controller with the login screen on top.
    // The reply comes in real time, hence the polling.
    ASSERT_TRUE(waitFor([&] {
        auto nav = std::dynamic_pointer_cast<MyNavigationController>(delegate->window()->rootViewController());
        return nav && std::dynamic_pointer_cast<PelixLoginNewViewController>(nav->topViewController());
    }));
    EXPECT_TRUE(waitForToast("登录已失效，请重新登录"));
    EXPECT_FALSE(UserContext::getInstance()->userLoginState());
    EXPECT_FALSE(UserContext::getInstance()->takeSessionEndedNotice()) << "told once";
}

// The start page shows the server's picture only from a reply that did what
// was asked: a refusal that names one keeps the default picture, no count-down.
TEST_F(LaunchTest, OnlyAStartPageReplyThatSucceededBringsItsPicture) {
    for (const char* resultCode : {"0", "3001"}) {
        SCOPED_TRACE(resultCode);
        server.setReply(kStartPageMsgType, {{"msgType", "startPageImageAndPopWindowInfoRsp"},
                                            {"content",
                                             {{"resultCode", resultCode},
                                              {"resultMsg", "失败"},
                                              {"imgUrl", server.url("/images/start_01.png")},
                                              {"title", "春季流量节"}}}});
        signInForLaunch();
        launch();
        passStartPage();
        // The skip button goes with the count-down and stands for the server's picture: "0" must
        // give a button, "3001" none. The shell has to follow in both cases.
        EXPECT_EQ(delegate->welcomeView()->skipButton() != nullptr, std::string(resultCode) == "0");
        ASSERT_TRUE(tabs());
    }
}

TEST_F(LaunchTest, ADayAlreadyRecordedSendsTheHardwareMessageButNotAppOpen) {
    signInForLaunch();
    // The stored mark equals today's, so the delegate takes the app-open message as already sent.
    UserContext::getInstance()->setCurrentDay(today());
    launch();
    ASSERT_TRUE(waitForSent(kHardwareInfoMsgType, 1));
    EXPECT_EQ(sent(kOpenAppMsgType), 0u);
    const auto hardware = server.decoded().front();
    EXPECT_EQ(hardware.fields["system"], "ios");
    EXPECT_EQ(hardware.fields["vendor"], "apple");
    // Compares the length only, nine characters: 12.100000 would pass and 12.1 would not.
    EXPECT_EQ(hardware.fields["version"].get<std::string>().size(), std::string("10.300000").size());

    passStartPage();
    ASSERT_TRUE(tabs());
    EXPECT_EQ(tabs()->viewControllers().size(), 5u);
    EXPECT_EQ(delegate->configuresRun(), 1);
}

TEST_F(LaunchTest, TheAppOpenReplySetsTheSwitchesAndTheKindOfTheNextShell) {
    signInForLaunch();
    server.setReply(kOpenAppMsgType, openAppReply({{"resultCode", "0"}, {"ext1", 0}, {"isUploadException", "yes"}}));
    launch();
    ASSERT_TRUE(waitForSent(kOpenAppMsgType, 1));
    auto user = UserContext::getInstance();
    EXPECT_EQ(user->currentDay(), today());
    EXPECT_TRUE(AnalyticsClient::shared().isEnabled());  // the number 0 counts as "0"
    EXPECT_EQ(user->isUploadPTracerData(), "yes");
    EXPECT_EQ(user->isONet(), "0");  // no "isyw"
    EXPECT_EQ(user->isUploadException(), "yes");
    passStartPage();
    ASSERT_EQ(tabs()->viewControllers().size(), 5u);

    server.setReply(kOpenAppMsgType, openAppReply({{"ext1", "1"}, {"isyw", "1"}}));
    // Sends the app-open message again although the day is recorded by now. This reply has no
    // resultCode, and its switches still take effect.
    delegate->waterUser();
    ASSERT_TRUE(waitForSent(kOpenAppMsgType, 2));
    EXPECT_FALSE(AnalyticsClient::shared().isEnabled());
    EXPECT_EQ(user->isUploadPTracerData(), "no");
    EXPECT_EQ(user->isONet(), "1");
    // The kind is read when a shell is built, so the root is rebuilt to get the four-tab one.
    AppManager::defaultManager()->resetRootViewController();
    settle();
    auto shell = tabs();
    ASSERT_EQ(shell->viewControllers().size(), 4u);
    const auto& items = shell->tabBar()->items();
    EXPECT_EQ(items[0]->title(), "金币");
    // Badge ids belong to the screen and not to the position: "05_" is at index 2 here but at
    // index 3 in the five-tab shell, where index 2 has "04_".
    EXPECT_EQ(UIViewBadge::badgeId(*items[2]), "05_");
    EXPECT_EQ(UIViewBadge::badgeCenterOffset(*items[2]->view()), (Point{-6, 6}));
    for (const auto& stack : shell->viewControllers()) {
        auto nav = std::dynamic_pointer_cast<NavigationController>(stack);
        EXPECT_STRNE(nav->viewControllers().front()->className(), "MyChengzhangBacViewController");
    }

    // The stored value is "1" at this point, so reading "0" afterwards proves that it was reset
    // and not just left alone.
    server.setReply(kOpenAppMsgType, openAppReply({{"isyw", nullptr}}));  // null counts as missing
    delegate->waterUser();
    ASSERT_TRUE(waitForSent(kOpenAppMsgType, 3));
    EXPECT_EQ(user->isONet(), "0");
}

TEST_F(LaunchTest, TheOwnSubscribersShellHasFiveTabsInOrder) {
    signInForLaunch();
    launch();
    passStartPage();
    auto shell = tabs();
    ASSERT_TRUE(shell);
    const char* screens[] = {"TongxinNewViewController", "ShenghuoNewViewController", "MyChengzhangBacViewController",
                             "Bussiness4ViewController", "WoNewViewController"};
    const char* titles[] = {"通信", "生活", "", "商圈", "我的"};
    const char* badges[] = {"02_", "03_", "04_", "05_", "06_"};
    // The three arrays run in parallel, one entry per tab from left to right. The middle tab has
    // an empty title.
    for (std::size_t i = 0; i < 5; ++i) {
        auto nav = std::dynamic_pointer_cast<MyNavigationController>(shell->viewControllers()[i]);
        ASSERT_TRUE(nav);
        EXPECT_STREQ(nav->viewControllers().front()->className(), screens[i]);
        EXPECT_EQ(shell->tabBar()->items()[i]->title(), titles[i]);
        EXPECT_EQ(UIViewBadge::badgeId(*shell->tabBar()->items()[i]), badges[i]);
    }
    EXPECT_EQ(UIViewBadge::badgeCenterOffset(*shell->tabBar()->items()[2]->view()), (Point{-6, 6}));
    EXPECT_EQ(shell->selectedIndex(), 0u);
    EXPECT_FALSE(shell->tabBar()->isTranslucent());

    // The first rebuild comes before the third tab is opened, the second after it. The second
    // shell must therefore take over a view that the previous one already hosted, and the tree may
    // hold it only once.
    AppManager::defaultManager()->resetRootViewController();  // the game's view is hosted once
    settle();
    ASSERT_TRUE(driver.tab(2));
    AppManager::defaultManager()->resetRootViewController();
    settle();
    ASSERT_TRUE(driver.tab(2));
    EXPECT_EQ(driver.findAll([](const View& v) { return v.accessibilityIdentifier() == "eaglView"; }).size(), 1u);
}

TEST_F(LaunchTest, TheSameMonthAYearLaterKeepsTheFlowFigures) {
    auto user = UserContext::getInstance();
    user->setCurrentMonth(PXDateUtil::getNowDateStrByFormateString("MM"));  // stored a year ago: only the month is kept
    user->setUseFlow(std::string("1.2"));
    user->setLeftFlow(std::string("0.8"));
    AppDelegate().clearSomeDateInMonthFirst();
    EXPECT_EQ(user->useFlow(), "1.2");
    // No real month is "13", so this differs from the current one whenever the test runs.
    user->setCurrentMonth(std::string("13"));  // any other month
    AppDelegate().clearSomeDateInMonthFirst();
    EXPECT_EQ(user->useFlow(), "");
    EXPECT_EQ(user->leftFlow(), "");
    // The new month is stored along with the clearing, so a further call in the same month leaves
    // the figures alone.
    EXPECT_EQ(user->currentMonth(), PXDateUtil::getNowDateStrByFormateString("MM"));
}

TEST_F(LaunchTest, APushThatLaunchedTheApplicationIsRoutedOnceAfterTheShell) {
    signInForLaunch();
    launch(Application::launchOptionsForRemoteNotification({{"class", MessageCenterMainViewController::kClassName}}));
    // The start page is still up, so the push has to be kept until there is a shell to open it in.
    EXPECT_FALSE(tabs());
    passStartPage();
    ASSERT_TRUE(tabs());
    EXPECT_TRUE(std::dynamic_pointer_cast<MessageCenterMainViewController>(frontScreen()));
    auto nav = std::dynamic_pointer_cast<NavigationController>(tabs()->selectedViewController());
    // The tab's own first screen plus the message centre; a push routed twice would make it three.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(LaunchTest, APushOnTheSignedOutPathOpensNothing) {
    launch(Application::launchOptionsForRemoteNotification({{"class", MessageCenterMainViewController::kClassName}}));
    passStartPage();
    auto nav = std::dynamic_pointer_cast<MyNavigationController>(delegate->window()->rootViewController());
    ASSERT_TRUE(nav);
    // Only the login screen is on the stack, so the push was not opened over it.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(LaunchTest, PushesOpenBaseScreensAndPagesOfTheAllowedHostsWhenTapped) {
    signInForLaunch();
    launch();
    passStartPage();
    auto nav = std::dynamic_pointer_cast<NavigationController>(tabs()->selectedViewController());
    auto route = [&](const Value& push) { delegate->handleRemoteNotification(&push); };
    const std::size_t before = PushClient::shared().receivedNotificationCount();

    driver.deliverPush({{"class", MessageCenterMainViewController::kClassName}});  // in front: counted, nothing opens
    settle();
    EXPECT_EQ(PushClient::shared().receivedNotificationCount(), before + 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    route(Value({{"class", "MyNavigationController"}}));  // not a base screen
    route(Value({{"url", "http://127.0.0.1/plain"}}));     // not HTTPS
    route(Value({{"url", "https://elsewhere.example/x"}}));
    // In a URL the part before the @ is user information, so the host here is elsewhere.example
    // even though the text begins with an allowed address.
    route(Value({{"url", "https://127.0.0.1@elsewhere.example/"}}));
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    Value both = {{"class", MessageCenterMainViewController::kClassName}, {"url", "https://127.0.0.1:18446/page"}, {"title", "活动"}};
    Application::sharedApplication().openRemoteNotification(both);  // a tap: inactive, then active
    settle();
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    auto web = std::dynamic_pointer_cast<MyWebViewController>(nav->topViewController());
    ASSERT_TRUE(web);  // the address wins over the class
    EXPECT_EQ(web->webUrl(), "https://127.0.0.1:18446/page");
    EXPECT_EQ(web->webTitle(), "活动");
    EXPECT_TRUE(web->hidesBottomBarWhenPushed());
}

TEST_F(LaunchTest, APushHandsItsExchangeOnlyToAScreenThatTakesIt) {
    signInForLaunch();
    launch();
    passStartPage();
    auto nav = std::dynamic_pointer_cast<NavigationController>(tabs()->selectedViewController());
    // Routes one push and returns the screen then on top. If nothing opened, that is the tab's
    // first screen, and the casts to the expected class below fail.
    auto route = [&](const Value& push) {
        delegate->handleRemoteNotification(&push);
        settle();
        return std::dynamic_pointer_cast<PelixBaseViewController>(nav->topViewController());
    };
    auto given = route(Value({{"class", "PushGivenScreen"}, {"exchange", {{"name", "张三"}}}}));
    ASSERT_TRUE(std::dynamic_pointer_cast<PushGivenScreen>(given));
    // Parsed back before comparing, so spacing and key order in the string do not matter.
    EXPECT_EQ(PelixBaseViewController::dictionaryWithJsonString(given->exchangeJsonString()),
              Value({{"name", "张三"}}));
    // Takes the screen off again, so that the next one found on top comes from the next push.
    nav->popViewControllerAnimated(false);
    // Not an object: nothing handed over.
    given = route(Value({{"class", "PushGivenScreen"}, {"exchange", "{\"name\":\"张三\"}"}}));
    ASSERT_TRUE(std::dynamic_pointer_cast<PushGivenScreen>(given));
    EXPECT_EQ(given->exchangeJsonString(), "");
    nav->popViewControllerAnimated(false);
    // The web container would open the page of any host with the session.
    auto web = route(Value({{"class", "MyWebViewController"}, {"exchange", {{"webUrl", "https://elsewhere.example/"}}}}));
    ASSERT_TRUE(std::dynamic_pointer_cast<MyWebViewController>(web));
    EXPECT_EQ(web->exchangeJsonString(), "");
}

TEST_F(LaunchTest, TheUserAgentCarriesTheMarkOnce) {
    AppDelegate first;
    first.setUserAgent();
    first.setUserAgent();
    auto agent = UserDefaults::standard().stringForKey("UserAgent");
    ASSERT_TRUE(agent);
    // The last occurrence starts exactly ten characters before the end, so the mark is a suffix.
    // The next check finds the first and last occurrence at the same place, so the second call
    // added nothing.
    EXPECT_EQ(agent->size() - agent->rfind(";pelix_IOS"), std::string(";pelix_IOS").size());
    EXPECT_EQ(agent->find(";pelix_IOS"), agent->rfind(";pelix_IOS"));
}

TEST_F(LaunchTest, EverySharingPlatformTheScreensShareToIsConnected) {
    // Clears connections made by earlier launches, so those found below come from this one.
    SharingClient::shared().reset();
    launch();
    // Weibo, QZone, the messenger's chats and timeline, QQ, mail and SMS.
    for (int platform : {1, 6, 22, 23, 24, 18, 19}) EXPECT_TRUE(SharingClient::shared().isPlatformConnected(platform)) << platform;
}

TEST_F(LaunchTest, ATapOnTheMineTabsDottedRowMarksItSeen) {
    signInForLaunch();
    // The two level ids joined by an underscore make the badge key "06_12" used below.
    server.setReply("1.45.1", {{"msgType", "getRedPointsListRsp"},
                               {"content", {{"resultCode", "0"},
                                            {"itemList", Value::array({Value{{"level1Id", "06"}, {"level2Id", "12"},
                                                                             {"timeStamp", "t1"}}})}}}});
    launch();
    passStartPage();
    ASSERT_TRUE(driver.tab(4));
    // The dot has to be stored before the tab is shown again, and the reply that brings it arrives
    // in real time.
    ASSERT_TRUE(waitFor([] { return RedBadge::checkNeedShowBadge("06_12"); }));
    ASSERT_TRUE(driver.tab(0));  // back to the mine tab: its rows are drawn with the stored dots
    ASSERT_TRUE(driver.tab(4));
    ASSERT_TRUE(driver.findByAccessibilityLabel(UIViewBadge::kDotIdentifier));
    // The tap itself must clear the stored badge, as it is checked at once, without a wait.
    ASSERT_TRUE(driver.tapText("我的权益"));
    EXPECT_FALSE(RedBadge::checkNeedShowBadge("06_12"));
}

}  // namespace

// The screens the TV module makes by name, whose libraries nothing else in
// the application names, are linked into it.
TEST(ApplicationScreens, TheTvModulesScreensMadeByNameAreLinked) {
    for (const char* name : {"VideoDetailViewController", "NetRaidersViewController"})
        EXPECT_TRUE(platform::ClassRegistry::shared().makeViewController(name)) << name;
}
