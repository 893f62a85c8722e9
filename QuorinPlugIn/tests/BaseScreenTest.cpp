#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/RuvexFeedbackViewController.h"
#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/BankCard/RuvexUpdateInfoViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/LoadingBox.h"
#include "QuorinPlugIn/base/MessageBoxView2.h"
#include "QuorinPlugIn/base/RuvexBaseResetPWViewController.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/base/UIViewControllerEx.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"

using platform::Value;

namespace {

// A plug-in screen as the checkout's screens make theirs.
struct CheckoutStyleScreen : RuvexBaseViewController {
    CheckoutStyleScreen() : RuvexBaseViewController("DVServicePhoneResetViewController") {}  // a plain page layout
    void viewDidLoad() override {
        RuvexBaseViewController::viewDidLoad();
        CreateCommonNav("PayNavView");
        viewBaseNav()->lblTitle()->setText("付款");
    }
    int backs = 0;
    void countBack() { ++backs; }
};

// A reset screen opened from the login dialog, as the account screens make theirs.
struct LoginResetScreen : RuvexBaseResetPWViewController {
    LoginResetScreen() : RuvexBaseResetPWViewController("DVServicePhoneResetViewController") {}  // a plain page layout
    void viewDidLoad() override {
        RuvexBaseResetPWViewController::viewDidLoad();
        CreateCommonNav("PayNavView");
    }
};

}  // namespace

class BaseScreenTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        screen_ = presentPlugInScreen(std::make_shared<CheckoutStyleScreen>());
    }
    std::shared_ptr<CheckoutStyleScreen> screen_;
};

TEST_F(BaseScreenTest, BarViewLiesOverTheNavigationBarAndFollowsTheScreen) {
    auto plugInNav = screen_->navigationController();
    ASSERT_TRUE(plugInNav);
    auto bar = screen_->viewBaseNav();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->superview(), plugInNav->navigationBar());
    EXPECT_EQ(bar->frame(), (platform::Rect{0, 0, 320, 44}));
    EXPECT_TRUE(screen_->navigationItem()->hidesBackButton());
    EXPECT_TRUE(plugInNav->navigationBar()->backgroundImageForBarMetrics());
    EXPECT_TRUE(driver.findByText("付款"));

    // A pushed screen hides the covered screen's bar; popping shows it again.
    auto next = std::make_shared<CheckoutStyleScreen>();
    plugInNav->pushViewControllerAnimated(next, false);
    driver.settle();
    EXPECT_TRUE(bar->isHidden());
    ASSERT_TRUE(driver.tap(next->viewBaseNav()->btnBack()));  // BackAction pops and drops its bar
    driver.settle();
    EXPECT_EQ(plugInNav->topViewController(), screen_);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(next->viewBaseNav()->superview(), nullptr);

    // A replaced back target is the button's only action.
    screen_->ReplaceLeftTarget(&CheckoutStyleScreen::countBack);
    ASSERT_TRUE(driver.tap(bar->btnBack()));
    EXPECT_EQ(screen_->backs, 1);
    EXPECT_EQ(plugInNav->topViewController(), screen_);
    // A second bar replaces the first.
    screen_->CreateCommonNav("PayTypeListNavView");
    EXPECT_EQ(bar->superview(), nullptr);
}

TEST_F(BaseScreenTest, GivingUpIsAskedAndConfirmedLeavesWithoutAResult) {
    screen_->BackToMainVC(std::nullopt);
    ASSERT_TRUE(alertShows(RuvexBaseViewController::kGiveUp));
    EXPECT_EQ(screen_->avBase(), topAlert());
    ASSERT_TRUE(driver.answerAlert("取消"));
    driver.wait(1);
    EXPECT_TRUE(payer_->results.empty());
    EXPECT_FALSE(screen_->dictData());

    Session::Instance()->strOrderNO = "A-1";
    screen_->BackToMainVCWithNoAlert(std::nullopt);
    ASSERT_TRUE(driver.answerAlert("确定"));
    driver.wait(0.2);
    EXPECT_TRUE(payer_->results.empty());  // 0.25 s later
    driver.wait(0.1);
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(payer_->results[0].data);
    EXPECT_EQ(payer_->results[0].sender, screen_);
    EXPECT_EQ(Session::Instance()->strOrderNO, "");  // cleared
    driver.settle();
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(BaseScreenTest, PaymentShowsThePayDoneBoxThenHandsTheResult) {
    struct Case {
        bool hasNav;
        bool withBlock;
        const char* box;
    };
    for (const Case c : {Case{true, false, "支付成功"}, Case{false, false, "支付成功"}, Case{false, true, "付款成功"},
                         Case{true, true, "付款成功"}}) {
        SCOPED_TRACE(std::string(c.box) + (c.hasNav ? " with nav" : " without nav"));
        nav->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
        payer_->results.clear();
        enterAsHost(c.hasNav);
        auto session = Session::Instance();
        session->strSessionID = "S-9";
        auto dialog = std::make_shared<BaseDialogView>(platform::Rect{0, 0, 320, 568});
        session->payPWDialogController = dialog;
        payer_->view()->addSubview(dialog);
        auto screen = presentPlugInScreen(std::make_shared<CheckoutStyleScreen>());
        // A toast still up is taken off first.
        screen->ShowMessageBox("稍等");
        bool called = false;
        if (c.withBlock) screen->BackToMainVCCallBack(kPaid, [&] { called = true; });
        else screen->BackToMainVC(kPaid);
        EXPECT_EQ(MessageBoxView::Instance()->superview(), nullptr);
        EXPECT_EQ(session->strSessionID, "");
        driver.wait(0.6);
        EXPECT_TRUE(payDoneShows(c.box));
        driver.wait(1.8);
        EXPECT_TRUE(payDoneShows(c.box));
        EXPECT_TRUE(payer_->results.empty());
        driver.wait(0.2);  // the box goes 2.5 s after the call, the result 0.5 s after that
        EXPECT_FALSE(payDoneShows(c.box));
        ASSERT_EQ(payer_->results.size(), 1u);
        EXPECT_EQ(*payer_->results[0].data, kPaid);
        EXPECT_EQ(called, c.withBlock);
        driver.settle();
        EXPECT_FALSE(nav->presentedViewController());
        if (c.withBlock && !c.hasNav) {
            // The block's exit leaves the session and the pay dialog in place.
            EXPECT_EQ(Session::Instance(), session);
            EXPECT_EQ(dialog->superview(), payer_->view());
            EXPECT_FALSE(session->quorin);
        } else {
            EXPECT_NE(Session::Instance(), session);
            EXPECT_EQ(dialog->superview(), nullptr);
        }
        dialog->removeFromSuperview();
        Session::Instance()->clear();
    }
}

TEST_F(BaseScreenTest, ReturnToCallerRestoresItsBarAndMayLeaveThePlugInShown) {
    auto image = platform::Image::imageWithColor(platform::Color(1, 0, 0, 1), {10, 10});
    auto session = Session::Instance();
    session->bNavStatusSaved = true;
    session->navBackImage = image;
    session->bNotPopToMain = true;
    screen_->setDictData(kPaid);
    screen_->naviReturnToCaller();
    driver.settle();
    EXPECT_TRUE(nav->presentedViewController());  // left on display
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(nav->navigationBar()->backgroundImageForBarMetrics(), image);
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_NE(Session::Instance(), session);

    // The ID-card and profile screens close with whatever the screen holds.
    payer_->results.clear();
    nav->dismissViewControllerAnimatedCompletion(false);
    enterAsHost(false);
    auto other = presentPlugInScreen(std::make_shared<CheckoutStyleScreen>());
    other->ruvexWalletBackToMainVC();
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(payer_->results[0].data);
}

TEST_F(BaseScreenTest, DecisionsAndConversions) {
    auto session = Session::Instance();
    struct Case {
        bool orderFree, userFree;
        std::uint64_t amount;
        const char* balance;
        bool needsPassword;
    };
    for (const auto& c : {Case{true, true, 10000, "10000", false}, Case{true, true, 10001, "10000", true},
                          Case{false, true, 1, "10000", true}, Case{true, false, 1, "10000", true},
                          Case{true, true, 1, "", true}, Case{true, true, 1, "abc", true}, Case{true, true, 0, "", false}}) {
        session->bIsOrderNoPWFlag = c.orderFree;
        session->bIsUserNoPWFlag = c.userFree;
        session->nOrderAmount = c.amount;
        session->strUserNoPWBalance = c.balance;
        EXPECT_EQ(screen_->HasPayPW(), c.needsPassword) << c.amount << " " << c.balance;
    }
    EXPECT_EQ(RuvexBaseViewController::FormatAmount(5), "0.05");
    EXPECT_EQ(RuvexBaseViewController::FormatAmount(0), "0.00");
    EXPECT_EQ(RuvexBaseViewController::FormatAmount(12345), "123.45");
    EXPECT_FALSE(screen_->GetProvinces().empty());

    auto plugInNav = screen_->navigationController();
    for (const auto& [flag, opens] : std::vector<std::pair<std::string, std::string>>{
             {"1", RuvexUpdateInfoViewController::kClassName},
             {"2", RuvexIdcardController::kClassName},
             {"", RuvexIdcardController::kClassName}}) {
        session->userUpdateFlage = flag;
        screen_->uploadIdInfo();
        driver.settle();
        EXPECT_EQ(plugInNav->topViewController()->className(), opens) << flag;
        plugInNav->popToRootViewControllerAnimated(false);
    }
    // Registered by name for routing.
    EXPECT_TRUE(platform::ClassRegistry::shared().makeViewController(RuvexIdcardController::kClassName));
}

TEST_F(BaseScreenTest, BoxesGoIntoTheNavigationViewAndRunTheirBlocksInTime) {
    auto host = screen_->navigationController()->view();
    MessageBoxView::Instance()->removeFromSuperview();
    bool toastDone = false;
    screen_->ShowMessageBoxCompletion("已保存", [&] { toastDone = true; });
    EXPECT_EQ(MessageBoxView::Instance()->superview(), host);
    EXPECT_EQ(MessageBoxView::Instance()->widthConstant(), 236);
    driver.wait(0.6);
    EXPECT_TRUE(toastShows("已保存"));
    driver.wait(1.7);  // the fade-out begins 2.5 s after the call
    EXPECT_FALSE(toastDone);
    driver.wait(0.3);
    EXPECT_TRUE(toastDone);
    EXPECT_EQ(MessageBoxView::Instance()->superview(), host);  // stays, invisible

    int titled = 0;
    screen_->ShowMessageBox2TextCompletion("提示", "请先绑定银行卡", [&] { ++titled; });
    driver.wait(10);
    EXPECT_EQ(titled, 0);  // never on its own
    ASSERT_TRUE(driver.tapText("确定"));
    driver.wait(0.6);
    EXPECT_EQ(titled, 1);
    EXPECT_EQ(MessageBoxView2::Instance()->superview(), nullptr);

    screen_->showLoadingBox("正在加载");
    EXPECT_EQ(LoadingBox::Instance()->superview(), host);
    screen_->dismissLoadingBox();
    EXPECT_EQ(LoadingBox::Instance()->superview(), nullptr);

    // A screen without navigation controller takes the box in its own view.
    auto bare = std::make_shared<CheckoutStyleScreen>();
    payer_->view()->addSubview(bare->view());
    bare->showLoadingBox("正在加载");
    EXPECT_EQ(LoadingBox::Instance()->superview(), bare->view());
    bare->dismissLoadingBox();
}

TEST_F(BaseScreenTest, ScreenshotPromptsOnTheTopScreenAndHandsTheCaptureToTheForm) {
    auto plugInNav = screen_->navigationController();
    auto top = std::make_shared<CheckoutStyleScreen>();
    plugInNav->pushViewControllerAnimated(top, false);
    driver.settle();
    platform::Application::sharedApplication().userDidTakeScreenshot();
    EXPECT_FALSE(screen_->snapshotImage());  // covered: no capture, no prompt
    ASSERT_TRUE(top->snapshotImage());
    EXPECT_EQ(top->snapshotImage()->size(), (platform::Size{320, 568}));
    ASSERT_TRUE(alertShows(RuvexBaseViewController::kFeedbackQuestion));
    ASSERT_TRUE(driver.answerAlert("放弃"));
    EXPECT_FALSE(top->snapshotImage());  // given up: dropped

    platform::Application::sharedApplication().userDidTakeScreenshot();
    auto capture = top->snapshotImage();
    ASSERT_TRUE(driver.answerAlert("反馈"));
    driver.settle();
    auto formNav = std::dynamic_pointer_cast<platform::NavigationController>(plugInNav->presentedViewController());
    ASSERT_TRUE(formNav);
    auto form = std::dynamic_pointer_cast<RuvexFeedbackViewController>(formNav->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->image(), capture);
    EXPECT_FALSE(top->snapshotImage());

    // With the form open a screenshot asks nothing.
    platform::Application::sharedApplication().userDidTakeScreenshot();
    EXPECT_EQ(topAlert(), nullptr);
}

TEST_F(BaseScreenTest, NoScreenshotPromptOutlivesThePlugIn) {
    // A prompt still up when the payment ends goes with it.
    platform::Application::sharedApplication().userDidTakeScreenshot();
    ASSERT_TRUE(alertShows(RuvexBaseViewController::kFeedbackQuestion));
    auto plugInNav = screen_->navigationController();  // held, as a host may hold the plug-in's screens
    const auto capture = screen_->snapshotImage();
    screen_->BackToMainVCWithNoAlert(kPaid);
    driver.settle();
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(alertShows(RuvexBaseViewController::kFeedbackQuestion));
    EXPECT_EQ(plugInNav->topViewController(), screen_);
    // A screenshot of the host afterwards asks nothing, though the ended
    // run's screen is still the top of its (no longer shown) stack.
    platform::Application::sharedApplication().userDidTakeScreenshot();
    driver.settle();
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_EQ(screen_->snapshotImage(), capture);  // no new capture
}

TEST_F(BaseScreenTest, CaptureDrawsAlertsOverTheScreenAndTurnsForLandscape) {
    auto alert = RuvexBaseViewController::showNotice("", "提示");
    driver.settle();
    auto withAlert = platform::Image::imageWithData(RuvexBaseViewController::dataWithScreenshotInPNGFormat());
    alert->dismissWithClickedButtonIndexAnimated(0, false);
    driver.settle();
    auto without = platform::Image::imageWithData(RuvexBaseViewController::dataWithScreenshotInPNGFormat());
    ASSERT_TRUE(withAlert && without);
    // The alert's dimmed window darkens a corner of the screen.
    EXPECT_LT(withAlert->colorAtPixel(4, 600).red, without->colorAtPixel(4, 600).red);

    platform::Application::sharedApplication().setStatusBarOrientation(platform::InterfaceOrientation::LandscapeRight);
    auto turned = platform::Image::imageWithData(RuvexBaseViewController::dataWithScreenshotInPNGFormat(), 2);
    platform::Application::sharedApplication().setStatusBarOrientation(platform::InterfaceOrientation::Portrait);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->size(), (platform::Size{568, 320}));
}

TEST_F(BaseScreenTest, ResetFromTheLoginDialogGoesBackToTheDialog) {
    auto plugInNav = screen_->navigationController();
    auto login = std::make_shared<BaseDialogView>(platform::Rect{0, 0, 320, 568});
    Session::Instance()->ruvexDialogLoginController = login;
    auto reset = std::make_shared<LoginResetScreen>();
    reset->setIsFromLoginDialog(true);
    reset->setVcBase(screen_);
    plugInNav->pushViewControllerAnimated(reset, false);
    driver.settle();
    ASSERT_TRUE(driver.tap(reset->viewBaseNav()->btnBack()));
    driver.settle();
    EXPECT_EQ(plugInNav->topViewController(), screen_);
    EXPECT_EQ(login->superview(), plugInNav->view());
    // The screen in front is what the root presents.
    EXPECT_EQ(UIViewControllerEx::getPresentedViewController(), plugInNav);
}
