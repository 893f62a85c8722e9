#include <gtest/gtest.h>

#include "VemoriSDK/Tools/NetworkAbility.h"
#include "VemoriSDK/Tools/ResolutionMatchingUtil.h"
#include "VemoriSDK/Tools/TipView.h"
#include "VemoriSDK/Tools/ToastUtil.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

namespace {

class ToolsTest : public platform::testing::UiTest {
protected:
    void TearDown() override {
        Settings::shared().clearOverrides();
        Screen::mainScreen().reload();
        ResolutionMatchingUtil::reset();
        Reachability::setStatusOverride(std::nullopt);
        UiTest::TearDown();
    }
    void screen(int w, int h) {
        Settings::shared().set("ui.screen_width", w);
        Settings::shared().set("ui.screen_height", h);
        Screen::mainScreen().reload();
        ResolutionMatchingUtil::reset();
    }
};

TEST_F(ToolsTest, ScalesFollowTheScreenAboveFourHundredEightyPoints) {
    struct Case {
        int w, h;
        double x, y;
    };
    for (const Case& c : {Case{375, 667, 375.0 / 320, 667.0 / 568}, Case{320, 480, 1, 1}, Case{320, 568, 1, 1}}) {
        screen(c.w, c.h);
        auto& util = ResolutionMatchingUtil::getInstance();
        EXPECT_DOUBLE_EQ(util.getScreenWidthScale(), c.x) << c.w;
        EXPECT_DOUBLE_EQ(util.getScreenHeightScale(), c.y) << c.h;
        EXPECT_DOUBLE_EQ(ResolutionMatchingUtil::autoSizeScaleY(55), 55 * c.y);
        EXPECT_EQ(util.CGRectMakeMatchingWithYWithWidthWithHeight(10, 10, 20, 20),
                  (Rect{10 * c.x, 10 * c.y, 20 * c.x, 20 * c.y}));
    }
}

TEST_F(ToolsTest, HexColoursReadWithOrWithoutTheHash) {
    EXPECT_EQ(VMFrameUtil::hex2RGB("#4b4b4b"), VMFrameUtil::hex2RGB("4b4b4b"));
    EXPECT_EQ(VMFrameUtil::hex2RGB("fbf3e6").hex(), "FBF3E6");
}

TEST_F(ToolsTest, AToastSitsAtTheBottomCentreOrTheTopCentreAndGoesAfterTwoSeconds) {
    auto hud = ToastUtil::showBottomDarkToastInWindowWithText("请求超时，请稍后再试");
    ASSERT_TRUE(hud);
    settle();
    Rect panel = hud->panel()->convertRectToView(hud->panel()->bounds(), nullptr);
    EXPECT_NEAR(panel.maxY(), 568 - 108, 0.5);
    EXPECT_NEAR(panel.midX(), 160, 0.5);
    auto top = ToastUtil::showBottomDarkToastInWindowWithTextUpOffset("上", 40);
    settle();
    panel = top->panel()->convertRectToView(top->panel()->bounds(), nullptr);
    EXPECT_NEAR(panel.minY(), 40, 0.5);
    RunLoop::main().advanceClock(std::chrono::milliseconds(2500));
    settle();
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(ToolsTest, TheTipBubbleWidensWithItsText) {
    auto tip = TipView::make({0, 0, 320, 31});
    window->addSubview(tip);
    tip->setContent("请说话...");
    const double shortWidth = tip->bgImageView()->frame().size.width;
    tip->setContent("倾听中，请继续说话...");
    EXPECT_GT(tip->bgImageView()->frame().size.width, shortWidth);
    EXPECT_DOUBLE_EQ(tip->bgImageView()->frame().size.width, tip->tipLabel()->frame().size.width + 20);
    EXPECT_DOUBLE_EQ(tip->bgImageView()->frame().size.height, 31);
}

TEST_F(ToolsTest, NetworkStatusesAreNumberedWiFiOneCellularTwo) {
    auto& network = NetworkAbility::sharedAbility();
    std::string last;
    network.addNetworkStatusChangedObserver(this, [&](const Notification& n) { last = std::any_cast<std::string>(n.object); });
    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    settle();
    EXPECT_EQ(network.currentStatus(), NetworkAbility::ReachableViaWWAN);
    EXPECT_TRUE(network.isNetworkWWAN());
    EXPECT_EQ(last, "kNetworkStatusReachableViaWWAN");
    Reachability::setStatusOverride(ReachabilityStatus::None);
    settle();
    EXPECT_FALSE(network.isNetworkConnected());
    EXPECT_EQ(last, "kNetworkStatusNotReachable");
    network.removeNetworkStatusChangedObserver(this);
}

}  // namespace
