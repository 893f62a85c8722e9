#include <gtest/gtest.h>

#include "app/RedBadge.h"
#include "shell/AppManager.h"
#include "shell/MyTabBarViewController.h"
#include "shell/RedBadgeManager.h"
#include "shell/tests/ShellTestSupport.h"
#include "app/widgets/UIViewBadge.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

Value item(const std::string& level1, const std::string& level2, const std::optional<std::string>& stamp) {
    Value v = {{"level1Id", level1}, {"level2Id", level2}, {"ext1", ""}, {"ext2", ""}};
    if (stamp) v["timeStamp"] = *stamp;
    return v;
}

Value list(std::vector<Value> items, const std::string& code = "0") {
    return {{"msgType", "getRedPointsListRsp"},
            {"content", {{"resultCode", code}, {"resultMsg", "成功"}, {"itemList", Value(std::move(items))}}}};
}

class RedBadgeTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signIn();
        auto delegate = std::make_shared<ApplicationDelegate>();
        delegate->setWindow(window);
        Application::sharedApplication().setDelegate(delegate);
        AppManager::defaultManager()->resetRootViewController();
        settle();
        tabs = std::dynamic_pointer_cast<MyTabBarViewController>(window->rootViewController());
        ASSERT_TRUE(tabs);
    }
    void TearDown() override {
        Application::sharedApplication().setDelegate(nullptr);
        ShellTest::TearDown();
    }
    void fetch() {
        auto manager = RedBadgeManager::defaultManager();
        manager->requestRedBadgeList();
        ASSERT_TRUE(waitFor([&] { return !manager->isUpadingRedBadgeList(); }));
    }
    bool dot(std::size_t tab) { return UIViewBadge::isShowingBadge(*tabs->tabBar()->items()[tab]); }

    std::shared_ptr<MyTabBarViewController> tabs;
};

TEST_F(RedBadgeTest, TheListLightsItsTabsAndATapClearsUntilTheStampChanges) {
    int posted = 0;
    NotificationCenter::defaultCenter().addObserver(kRedBadgeListUpdatedNotification, [&](const Notification&) { ++posted; }, this);
    server.setReply("1.45.1", list({item("02", "", "t1"), item("03", "", "t1"), item("05", "01", "t1")}));
    fetch();
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(dot(0));
    EXPECT_TRUE(dot(1));
    EXPECT_FALSE(dot(3));  // "05_01" is the merchants' order button, not their tab
    EXPECT_TRUE(RedBadge::checkNeedShowBadge("05_01"));
    ASSERT_EQ(server.decoded().back().fields["accessToken"], "sandbox-token-0001");

    ASSERT_TRUE(driver.tab(0));  // the tab shown already: its dot stays
    EXPECT_TRUE(dot(0));
    ASSERT_TRUE(driver.tab(1));
    EXPECT_FALSE(dot(1));
    EXPECT_FALSE(RedBadge::checkNeedShowBadge("03_"));

    fetch();  // the same stamps: the cleared dot stays cleared
    EXPECT_FALSE(RedBadge::checkNeedShowBadge("03_"));
    EXPECT_FALSE(dot(1));
    AppManager::defaultManager()->resetRootViewController();  // a new shell does not bring it back
    settle();
    tabs = std::dynamic_pointer_cast<MyTabBarViewController>(window->rootViewController());
    AppManager::defaultManager()->updateTabBadges();
    EXPECT_TRUE(dot(0));
    EXPECT_FALSE(dot(1));

    server.setReply("1.45.1", list({item("02", "", "t1"), item("03", "", "t2")}));
    fetch();
    EXPECT_TRUE(dot(1));
    EXPECT_EQ(posted, 3);
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

TEST_F(RedBadgeTest, EveryTabsDotLiesWhollyOnTheScreen) {
    server.setReply("1.45.1", list({item("02", "", "t1"), item("03", "", "t1"), item("04", "", "t1"),
                                    item("05", "", "t1"), item("06", "", "t1")}));
    fetch();
    const auto& items = tabs->tabBar()->items();
    ASSERT_EQ(items.size(), 5u);
    const Rect screen = Screen::mainScreen().bounds();
    for (std::size_t i = 0; i < items.size(); ++i) {
        ASSERT_TRUE(dot(i)) << i;
        std::shared_ptr<View> shown;
        for (const auto& v : items[i]->view()->subviews())
            if (v->accessibilityIdentifier() == UIViewBadge::kDotIdentifier) shown = v;
        ASSERT_TRUE(shown) << i;
        const Rect r = shown->convertRectToView(shown->bounds(), nullptr);
        EXPECT_TRUE(screen.contains(r.origin) && r.maxX() <= screen.maxX() && r.minY() >= 0) << i << ": " << r.x() << "," << r.width();
    }
}

TEST_F(RedBadgeTest, ResetThenFetchLightsEveryListedBadgeAgain) {
    server.setReply("1.45.1", list({item("04", "", "t1"), item("06", "12", "t1")}));
    fetch();
    RedBadge::hideBadge("04_");
    RedBadge::hideBadge("06_12");
    RedBadge::hideBadge("99_unknown");  // nothing happens
    EXPECT_FALSE(RedBadge::checkNeedShowBadge("04_"));
    RedBadgeManager::defaultManager()->reset();
    fetch();
    EXPECT_TRUE(RedBadge::checkNeedShowBadge("04_"));
    EXPECT_TRUE(RedBadge::checkNeedShowBadge("06_12"));
}

TEST_F(RedBadgeTest, AnItemWithoutStampLightsAfterEveryFetchAndFailuresStoreNothing) {
    server.setReply("1.45.1", list({item("02", "", std::nullopt)}));
    fetch();
    RedBadge::hideBadge("02_");
    fetch();
    EXPECT_TRUE(RedBadge::checkNeedShowBadge("02_"));

    server.setReply("1.45.1", list({item("03", "", "t9")}, "1001"));
    fetch();
    EXPECT_FALSE(RedBadge::checkNeedShowBadge("03_"));
    EXPECT_FALSE(RedBadgeManager::defaultManager()->isUpadingRedBadgeList());
}

}  // namespace
