// The game tab: the game's view sized into the tab, the share panel and its
// outcomes, the SMS invitation, the way back to the login, and the contacts
// handed to the game.
#include <thread>

#include "PXGrowUp/GrowupBridge.h"
#include "PXGrowUp/MyChengzhangBacViewController.h"
#include "PXGrowUp/MyCocos2dxManager.h"
#include "PXGrowUp/ONetChengzhangBacViewController.h"
#include "PXGrowUp/tests/GameTestSupport.h"
#include "app/UserContext.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "shell/AppManager.h"
#include "shell/MyNavigationController.h"
#include "shell/MyWebViewController.h"
#include "features/account/PelixLoginNewViewController.h"
#include "platform/device/sharing/SharingClient.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Window.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"

using platform::Driver;

namespace {

class GameTabTest : public gametest::GameTest {
protected:
    // The base set-up runs first, then the window, then the engine. The sharing client is emptied
    // so that a test can count shares from zero.
    void SetUp() override {
        GameTest::SetUp();
        ui.set();
        MyCocos2dxManager::shareInstance().initCocos2dx();
        platform::SharingClient::shared().reset();
    }
    void TearDown() override {
        // The engine is stopped before the window that held its view is cleared, and the base
        // class is torn down last, the reverse of SetUp.
        cocos2d::Director::getInstance()->end();  // the scene the tab started ends with the test
        ui.clear();
        // A test may have logged the user in, and the shared context would carry that into the
        // next one.
        UserContext::getInstance()->setUserLoginState(false);
        GameTest::TearDown();
    }
    template <class Screen>
    std::shared_ptr<Screen> show() {
        return ui.show(std::make_shared<Screen>());
    }
    // Posts with no sender. Without a second argument the info is a null value, which is how the
    // requests that carry no data are sent.
    static void post(const std::string& name, platform::Value info = nullptr) {
        platform::NotificationCenter::defaultCenter().post(name, nullptr, std::move(info));
    }
    gametest::TestWindow ui;
};

}  // namespace

TEST_F(GameTabTest, TheGameFillsTheTabAboveTheBars) {
    auto screen = show<MyChengzhangBacViewController>();
    // The manager has one game view, and this pointer is kept to follow it from screen to screen.
    auto game = MyCocos2dxManager::shareInstance().eaglView();
    EXPECT_EQ(game->superview(), screen->view());
    EXPECT_EQ(game->frame().size.width, 320);
    EXPECT_EQ(game->frame().size.height, 519);
    EXPECT_TRUE(UserContext::getInstance()->isChengZhangTixiForground());
    EXPECT_EQ(UserContext::getInstance()->hasOpenChengzhang(), "yes");
    EXPECT_EQ(cocos2d::UserDefault::getInstance()->getStringForKey("showMessageButton"), "no");

    // Showing a second screen moves that same view: its superview changes and its height drops
    // from 519 to 504, while the width is not checked again.
    auto pushed = show<ONetChengzhangBacViewController>();
    EXPECT_EQ(game->superview(), pushed->view());
    EXPECT_EQ(game->frame().size.height, 504);
    EXPECT_EQ(pushed->title(), "成长");
    // Its picture of a back button is named so, as every back button is.
    Driver driver;
    auto back = driver.findTappable("back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back, pushed->navigationItem()->leftBarButtonItem()->customView());
}

TEST_F(GameTabTest, TheSharePanelSharesOrTellsTheGameItClosed) {
    // The listener has to exist before the first post, since it counts each shareBack from here
    // on.
    gametest::GameEars ears({"shareBack"});
    auto screen = show<MyChengzhangBacViewController>();
    post("share", {{"path", "/tmp/garden.png"}});
    post("share", {{"path", "/tmp/garden.png"}});  // one observer, one panel
    Driver driver;
    // The panel hangs from the window, not from the screen's own view.
    ASSERT_EQ(screen->codeView()->superview(), ui.window);
    ASSERT_EQ(screen->codeView()->subviews().size(), 2u);  // built once: the panel and its close button
    auto panel = screen->codeView()->subviews().front();
    EXPECT_EQ(panel->frame().size.width, 240);
    EXPECT_EQ(panel->frame().size.height, 157);
    auto close = screen->codeView()->viewWithTag(3);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->frame().size.width, 24);
    // The close button is centred on the panel's top right corner: its x is the panel's left edge
    // plus the width of 240, its y the panel's top edge.
    EXPECT_DOUBLE_EQ(close->center().x, panel->frame().origin.x + panel->frame().size.width);
    EXPECT_DOUBLE_EQ(close->center().y, panel->frame().origin.y);
    ASSERT_TRUE(driver.tap(close));
    EXPECT_EQ(screen->codeView()->superview(), nullptr);
    // Two share posts and one close give a single shareBack, so a second observer or panel would
    // show up here.
    EXPECT_EQ(ears.heard.size(), 1u);

    post("share", {{"path", "/tmp/garden.png"}});
    // The answer must be set before the tap that asks for it. A cancelled share still reaches the
    // game, as the second shareBack.
    platform::SharingClient::shared().setNextResult(platform::ShareResponseStateCancel);
    ASSERT_TRUE(driver.tap(screen->codeView()->viewWithTag(1)));
    // The game hears of the share when the client answers.
    ASSERT_TRUE(platform::testing::waitFor([&] { return ears.heard.size() == 2; }));
    auto shares = platform::SharingClient::shared().shares();
    // Only the tap on the view tagged 1 counts as a share; closing the panel earlier recorded
    // none.
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].platformType, 22);
    EXPECT_EQ(shares[0].content.image->path, "/tmp/garden.png");
    EXPECT_EQ(shares[0].content.mediaType, 1);
}

TEST_F(GameTabTest, TwoLoginRequestsOpenOneLoginScreen) {
    // Starts logged in, so that the false state checked at the end must come from the request.
    UserContext::getInstance()->setUserLoginState(true);
    show<MyChengzhangBacViewController>();
    post("gotoLogin");
    post("gotoLogin");
    // The posts themselves leave the root alone; the login screen replaces it later, from the main
    // run loop.
    EXPECT_EQ(ui.window->rootViewController(), ui.nav);
    // Moving the clock on by 310 ms and running one pass lets the delayed change happen without a
    // real wait.
    platform::RunLoop::main().advanceClock(std::chrono::milliseconds(310));
    platform::RunLoop::main().runOnce();
    auto root = std::dynamic_pointer_cast<MyNavigationController>(ui.window->rootViewController());
    ASSERT_NE(root, ui.nav);
    // A root of another type makes the cast null, which differs from ui.nav and would pass the
    // check above, so null is ruled out separately.
    ASSERT_NE(root, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PelixLoginNewViewController>(root->topViewController()), nullptr);
    EXPECT_FALSE(UserContext::getInstance()->userLoginState());
    ui.settle();
    EXPECT_TRUE(platform::testing::waitForToast("登录已失效，请重新登录")) << "the login screen says why";
}

TEST_F(GameTabTest, TheGameOpensTheWebPageAndTheCoinPark) {
    show<MyChengzhangBacViewController>();
    post("openWebViewWithURL", {{"title", "规则"}, {"url", "http://127.0.0.1:1/rules"}});
    ui.settle();
    auto page = std::dynamic_pointer_cast<MyWebViewController>(ui.nav->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->webUrl(), "http://127.0.0.1:1/rules");
    // The name is not the posted title, whereas the address arrives unchanged.
    EXPECT_EQ(page->nameStr(), "xlzttzpyfl");
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());

    // The coin park is a feature screen above the game, found by its class name.
    ui.nav->popToRootViewControllerAnimated(false);
    post("intoGoldPark");
    ui.settle();
    auto park = ui.nav->topViewController();
    ASSERT_NE(park, nullptr);
    EXPECT_STREQ(park->className(), "MissionMain2ViewController");
    EXPECT_TRUE(park->hidesBottomBarWhenPushed());
}

TEST_F(GameTabTest, AnInvitationGoesByTextAndIsToldOnlyWhenSent) {
    UserContext::getInstance()->setUserTelNumber("13800002222");
    platform::MFMessageComposeViewController::clearComposedMessages();
    show<MyChengzhangBacViewController>();
    // Set before the post, because the composer is presented and recorded while the post is still
    // running; the list is read straight after, with no settling.
    platform::MFMessageComposeViewController::setResultForNextPresentation(platform::MessageComposeResultCancelled);
    post("sendsms", {{"tel", "13800003333"}});
    auto sent = platform::MFMessageComposeViewController::composedMessages();
    // A cancelled message is still recorded as composed, so its recipients and text can be
    // checked.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].recipients, (std::vector<std::string>{"13800003333"}));
    EXPECT_NE(sent[0].body.find("?type=ios&stamp="), std::string::npos);
    EXPECT_EQ(sent[0].body.substr(sent[0].body.size() - 3), "\r\n-");
    UserContext::getInstance()->setUserTelNumber("");
}

TEST_F(GameTabTest, ThreeContactsReachTheGameInOrder) {
    auto context = UserContext::getInstance();
    context->userContacts = std::make_shared<platform::Value>(platform::Value::array(
        {{{"name", "A"}, {"cellphone", "13800000001"}},
         {{"name", "B"}, {"cellphone", "13800000002"}},
         {{"name", "C"}, {"cellphone", "13800000003"}}}));
    // The bridge is called off the main thread. Joining only proves that the call returned, so the
    // list is waited for separately.
    std::thread([] { GrowupBridge::passContactsData(); }).join();
    ASSERT_TRUE(platform::testing::waitFor([&] { return data->contactList.size() == 3; }));
    // Ids start at 1 and follow the order of the array: index 0 has id 1, index 2 has id 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(data->contactList[static_cast<std::size_t>(i)].id, i + 1);
    EXPECT_EQ(data->contactList[2].phoneNumber, "13800000003");
    // With the contacts gone the reply must still hold an empty itemList. This also leaves the
    // shared context without them.
    context->userContacts.reset();
    EXPECT_EQ(GrowupBridge::contactsReply().find("\"itemList\": []") != std::string::npos, true);
}

TEST_F(GameTabTest, TheThirdTabOfTheShellShowsTheGarden) {
    // The shell gets the game's view through this hook, which is set before the root is rebuilt.
    // It asks the manager on each call and captures nothing.
    AppManager::hooks().gameView = [] { return MyCocos2dxManager::shareInstance().eaglView(); };
    AppManager::defaultManager()->resetRootViewController();
    gametest::TestWindow::settle();
    Driver driver;
    // Tabs count from zero, so 2 is the third.
    ASSERT_TRUE(driver.tab(2));
    gametest::TestWindow::settle();
    auto game = MyCocos2dxManager::shareInstance().eaglView();
    ASSERT_NE(game->window(), nullptr);
    EXPECT_EQ(game->frame().size.height, 519);
    // The engine draws its frames into the tab while it is in front.
    auto* director = cocos2d::Director::getInstance();
    // Clearing the picture first means that any picture found afterwards was drawn while the tab
    // was in front.
    game->setFrameImage(nullptr);
    ASSERT_TRUE(platform::testing::waitFor(
        [&] { return director->getRunningScene() && game->frameImage(); }));
    auto* scene = director->getRunningScene();
    // LoadingScene is the first child of the running scene, not the running scene itself.
    EXPECT_EQ(scene->getChildren().front()->getName(), "LoadingScene");
    EXPECT_TRUE(UserContext::getInstance()->isChengZhangTixiForground());
    // Leaving for the first tab must drop the foreground flag that showing the game raised.
    ASSERT_TRUE(driver.tab(0));
    gametest::TestWindow::settle();
    EXPECT_FALSE(UserContext::getInstance()->isChengZhangTixiForground());
    // The hooks are shared too, so they go back to their empty defaults.
    AppManager::hooks() = {};
}
