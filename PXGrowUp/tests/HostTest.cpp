// The game host: the engine's one view and its size, the first scene, pause
// and resume with the screen, the client-info store, day and night, and the
// casual game's address.
#include "PXGrowUp/ChengZhangViewController.h"
#include "PXGrowUp/Cocos2dxAppDelegate.h"
#include "PXGrowUp/MyCocos2dxManager.h"
#include "PXGrowUp/tests/GameTestSupport.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/GLViewImpl.h"
#include "platform/crypto/Base64.h"
#include "platform/ui/Application.h"
#include "platform/ui/EngineHostView.h"

using cocos2d::Director;

namespace {

// Plays the system's part towards the game host: it makes the screen appear and disappear, sends
// the app to the background and calls the gateway, then reads the outcome from the director,
// GameData or the stored defaults. The manager, the director and the app delegate are shared by
// all tests, so SetUp and TearDown bring them back to a known state. No frame is drawn unless a
// test calls frame(), and a scene asked for becomes the running one only with the next frame.
class HostTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ui.set();
        MyCocos2dxManager::shareInstance().initCocos2dx();
        // The flag is static and outlives a test, so one that left it set would change when the
        // next one pauses.
        Cocos2dxAppDelegate::setGLViewAttached(false);
    }
    void TearDown() override {
        Director::getInstance()->end();
        // The shared director keeps its pause, so a test that ended paused would hand it on to the
        // next.
        Director::getInstance()->resume();
        ui.clear();
        GameTest::TearDown();
    }
    gametest::TestWindow ui;

    // One frame 1/60 s after the last.
    void frame() {
        // The time is kept by hand and starts at 10, so the first frame is drawn at about 10.017
        // however fast the test runs.
        clock += 1.0 / 60;
        Director::getInstance()->drawFrame(clock);
    }
    // The scene is only a container; the name that tells the screens apart is on its first child.
    // Without a scene or a child the answer is empty, which matches no name.
    static std::string runningLayer() {
        auto* scene = Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return "";
        return scene->getChildren().front()->getName();
    }
    // Only puts the screen in the window and has its view made. The tests call viewWillAppear
    // themselves, since that is the step that starts or resumes the game.
    std::shared_ptr<ChengZhangViewController> showGame() {
        auto screen = std::make_shared<ChengZhangViewController>();
        ui.window->setRootViewController(screen);
        screen->view();
        return screen;
    }
    double clock = 10;
};

}  // namespace

TEST_F(HostTest, TheViewIsSizedInPixelsAtTheDesignResolution) {
    auto& manager = MyCocos2dxManager::shareInstance();
    ASSERT_NE(manager.eaglView(), nullptr);
    manager.updateGLViewSize(375, 618);
    auto* glview = Director::getInstance()->getOpenGLView();
    // The size is given in points and doubled to pixels: 375 x 618 becomes 750 x 1236. The design
    // size stays 720 x 1168 whatever the frame.
    EXPECT_FLOAT_EQ(glview->getFrameSize().width, 750);
    EXPECT_FLOAT_EQ(glview->getFrameSize().height, 1236);
    EXPECT_FLOAT_EQ(glview->getDesignResolutionSize().width, 720);
    EXPECT_FLOAT_EQ(glview->getDesignResolutionSize().height, 1168);
    // NO_BORDER scales by the larger ratio, here 1236 / 1168 = 1.058 and not 750 / 720 = 1.042.
    // The height fits exactly and the width, about 762 pixels, is cut by some 12.
    EXPECT_EQ(glview->getResolutionPolicy(), cocos2d::ResolutionPolicy::NO_BORDER);
    manager.initCocos2dx();  // once only
    EXPECT_EQ(static_cast<cocos2d::GLViewImpl*>(glview)->getEAGLView(), manager.eaglView());
}

TEST_F(HostTest, TheFirstAppearanceStartsTheLoadingSceneOnce) {
    auto screen = showGame();
    EXPECT_EQ(MyCocos2dxManager::shareInstance().eaglView()->superview(), screen->view());
    // The engine's view comes first among the subviews and so lies beneath any others.
    EXPECT_EQ(screen->view()->subviews().front(), MyCocos2dxManager::shareInstance().eaglView());
    screen->viewWillAppear(false);
    frame();
    EXPECT_EQ(runningLayer(), "LoadingScene");
    EXPECT_EQ(data->m_MsgType, 200);
    auto* first = Director::getInstance()->getRunningScene();

    screen->viewDidDisappear(false);
    EXPECT_TRUE(Director::getInstance()->isPaused());
    screen->viewWillAppear(false);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    frame();
    // The same scene object still runs: a second appearance resumes the game and does not start it
    // afresh.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first);
}

TEST_F(HostTest, ASignedInGameStartsInTheGarden) {
    // Set before the first appearance, because that is when the first scene is chosen.
    data->loginState = LOGIN_SUCCESS;
    auto screen = showGame();
    screen->viewWillAppear(false);
    frame();
    EXPECT_EQ(runningLayer(), "MainScene");

    // A refresh is under way after the garden returns; its end clears the refresh flags.
    screen->viewDidDisappear(false);
    screen->viewWillAppear(false);
    EXPECT_TRUE(data->isUpdateInfoing);
    // Sets by hand what the replies of a refresh would set. The notification then runs the
    // garden's handler at once, so no frame is needed before the checks.
    data->updateInfoDone = true;
    data->getWeatherInfoRsp = true;
    cocos2d::NotificationCenter::getInstance()->postNotification("MainScene");
    EXPECT_FALSE(data->isUpdateInfoing);
    EXPECT_FALSE(data->updateInfoDone);
    EXPECT_FALSE(data->getWeatherInfoRsp);
}

TEST_F(HostTest, BackgroundPausesOnlyAShownOrSignedInGame) {
    auto& app = Cocos2dxAppDelegate::shared();
    // The game is neither attached nor signed in yet, so there is nothing to pause.
    app.applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isPaused());
    Cocos2dxAppDelegate::setGLViewAttached(true);
    app.applicationDidEnterBackground();
    EXPECT_TRUE(Director::getInstance()->isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(Director::getInstance()->isPaused());

    MyCocos2dxManager::shareInstance().releaseData();
    EXPECT_FALSE(Cocos2dxAppDelegate::isGLViewAttached());
    // The fixture's own pointer keeps the old GameData alive, so the new instance cannot have the
    // same address by chance.
    EXPECT_NE(GameData::getInstance().get(), data.get());
}

TEST_F(HostTest, TheStoreReadsDefaultsAndRoundTrips) {
    auto gateway = CallToJava::getInstance();
    // Values other than the defaults, so that the load is seen to overwrite them: 7 becomes 20000
    // and the hidden flag is shown again.
    data->selfStatus.flowCoinLimit = 7;
    data->btIsShow_vec[1] = false;
    gateway->loadClientInfo();
    EXPECT_EQ(data->selfStatus.flowCoinLimit, 20000);
    EXPECT_FLOAT_EQ(data->selfStatus.balance, 0);
    EXPECT_EQ(data->m_weatherinfo2.Wendu, "");
    for (bool shown : data->btIsShow_vec) EXPECT_TRUE(shown);
    EXPECT_FALSE(data->isGoodsUsing("a_w_160111"));

    data->selfStatus.balance = 12.5f;
    data->selfStatus.level = 31;
    data->selfStatus.coinSize = "3";
    data->m_weatherinfo3 = {"07", "9°C / 15°C", "good"};
    data->setGoodsCount("p_i_160111", 4);
    data->setGoodsUsing("a_w_160111", 1);
    data->btIsShow_vec[3] = false;
    gateway->saveClientInfo();
    // With the instance gone, the values can come back only from the store. The fixture's data
    // still points to the old object, so the checks below use fresh.
    GameData::destroyInstance();
    auto fresh = GameData::getInstance();
    gateway->loadClientInfo();
    EXPECT_FLOAT_EQ(fresh->selfStatus.balance, 12.5f);
    EXPECT_EQ(fresh->selfStatus.level, 31);
    EXPECT_EQ(fresh->selfStatus.coinSize, "3");
    EXPECT_EQ(fresh->m_weatherinfo3.Wendu, "9°C / 15°C");
    EXPECT_EQ(fresh->getGoodsCount("p_i_160111"), 4);
    EXPECT_TRUE(fresh->isGoodsUsing("a_w_160111"));
    // Entry 3 comes back hidden and entry 0 shown, so the flags are stored one by one.
    EXPECT_FALSE(fresh->btIsShow_vec[3]);
    EXPECT_TRUE(fresh->btIsShow_vec[0]);
}

TEST_F(HostTest, DayAndNightChangesAreToldOnce) {
    gametest::GameEars ears({"UpdateBackground"});
    auto gateway = CallToJava::getInstance();
    setNow(2026, 3, 5, 20);
    gateway->UpdateBackground();
    // It is still 20:00, so this second call finds no change and posts nothing.
    gateway->UpdateBackground();
    EXPECT_FALSE(data->isDaytime);
    EXPECT_EQ(ears.heard.size(), 1u);
    setNow(2026, 3, 6, 10);
    // UpdateInfo makes the same day and night check, so the change to 10:00 brings the second
    // notification.
    gateway->UpdateInfo(0);
    EXPECT_TRUE(data->isDaytime);
    EXPECT_EQ(ears.heard.size(), 2u);
}

TEST_F(HostTest, TheCasualGameIsGivenTheNumberOnly) {
    auto& app = platform::Application::sharedApplication();
    app.clearOpenedURLs();
    data->telephone = "13800002222";
    data->token = "secret";
    CallToJava::getInstance()->openGameApp();  // no such app here: the download page
    ASSERT_EQ(app.openedURLs().size(), 1u);
    EXPECT_EQ(app.openedURLs()[0], platform::Settings::shared().string("game.casual_game_download_url"));

    std::string opened;
    // With a handler for the scheme the game counts as present, and its own address is opened in
    // place of the download page.
    app.setURLHandlerForScheme("Mervik", [&](const std::string& url) {
        opened = url;
        return true;
    });
    CallToJava::getInstance()->openGameApp();
    // The text is the number and a dash with nothing after it; the token "secret" must not be in
    // there. Its 12 bytes give 16 Base64 characters without padding.
    EXPECT_EQ(opened, "Mervik://" + platform::Base64::encode(platform::toBytes("13800002222-")));
    // The handler refers to the local variable opened and the application outlives this test, so
    // it has to be removed before the end.
    app.setURLHandlerForScheme("Mervik", nullptr);
}

TEST_F(HostTest, TheUserDefaultValueIsStoredAsText) {
    // The value comes first and the key second; both are texts, so swapping them would still
    // compile.
    MyCocos2dxManager::shareInstance().setUserDefautValueForKey("no", "showMessageButton");
    EXPECT_EQ(cocos2d::UserDefault::getInstance()->getStringForKey("showMessageButton"), "no");
}
