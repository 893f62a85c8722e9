// What the module adds to every screen: the bar's logo and search button,
// and the operations that do nothing.
#include <gtest/gtest.h>

#include "TelvixLibrary/UIViewControllerTelvix.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

namespace {

class UtilityScreen : public ViewController, public UIViewControllerTelvix {
public:
    void p_showSearchController() override { ++searches; }
    int searches = 0;
};

class TelvixScreenUtilitiesTest : public platform::testing::UiTest {
protected:
};

}  // namespace

TEST_F(TelvixScreenUtilitiesTest, TheLogoAndTheSearchButtonGoIntoTheBarAndTheRestDoNothing) {
    auto screen = std::make_shared<UtilityScreen>();
    auto nav = std::make_shared<NavigationController>(screen);
    window->setRootViewController(nav);
    driver.settle();

    screen->addLogoToNavigationBar();
    auto left = screen->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(left && left->customView());
    EXPECT_EQ(left->customView()->backgroundColor(), Color::clear());
    ASSERT_EQ(left->customView()->subviews().size(), 1u);
    auto logo = std::dynamic_pointer_cast<ImageView>(left->customView()->subviews()[0]);
    ASSERT_TRUE(logo && logo->image());
    EXPECT_EQ(logo->image(), Image::named("newLogo.png"));
    EXPECT_EQ(left->customView()->frame().width(), logo->image()->size().width / 2);
    EXPECT_EQ(left->customView()->frame().height(), logo->image()->size().height / 2);

    screen->addSearchButtonToNavigationBar();
    auto right = screen->navigationItem()->rightBarButtonItem();
    auto search = right ? std::dynamic_pointer_cast<Button>(right->customView()) : nullptr;
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->imageForState(ControlStateNormal));
    EXPECT_EQ(search->imageForState(ControlStateNormal), Image::named("videoCategorySearch"));
    driver.settle();
    ASSERT_TRUE(driver.tap(search));
    EXPECT_EQ(screen->searches, 1);

    screen->addShareHistorySearchButtonToNavigationBar();
    screen->showMoiveDetailOrListWithActionURL("1", "https://example.invalid/list");
    screen->showRemoteController();
    screen->p_showHistoryController();
    screen->p_share();
    screen->p_internalShare();
    driver.settle();
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), left);
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), right);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_FALSE(screen->presentedViewController());
}
