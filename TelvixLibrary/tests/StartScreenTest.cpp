#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "TelvixLibrary/CHKeychain.h"
#include "TelvixLibrary/DUVAManager.h"
#include "TelvixLibrary/NSUserDefaultsManager.h"
#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/TelvixLibrary.h"
#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "TelvixLibrary/screens/MainViewController.h"
#include "TelvixLibrary/screens/StartViewController.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "sandbox/iptv/IptvStandIn.h"

using namespace platform;
using sandbox::IptvStandIn;
using sandbox::Reply;

namespace {

class HostScreen : public ViewController {
public:
    const char* className() const override { return "HostScreen"; }
};

class TelvixStartTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        telvixtest::trustSandbox();
        telvixtest::forgetStoredState();
        server.start();
        auto& settings = Settings::shared();
        for (const char* key : {"telvix.register_base_url", "telvix.userservice_base_url", "telvix.facade_base_url"})
            settings.set(key, server.baseUrl());
        settings.set("telvix.boot_base_url", server.baseUrl() + "/Zorvel-server");
        // No location tip in the way.
        settings.set("device.location_authorization", "authorizedWhenInUse");
        host = std::make_shared<HostScreen>();
        nav = std::make_shared<NavigationController>(host);
        window->setRootViewController(nav);
        settle();
        NotificationCenter::defaultCenter().addObserver(
            kAnonymousUserLoginCompleteNotification, [this](const Notification&) { ++logins; }, this);
        NotificationCenter::defaultCenter().addObserver(
            kBootCompleteNotification,
            [this](const Notification&) {
                ++boots;
                bootedAt = RunLoop::main().now();
            },
            this);
    }
    void TearDown() override {
        for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
        RunLoop::main().runFor(std::chrono::milliseconds(30));
        NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        server.stop();
        Settings::shared().clearOverrides();
        UiTest::TearDown();
    }
    void open(std::optional<std::string> phone = "13800000000") {
        TelvixLibrary::startTelvixWithTargetPhoneNumberFlowViewController(host, phone, std::make_shared<ViewController>());
        settle();
    }
    std::shared_ptr<StartViewController> startScreen() {
        for (auto& vc : nav->viewControllers())
            if (auto s = std::dynamic_pointer_cast<StartViewController>(vc)) return s;
        return nullptr;
    }
    std::size_t sent(const char* path) const { return server.decoded(path).size(); }
    bool waitSent(const char* path, std::size_t n = 1) {
        return telvixtest::waitFor([&] { return sent(path) >= n; }) &&
               (RunLoop::main().runFor(std::chrono::milliseconds(40)), true);
    }
    static std::string field(const sandbox::IptvRequest& r, const char* key) { return r.fields.value(key, "(none)"); }

    IptvStandIn server;
    std::shared_ptr<HostScreen> host;
    int logins = 0, boots = 0;
    RunLoop::TimePoint bootedAt;
    // Seconds of the loop clock since the boot switches arrived.
    double sinceBoot() const { return std::chrono::duration<double>(RunLoop::main().now() - bootedAt).count(); }
};

}  // namespace

TEST_F(TelvixStartTest, AFirstStartSignsInAnonymouslyAndThenThePhoneNumber) {
    open();
    ASSERT_TRUE(startScreen());
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(TelvixGlobals::sharedInstance().isFirstTime());
    ASSERT_TRUE(waitSent(IptvStandIn::kGetJidPath));

    auto anonymous = server.decoded(IptvStandIn::kAnonymousLoginPath);
    ASSERT_EQ(anonymous.size(), 1u);
    EXPECT_EQ(field(anonymous[0], "devicetype"), "MOBILE");
    EXPECT_EQ(field(anonymous[0], "idType"), "1");
    EXPECT_EQ(field(anonymous[0], "deviceid"), TelvixGlobals::sharedInstance().deviceId());
    auto login = server.decoded(IptvStandIn::kUserLoginPath);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(field(login[0], "type"), "other");
    EXPECT_EQ(field(login[0], "userSource"), "3");
    EXPECT_EQ(field(login[0], "username"), "13800000000");
    EXPECT_EQ(field(login[0], "uid"), "900000000000123");
    EXPECT_EQ(field(login[0], "validateCode"), Settings::shared().string("telvix.validate_code"));
    auto jid = server.decoded(IptvStandIn::kGetJidPath);
    ASSERT_EQ(jid.size(), 1u);
    EXPECT_EQ(field(jid[0], "uid"), "1000000000000731");
    EXPECT_EQ(field(jid[0], "userType"), "2");
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(sent(IptvStandIn::kRegisterUserPath), 0u);

    EXPECT_EQ(NSUserDefaultsManager::getObjectForKey("uid"), Value(1000000000000731LL));
    EXPECT_EQ(NSUserDefaultsManager::getObjectForKey("phonenumber"), Value("13800000000"));
    EXPECT_EQ(NSUserDefaultsManager::getObjectForKey("anonymousUid"), Value("900000000000123"));
    // The access key is kept in the keychain only.
    EXPECT_FALSE(NSUserDefaultsManager::getObjectForKey("anonymousSK"));
    EXPECT_EQ(CHKeychain::load(DUVAManager::kAnonymousSKItem), Value("b7c1e0f4a29d4c6b8e3f5a1d2c7e9b04"));
    // Service addresses of types 2, 1: the first of type 1, on the port the
    // stand-in runs on (a free one here, not its usual port).
    EXPECT_EQ(TelvixGlobals::sharedInstance().registUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/regist");
}

TEST_F(TelvixStartTest, AnUnknownNumberIsRegisteredOnce) {
    server.setReply(IptvStandIn::kUserLoginPath, Value{{"code", 1}, {"msg", "user not found"}});
    server.setReply(IptvStandIn::kAnonymousLoginPath,
                    Value::parse(R"({"code":0,"uid":"9001","sk":"s","serviceAddrs":[
                        {"serviceType":2,"serviceAddr":"a"},{"serviceType":1,"serviceAddr":"b"},{"serviceType":"1","serviceAddr":"c"}]})"));
    open();
    ASSERT_TRUE(waitSent(IptvStandIn::kGetJidPath));
    auto registration = server.decoded(IptvStandIn::kRegisterUserPath);
    ASSERT_EQ(registration.size(), 1u);
    EXPECT_EQ(field(registration[0], "uid"), "9001");
    EXPECT_EQ(field(registration[0], "userSource"), "3");
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(TelvixGlobals::sharedInstance().registUrl(), "http://b");
}

TEST_F(TelvixStartTest, TheSameNumberWithAStoredUidSendsOnlyTheChatIdentityRequest) {
    NSUserDefaultsManager::saveObjectForKey(Value("13800000000"), "phonenumber");
    NSUserDefaultsManager::saveObjectForKey(Value(4242), "uid");
    open();
    ASSERT_TRUE(waitSent(IptvStandIn::kGetJidPath));
    EXPECT_EQ(field(server.decoded(IptvStandIn::kGetJidPath)[0], "uid"), "4242");
    EXPECT_EQ(sent(IptvStandIn::kAnonymousLoginPath), 0u);
    EXPECT_EQ(sent(IptvStandIn::kUserLoginPath), 0u);
}

TEST_F(TelvixStartTest, AnotherNumberOrAStoredZeroForgetsTheUid) {
    for (auto [stored, uid] : {std::pair{"13900000000", Value(4242)}, {"13800000000", Value(0)}}) {
        server.clearRecords();
        NSUserDefaultsManager::saveObjectForKey(Value(stored), "phonenumber");
        NSUserDefaultsManager::saveObjectForKey(uid, "uid");
        open();
        ASSERT_TRUE(waitSent(IptvStandIn::kGetJidPath));
        EXPECT_EQ(sent(IptvStandIn::kAnonymousLoginPath), 1u) << stored;
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(TelvixStartTest, RegistrationThenBootThenTheVideoHomeThreeSecondsLater) {
    server.setReply(IptvStandIn::kRegisterPath, Value{{"result", "112"}, {"KwandelId", "KW-112"}});
    open();
    ASSERT_TRUE(waitSent(IptvStandIn::kBootPath));
    auto registration = server.decoded(IptvStandIn::kRegisterPath);
    ASSERT_EQ(registration.size(), 1u);
    EXPECT_EQ(registration[0].fields.size(), 15u);
    EXPECT_EQ(field(registration[0], "imei"), DUVAManager::sharedInstance()->imei());
    EXPECT_EQ(field(registration[0], "imsi"), field(registration[0], "imei"));
    EXPECT_EQ(field(registration[0], "mac"), DUVAManager::sharedInstance()->getMacAddress());
    EXPECT_EQ(NSUserDefaultsManager::getObjectForKey("KwandelId"), Value("KW-112"));

    ASSERT_TRUE(telvixtest::waitFor([&] { return boots == 1; }));
    auto& globals = TelvixGlobals::sharedInstance();
    EXPECT_TRUE(globals.bootRequestComplete());
    EXPECT_EQ(globals.duvaFlow(), "1");
    EXPECT_EQ(globals.chatRoom(), "1");
    EXPECT_EQ(globals.startUpImagePath(), server.url("/images/startup.jpg"));
    auto start = startScreen();
    // When the start image gives way, by the loop clock: the picture's fetch
    // runs in real time, which a loaded machine can stretch past the three seconds.
    std::optional<double> leftAt;
    auto watch = Timer::scheduled(std::chrono::milliseconds(10), true, [&](Timer&) {
        if (!leftAt && nav->topViewController() != start) leftAt = sinceBoot();
    });
    ASSERT_TRUE(telvixtest::waitFor([&] { return start->backGroudImageView()->image() != nullptr; }));
    driver.wait(std::max(0.0, 3.05 - sinceBoot()));
    watch->invalidate();
    ASSERT_TRUE(leftAt);
    EXPECT_GE(*leftAt, 3.0);
    auto home = std::dynamic_pointer_cast<MainViewController>(nav->topViewController());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->phoneNumber(), "13800000000");
    EXPECT_TRUE(globals.test());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(nav->navigationBar()->isTranslucent());
    EXPECT_EQ(nav->navigationBar()->barTintColor(), Color::rgb(0, 145, 234));
    EXPECT_EQ(nav->navigationBar()->titleTextAttributes().font->pointSize(), 20);

    // Its back button leaves the module and ends the network monitoring.
    TelvixReachabilityManager::sharedManager().startMonitoring();
    home->backButtonTapped();
    settle();
    EXPECT_EQ(nav->topViewController(), host);
    EXPECT_FALSE(TelvixReachabilityManager::sharedManager().isMonitoring());
}

TEST_F(TelvixStartTest, RegistrationOutcomesNeverStopTheBoot) {
    struct Case {
        const char* name;
        Reply reply;
    };
    for (auto& c : {Case{"result 0", Reply::json(Value{{"result", "0"}, {"KwandelId", "KW-0"}})},
                    Case{"no object", Reply::json(Value::array({1}))}, Case{"dropped", Reply::drop()}}) {
        server.clearRecords();
        boots = 0;
        server.setRawReplies(IptvStandIn::kRegisterPath, {c.reply});
        open();
        ASSERT_TRUE(telvixtest::waitFor([&] { return boots == 1; })) << c.name;
        EXPECT_FALSE(NSUserDefaultsManager::getObjectForKey("KwandelId")) << c.name;
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(TelvixStartTest, ABootWithoutChatRoomAndWithoutImagesStillHandsOver) {
    Value boot = server.fixtureReply(IptvStandIn::kBootPath);
    boot.erase("chatRoom");
    boot["STARTUP_IMAGE_PATH"] = server.url("/images/missing.jpg");
    boot["DEFAULT_STARTUP_IMAGE_PATH"] = server.url("/images/gone.jpg");
    server.setReply(IptvStandIn::kBootPath, boot);
    TelvixGlobals::sharedInstance().setChatRoom("left over");
    open();
    ASSERT_TRUE(telvixtest::waitFor([&] { return boots == 1; }));
    EXPECT_FALSE(TelvixGlobals::sharedInstance().chatRoom());
    auto start = startScreen();
    auto fallback = Image::named(StartViewController::kFallbackImage);
    ASSERT_TRUE(fallback);
    ASSERT_TRUE(telvixtest::waitFor([&] { return start->backGroudImageView()->image() == fallback; }));
    driver.wait(3.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainViewController>(nav->topViewController()));
}

TEST_F(TelvixStartTest, AFailedBootShowsTheFallbackAndStays) {
    server.setRawReplies(IptvStandIn::kBootPath, {Reply::text(503, "busy")});
    open();
    auto start = startScreen();
    ASSERT_TRUE(telvixtest::waitFor([&] { return start->backGroudImageView()->image() != nullptr; }));
    EXPECT_EQ(start->backGroudImageView()->image(), Image::named(StartViewController::kFallbackImage));
    driver.wait(3.5);
    EXPECT_EQ(nav->topViewController(), start);
}

TEST_F(TelvixStartTest, AFailedLoginAsksAndReturnsToTheHost) {
    server.setRawReplies(IptvStandIn::kAnonymousLoginPath, {Reply::drop()});
    open();
    ASSERT_TRUE(driver.waitForText("请求超时,请重试", 10));
    EXPECT_TRUE(driver.findByText("提示"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    settle();
    EXPECT_EQ(nav->topViewController(), host);
}

TEST_F(TelvixStartTest, RepliesThatAreNoAnswerEndTheUserChainSilently) {
    struct Case {
        const char* path;
        Reply reply;
    };
    for (auto& c : {Case{IptvStandIn::kAnonymousLoginPath, Reply::json(Value{{"code", 3}})},
                    Case{IptvStandIn::kUserLoginPath, Reply::json(Value{{"uid", 5}})},
                    Case{IptvStandIn::kUserLoginPath, Reply::json(Value::array({0}))},
                    Case{IptvStandIn::kUserLoginPath, Reply::json(Value{{"code", "zero"}})}}) {
        server.clearRecords();
        server.clearReplies();
        logins = 0;
        server.setRawReplies(c.path, {c.reply});
        open();
        ASSERT_TRUE(waitSent(c.path)) << c.path;
        ASSERT_TRUE(waitSent(IptvStandIn::kBootPath));
        RunLoop::main().runFor(std::chrono::milliseconds(100));
        EXPECT_EQ(logins, 0) << c.reply.body;
        EXPECT_EQ(sent(IptvStandIn::kRegisterUserPath), 0u) << c.reply.body;
        EXPECT_EQ(sent(IptvStandIn::kGetJidPath), 0u) << c.reply.body;
        EXPECT_TRUE(AlertView::visibleAlerts().empty());
        EXPECT_FALSE(NSUserDefaultsManager::getObjectForKey("uid"));
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(TelvixStartTest, EveryStartReplacesTheHostScreens) {
    auto flowA = std::make_shared<ViewController>(), flowB = std::make_shared<ViewController>();
    TelvixLibrary::startTelvixWithTargetPhoneNumberFlowViewController(host, std::nullopt, flowA);
    settle();
    EXPECT_EQ(TelvixGlobals::sharedInstance().phoneNum(), "");
    auto other = std::make_shared<HostScreen>();  // in no navigation stack: nothing is pushed
    TelvixLibrary::startTelvixWithTargetPhoneNumberFlowViewController(other, "13800000000", flowB);
    settle();
    EXPECT_EQ(TelvixGlobals::sharedInstance().rootViewController(), other);
    EXPECT_EQ(TelvixGlobals::sharedInstance().flowViewController(), flowB);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST(TelvixScreensTest, TheScreensAreFoundByName) {
    auto& registry = ClassRegistry::shared();
    EXPECT_TRUE(std::dynamic_pointer_cast<StartViewController>(registry.makeViewController("StartViewController")));
    EXPECT_TRUE(std::dynamic_pointer_cast<MainViewController>(registry.makeViewController("MainViewController")));
}

TEST(TelvixDeviceTest, TheDeviceIdentifierIsKeptWithoutDashes) {
    telvixtest::forgetStoredState();
    auto manager = DUVAManager::sharedInstance();
    std::string first = manager->imei();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find('-'), std::string::npos);
    EXPECT_EQ(manager->imei(), first);
    CHKeychain::saveData(DUVAManager::kImeiItem, Value("AB-CD-EF"));
    EXPECT_EQ(manager->imei(), "ABCDEF");
}

TEST_F(TelvixStartTest, ThePhonesBackFromTheVideoHomeLeavesTheModuleAndItsBarLogo) {
    open();
    ASSERT_TRUE(telvixtest::waitFor([&] { return boots == 1; }));
    driver.wait(3.1 - sinceBoot());
    auto home = std::dynamic_pointer_cast<MainViewController>(nav->topViewController());
    ASSERT_TRUE(home);
    ASSERT_TRUE(nav->navigationBar()->viewWithTag(BaseViewPagerController::kBarLogoTag));
    TelvixReachabilityManager::sharedManager().startMonitoring();

    // A pop that bypasses the bar's own back button: the start image is no stop on the way out.
    ASSERT_TRUE(driver.back());
    settle();
    EXPECT_EQ(nav->topViewController(), host);
    EXPECT_FALSE(nav->navigationBar()->viewWithTag(BaseViewPagerController::kBarLogoTag));
    EXPECT_FALSE(TelvixReachabilityManager::sharedManager().isMonitoring());
}
