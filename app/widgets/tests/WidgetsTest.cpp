#include <gtest/gtest.h>

#include "app/widgets/EMAsyncImageView.h"
#include "app/widgets/EScrollerView.h"
#include "app/widgets/EShakeScrollView.h"
#include "app/widgets/PelixProgressView.h"
#include "app/widgets/UIViewBadge.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

class WidgetsTest : public platform::testing::UiTest {
protected:
    void TearDown() override {
        UIViewBadge::store() = {};
        UiTest::TearDown();
    }
};

TEST_F(WidgetsTest, TheCircularKindHasItsPanelRingAndTitleButNoHud) {
    auto cover = std::make_shared<PelixProgressView>(window->bounds());
    cover->initWithCircularContentFrame("上传中", window->bounds());
    window->addSubview(cover);
    EXPECT_FALSE(cover->hudProgress());
    ASSERT_TRUE(cover->panel());
    const Rect panel = cover->panel()->frame();
    EXPECT_EQ(panel.size, (Size{220, 160}));
    EXPECT_EQ(panel.midX(), window->bounds().width() / 2);
    EXPECT_EQ(panel.midY(), window->bounds().height() / 2 - 64);
    EXPECT_EQ(cover->contentLabel()->textAlignment(), TextAlignment::Center);

    cover->updateProgress(0.4);
    EXPECT_DOUBLE_EQ(cover->circularProgress(), 0.4);
    cover->updateTitle("一段很长很长的标题文字，一行放不下，需要两行甚至更多行才能完整显示出来");
    EXPECT_EQ(cover->contentLabel()->textAlignment(), TextAlignment::Left);
    EXPECT_GT(cover->panel()->frame().height(), 160);  // the panel grows with the title
}

TEST_F(WidgetsTest, TheLoadingKindTurnsItsImageUnderTheRotateKey) {
    auto cover = std::make_shared<PelixProgressView>(window->bounds());
    cover->initWithLoadingContentFrame("加载中", window->bounds());
    ASSERT_TRUE(cover->hudProgress());
    EXPECT_EQ(cover->hudProgress()->labelText(), "加载中");
    EXPECT_TRUE(cover->isAnimating());
    cover->updateTitle("请稍候");
    EXPECT_EQ(cover->hudProgress()->labelText(), "请稍候");
    cover->updateProgress(0.5);  // nothing on this kind
    EXPECT_EQ(cover->circularProgress(), 0);
    cover->stopAnimation();
    EXPECT_FALSE(cover->isAnimating());
    cover->startAnimation();
    cover->startAnimation();  // replaces the earlier turn
    EXPECT_TRUE(cover->isAnimating());
}

TEST_F(WidgetsTest, BadgesFollowTheStore) {
    std::vector<std::string> hidden;
    bool show = false;
    UIViewBadge::store().checkNeedShowBadge = [&](const std::string&) { return show; };
    UIViewBadge::store().hideBadge = [&](const std::string& id) { hidden.push_back(id); };

    auto view = std::make_shared<View>(Rect{0, 0, 60, 40});
    UIViewBadge::clearBadge(*view);  // no dot: nothing to mark
    EXPECT_TRUE(hidden.empty());
    UIViewBadge::showBadge(*view);  // no id: always shown
    EXPECT_TRUE(UIViewBadge::isShowingBadge(*view));
    UIViewBadge::clearBadge(*view);
    EXPECT_FALSE(UIViewBadge::isShowingBadge(*view));
    EXPECT_TRUE(hidden.empty());  // no id: nothing marked seen

    auto item = std::make_shared<TabBarItem>("生活", nullptr, 0L);
    UIViewBadge::setBadgeId(*item, std::string("03_"));
    UIViewBadge::setBadgeCenterOffset(*item, {-3, 3});
    EXPECT_EQ(UIViewBadge::badgeId(*item), "03_");
    UIViewBadge::showBadge(*item);
    EXPECT_FALSE(UIViewBadge::isShowingBadge(*item));  // the store says no
    show = true;
    UIViewBadge::showBadge(*item);
    EXPECT_TRUE(UIViewBadge::isShowingBadge(*item));
    show = false;
    UIViewBadge::showBadge(*item);  // a dot already shown stays
    EXPECT_TRUE(UIViewBadge::isShowingBadge(*item));
    UIViewBadge::clearBadge(*item);
    EXPECT_EQ(hidden, std::vector<std::string>{"03_"});
}

TEST_F(WidgetsTest, TheBannerWrapsAroundItsCopiesAndReportsOneBasedPositions) {
    struct Clicks : EScrollerViewDelegate {
        std::vector<std::size_t> seen;
        void EScrollerViewDidClicked(std::size_t p) override { seen.push_back(p); }
    };
    auto clicks = std::make_shared<Clicks>();
    auto banner = EScrollerView::initWithFrameRectImageArrayWithTimer(Rect{0, 0, 300, 100}, {"https://127.0.0.1:1/a.png",
                                                                      "https://127.0.0.1:1/b.png", "https://127.0.0.1:1/c.png"},
                                                                      false);
    banner->setDelegate(std::weak_ptr<EScrollerViewDelegate>(clicks));
    window->addSubview(banner);
    settle();
    EXPECT_FALSE(banner->isTimerRunning());
    EXPECT_EQ(banner->scrollView()->contentSize().width, 1500);
    EXPECT_EQ(banner->pageImage(0)->imageUrl(), "https://127.0.0.1:1/c.png");  // the copy of the last
    EXPECT_EQ(banner->pageImage(4)->imageUrl(), "https://127.0.0.1:1/a.png");
    EXPECT_EQ(banner->scrollView()->contentOffset().x, 300);

    banner->startTimer();
    Driver driver;
    for (int i = 0; i < 3; ++i) driver.wait(3);
    // Past the last picture the banner stands on the first again, not on its copy.
    EXPECT_EQ(banner->currentPage(), 0u);
    EXPECT_EQ(banner->scrollView()->contentOffset().x, 300);
    banner->stopTimer();
    EXPECT_FALSE(banner->isTimerRunning());
    ASSERT_TRUE(driver.tap(banner->pageImage(1)));
    EXPECT_EQ(clicks->seen, (std::vector<std::size_t>{1}));
}

TEST_F(WidgetsTest, TheTickerMovesOneLineEveryThreeSecondsFromItsStart) {
    auto ticker = EShakeScrollView::initWithFrameRectTitleArray(Rect{0, 0, 200, 30}, {"一", "二"});
    window->addSubview(ticker);
    settle();
    EXPECT_TRUE(ticker->isTimerRunning());
    EXPECT_EQ(ticker->scrollView()->contentOffset().y, 30);
    Driver driver;
    driver.wait(3);
    EXPECT_EQ(ticker->currentLine(), 1u);
    driver.wait(3);
    EXPECT_EQ(ticker->currentLine(), 0u);
    EXPECT_EQ(ticker->scrollView()->contentOffset().y, 30);
    ticker->stopTimer();
    driver.wait(3);
    EXPECT_EQ(ticker->currentLine(), 0u);
}
