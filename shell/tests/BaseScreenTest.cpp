#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "shell/AppManager.h"
#include "shell/MyNavigationController.h"
#include "shell/NavigationControllerRotation.h"
#include "shell/PelixBaseViewController.h"
#include "shell/tests/ShellScreenTest.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {

class FormScreen : public PelixBaseViewController {
public:
    const char* className() const override { return "FormScreen"; }
    void viewDidLoad() override {
        PelixBaseViewController::viewDidLoad();
        field = std::make_shared<TextField>(Rect{15, 20, 200, 40});
        field->setAccessibilityLabel("号码");
        view()->addSubview(field);
    }
    std::shared_ptr<TextField> field;
};

class BaseScreenTest : public shelltest::ShellScreenTest {
protected:
    void TearDown() override {
        Settings::shared().clearOverrides();
        Screen::mainScreen().reload();
        ShellScreenTest::TearDown();
    }
    // A screen on top of a root, as the application shows it.
    template <class T>
    std::shared_ptr<T> showOnRoot() {
        show(std::make_shared<PelixBaseViewController>());
        return push(std::make_shared<T>());
    }
};

TEST_F(BaseScreenTest, MetricsFollowTheScreenWidth) {
    for (auto [width, margin, content] : {std::tuple{320, 15.f, 290.f}, {375, 22.f, 331.f}}) {
        Settings::shared().set("ui.screen_width", width);
        Screen::mainScreen().reload();
        auto screen = std::make_shared<PelixBaseViewController>();
        screen->view();
        EXPECT_EQ(screen->width(), width);
        EXPECT_EQ(screen->margin(), margin);
        EXPECT_EQ(screen->contentWidth(), content);
        EXPECT_EQ(screen->contentHeight(), 568 - 64);
        EXPECT_EQ(screen->buttonHeight(), 48);
    }
}

TEST_F(BaseScreenTest, TheBackButtonPopsAndTheStackIsRemembered) {
    auto screen = showOnRoot<FormScreen>();
    EXPECT_EQ(AppManager::defaultManager()->navController(), screen->navigationController());
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItems().size(), 2u);
    EXPECT_TRUE(screen->navigationItem()->rightBarButtonItems().empty());
    auto nav = screen->navigationController();
    ASSERT_TRUE(driver.tap(screen->backButton()));
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(BaseScreenTest, ARightTitleShowsTheButtonAndInstallsBothItems) {
    auto screen = showOnRoot<FormScreen>();
    screen->setRightButtonTitle("完成");
    EXPECT_FALSE(screen->rightButtonHiden());
    EXPECT_TRUE(screen->soundButtonHiden());
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItems(), screen->itemArray());
    EXPECT_EQ(screen->rightButton()->frame().height(), 22);
    EXPECT_GT(screen->rightButton()->frame().width(), 20);
    screen->setLeftButtonTitle("取消");
    EXPECT_FALSE(screen->backButton()->imageForState(ControlStateNormal));
    screen->resetLeftButton();
    EXPECT_EQ(screen->backButton()->frame().size, (Size{22, 22}));
}

TEST_F(BaseScreenTest, HiddenBarButtonsLeaveTheirRoomToTheTitleAndAnEmptyTitleKeepsTheButtonsSize) {
    auto screen = showOnRoot<FormScreen>();
    screen->setTitleString("4G网络测速历史记录");
    screen->setRightButtonTitle("");
    screen->rightButton()->setImageForState(Image::named("back.png"));
    settle();
    EXPECT_EQ(screen->rightButton()->frame().size, (Size{44, 44}));
    auto label = screen->navigationController()->navigationBar()->titleLabel();
    EXPECT_DOUBLE_EQ(label->frame().width(), label->sizeThatFits({}).width);
    EXPECT_LT(label->frame().maxX(), screen->rightButton()->frame().x());
    // Shown again, the sound button takes its room back.
    screen->setSoundButtonTitle("播报");
    screen->setSoundButtonHiden(false);
    settle();
    EXPECT_LT(label->frame().maxX(), screen->soundButton()->frame().x() + 0.5);
}

TEST_F(BaseScreenTest, OnePlaceholderAtATime) {
    auto screen = showOnRoot<FormScreen>();
    screen->showEmptyMessageView(true);
    auto first = screen->emptyLabel();
    screen->showErrorMessageView(true);  // the empty one stays
    screen->showEmptyMessageView(true);
    EXPECT_EQ(screen->emptyLabel(), first);
    EXPECT_EQ(std::count(screen->view()->subviews().begin(), screen->view()->subviews().end(), first), 1);
    screen->showEmptyMessageView(false);
    EXPECT_FALSE(first->superview());
    screen->showErrorMessageView(true);
    EXPECT_NE(screen->emptyLabel(), first);

    auto box = std::make_shared<View>(Rect{0, 0, 320, 300});
    screen->view()->addSubview(box);
    screen->showEmptyMessageView(false);
    screen->showEmptyMessageViewInView(true, box);
    screen->showEmptyMessageViewInView(true, box);
    EXPECT_EQ(box->subviews().size(), 1u);
    EXPECT_EQ(box->subviews()[0]->tag(), PelixBaseViewController::kPlaceholderTag);
}

TEST_F(BaseScreenTest, ATouchOutsideTheFieldClosesTheKeyboard) {
    auto screen = showOnRoot<FormScreen>();
    ASSERT_TRUE(driver.tap(screen->field));
    EXPECT_TRUE(screen->field->isFirstResponder());
    ASSERT_TRUE(driver.tapAt({160, 300}));
    EXPECT_FALSE(screen->field->isFirstResponder());
}

TEST_F(BaseScreenTest, JsonBetweenScreens) {
    EXPECT_EQ(PelixBaseViewController::toJsonWithTitleAndUrl(std::nullopt, "https://a"), "{}");
    auto onlyTitle = PelixBaseViewController::dictionaryWithJsonString(
        PelixBaseViewController::toJsonWithTitleAndUrlOrName("标题", std::nullopt, "n"));
    EXPECT_EQ(*onlyTitle, (Value{{"webTitle", "标题"}}));
    auto all = PelixBaseViewController::dictionaryWithJsonString(
        PelixBaseViewController::toJsonWithTitleAndUrlOrName("标题", "https://a", "n"));
    EXPECT_EQ(*all, (Value{{"webTitle", "标题"}, {"webUrl", "https://a"}, {"nameStr", "n"}}));
    EXPECT_FALSE(PelixBaseViewController::dictionaryWithJsonString(std::string("{broken")));
    EXPECT_FALSE(PelixBaseViewController::dictionaryWithJsonString(std::nullopt));
}

TEST_F(BaseScreenTest, ScreensAreFoundByNameAndOnlyBaseScreensAreRouted) {
    EXPECT_TRUE(ClassRegistry::shared().isSubclassOfClass("PelixBaseViewController", "PelixBaseViewController"));
    EXPECT_TRUE(AppManager::defaultManager()->getInstanceWithClassName("PelixBaseViewController"));
    EXPECT_FALSE(AppManager::defaultManager()->getInstanceWithClassName("MyNavigationController"));  // not a base screen
    EXPECT_FALSE(AppManager::defaultManager()->getInstanceWithClassName("NoSuchViewController"));
    EXPECT_FALSE(AppManager::defaultManager()->getInstanceWithClassName("  "));
}

// A player-like screen that wants landscape.
class WideScreen : public ViewController {
public:
    unsigned supportedInterfaceOrientations() const override { return InterfaceOrientationMaskLandscapeLeft; }
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return InterfaceOrientation::LandscapeLeft;
    }
};

TEST_F(BaseScreenTest, PlainNavigationControllersTakeTheLastScreensOrientationsAndOwnOnesKeepTheirs) {
    NavigationControllerRotation::install();
    auto plain = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    plain->pushViewControllerAnimated(std::make_shared<WideScreen>(), false);
    EXPECT_FALSE(plain->shouldAutorotate());
    EXPECT_EQ(plain->supportedInterfaceOrientations(), unsigned(InterfaceOrientationMaskLandscapeLeft));
    EXPECT_EQ(plain->preferredInterfaceOrientationForPresentation(), InterfaceOrientation::LandscapeLeft);

    auto own = std::make_shared<MyNavigationController>(std::make_shared<WideScreen>());
    EXPECT_FALSE(own->shouldAutorotate());
    EXPECT_EQ(own->supportedInterfaceOrientations(), unsigned(InterfaceOrientationMaskPortrait));
    NavigationController::setRotationAnswers({});
    EXPECT_TRUE(plain->shouldAutorotate());
}

}  // namespace
