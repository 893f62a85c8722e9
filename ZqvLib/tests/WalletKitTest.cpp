/*
 * Tests what the wallet's screens share: the nesting loading bar, alerts tied to a visible wallet
 * screen, the way back to a screen's own class, and a scroll view that hands taps on. Two small
 * controllers act as wallet screens on a navigation controller whose root is a plain one, so a
 * test can move between wallet and non-wallet screens. Alerts still visible at the end are
 * dismissed in teardown.
 */
#include <gtest/gtest.h>

#include "ZqvLib/UIScrollViewWithTouchEvent.h"
#include "ZqvLib/ZendalAlertManager.h"
#include "ZqvLib/ZendalBaseViewController.h"
#include "ZqvLib/ZendalLoadingBar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

namespace {

class Answering : public ZendalBaseViewController {
public:
    const char* className() const override { return "WalletKitAnswering"; }
    void alertViewClickedButtonAtIndex(AlertView& alert, long index) override {
        // The base class goes first and forgets the answered alert. Recording the index afterwards
        // lets a test tell a real answer from a quiet closing, which leaves the list empty.
        ZendalBaseViewController::alertViewClickedButtonAtIndex(alert, index);
        answered.push_back(index);
    }
    std::vector<long> answered;
};
class Other : public ZendalBaseViewController {
public:
    const char* className() const override { return "WalletKitOther"; }
};
// Registered during static initialisation, under the same string that className() returns; the two
// must be changed together.
const RegisterViewController<Answering> registeredAnswering("WalletKitAnswering");
const RegisterViewController<Other> registeredOther("WalletKitOther");

class WalletKit : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        nav = std::make_shared<NavigationController>(root);
        window->setRootViewController(nav);
        settle();
    }
    void TearDown() override {
        for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
        UiTest::TearDown();
    }
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
};

}  // namespace

TEST_F(WalletKit, LoadingBarShowsNestAndGiveTheParentBackItsInteraction) {
    // Run with the parent's interaction on and off beforehand, because the last hide must restore
    // the earlier value and not simply switch interaction on.
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        auto parent = std::make_shared<View>(Rect{0, 0, 320, 568});
        parent->setUserInteractionEnabled(before);
        window->addSubview(parent);
        auto bar = std::make_shared<ZendalLoadingBar>();
        bar->hide();  // a hide before any show changes nothing
        EXPECT_EQ(bar->showTimes(), 0);
        bar->show(parent);
        bar->show(parent);
        // Two shows less one hide leave the count at 1, so the bar stays and the parent remains
        // blocked until the second hide.
        bar->hide();
        EXPECT_EQ(bar->superview().get(), parent.get());
        EXPECT_FALSE(parent->isUserInteractionEnabled());
        EXPECT_TRUE(driver.findByText("正在加载中，请稍候..."));
        bar->hide();
        EXPECT_FALSE(bar->superview());
        EXPECT_TRUE(bar->subviews().empty());
        EXPECT_EQ(parent->isUserInteractionEnabled(), before);
        EXPECT_FALSE(driver.findByText("正在加载中，请稍候..."));
        parent->removeFromSuperview();
    }
    ZendalLoadingBar bar;
    for (auto style : {std::optional<std::string>(), std::optional<std::string>("white"), std::optional<std::string>("gray")}) {
        bar.setDisplayStyle(style);
        // No style and "white" both give the large white indicator; only "gray" changes it.
        EXPECT_EQ(bar.indicator()->style(), style == std::optional<std::string>("gray") ? ActivityIndicatorViewStyle::Gray
                                                                                     : ActivityIndicatorViewStyle::WhiteLarge);
    }
}

TEST_F(WalletKit, AlertsShowTwoFurtherButtonsOnlyOnAVisibleWalletScreenAndCloseQuietly) {
    auto screen = std::make_shared<Answering>();
    nav->pushViewControllerAnimated(screen, false);
    settle();
    ASSERT_TRUE(ZendalBaseViewController::zqvAlterViewFlag());
    EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
    // Of the three further titles two are shown: index 0 is "取消", 1 is "一" and 2 is "二", which
    // makes three buttons, and "三" is dropped.
    screen->setM_alertView(ZendalAlertManager::showTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        7, "温馨提示", "三个按钮", screen, "取消", {"一", "二", "三"}));
    auto alert = screen->m_alertView();
    ASSERT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->tag(), 7);
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "二");
    // The closing notice dismisses it with index 0 without the screen's answer.
    NotificationCenter::defaultCenter().post(ZendalAlertManager::kCloseAlert);
    settle();
    EXPECT_FALSE(alert->isVisible());
    EXPECT_TRUE(screen->answered.empty());

    // An answer reaches the screen, which forgets the alert and the closing notice.
    screen->showAlert(1, "再问", "取消", {"确定"});
    ASSERT_TRUE(driver.answerAlert("确定"));
    // The cancel button has index 0, so "确定" as the first further button answers with 1.
    EXPECT_EQ(screen->answered, std::vector<long>{1});
    EXPECT_FALSE(screen->m_alertView());

    // Between wallet screens nothing shows.
    screen->viewWillDisappear(false);
    EXPECT_FALSE(ZendalBaseViewController::zqvAlterViewFlag());
    screen->showAlert(2, "看不见", "确定");
    EXPECT_FALSE(screen->m_alertView()->isVisible());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    // Pairs with the disappearance above, so that the screen counts as visible again before the
    // test ends.
    screen->viewDidAppear(false);
}

TEST_F(WalletKit, BackToSelfPopsToTheScreensOwnClassAndTheSwipeComesBack) {
    auto self = std::make_shared<Answering>();
    nav->pushViewControllerAnimated(self, false);
    settle();
    self->backToSelf();
    EXPECT_EQ(nav->topViewController(), self);  // on top: nothing to pop
    // Two screens are stacked on top, so one call has to pop more than a single level.
    nav->pushViewControllerAnimated(std::make_shared<Other>(), false);
    nav->pushViewControllerAnimated(std::make_shared<Other>(), false);
    settle();
    self->backToSelf();
    settle();
    EXPECT_EQ(nav->topViewController(), self);
    // The swipe stays off while a wallet screen is on top and comes back only at the plain root
    // below.
    EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_TRUE(nav->interactivePopGestureRecognizer()->isEnabled());
}

TEST_F(WalletKit, TheScrollViewPassesTapsOnAndEndsEditingButKeepsDrags) {
    auto screen = std::make_shared<Answering>();
    nav->pushViewControllerAnimated(screen, false);
    settle();
    // Lies behind the scroll view as its parent and counts the touches that are passed on to it.
    struct Catcher : View {
        using View::View;
        void touchesEndedWithEvent(const TouchSet&, const Event&) override { ++ended; }
        int ended = 0;
    };
    auto behind = std::make_shared<Catcher>(Rect{0, 64, 320, 400});
    screen->view()->addSubview(behind);
    auto scroll = std::make_shared<UIScrollViewWithTouchEvent>(Rect{0, 0, 320, 400});
    // Three times the height of the frame, so there is something to scroll and the drag below is
    // taken as one.
    scroll->setContentSize(Size{320, 1200});
    behind->addSubview(scroll);
    auto field = std::make_shared<TextField>(Rect{10, 10, 200, 40});
    scroll->addSubview(field);
    settle();
    ASSERT_TRUE(driver.tap(field));
    ASSERT_TRUE(field->isFirstResponder());
    ASSERT_TRUE(driver.tapAt(Point{160, 300}));  // above the keyboard
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(behind->ended, 1);
    ASSERT_TRUE(driver.dragAlong({{160, 400}, {160, 350}, {160, 250}, {160, 150}}));
    // Still the one from the tap: the scroll view kept the drag for itself.
    EXPECT_EQ(behind->ended, 1);
}
