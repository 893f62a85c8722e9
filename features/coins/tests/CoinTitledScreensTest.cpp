#include <gtest/gtest.h>

#include "app/UserContext.h"
#include "shell/PelixBaseViewController.h"
#include "features/coins/tests/CoinTestSupport.h"
#include "features/account/WoNewViewController.h"
#include "features/coins/CoinIncreaseViewController.h"
#include "features/coins/MissionMain2ViewController.h"
#include "features/coins/ONetCointExchangeViewController.h"
#include "features/coins/SongjinbinewViewController.h"
#include "features/coins/JinbiRecordNewViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

class CoinTitledScreensTest : public cointest::CoinTest {};

TEST_F(CoinTitledScreensTest, TheDonationRecordsAndOtherNetworkExchangeScreensAreFoundByNameAndTitled) {
    const std::pair<const char*, const char*> screens[] = {{"RenqingzhangViewController", "人情账"},
                                                           {"ONetCointExchangeViewController", "金币兑换"}};
    for (const auto& s : screens) {
        auto screen = std::dynamic_pointer_cast<PelixBaseViewController>(ClassRegistry::shared().makeViewController(s.first));
        ASSERT_TRUE(screen) << s.first;
        show(screen);
        EXPECT_EQ(screen->title(), s.second);
        EXPECT_FALSE(screen->leftButtonHiden());
    }
}

// The other network's exchange asks for the goods offered as it loads,
// offers the four packages ("30" until another is chosen), and its exchange
// button only tells the user it is the operator's subscribers' own.
TEST_F(CoinTitledScreensTest, TheOtherNetworksExchangeListsTheGoodsOffersThePackagesAndExchangesNothing) {
    signIn("13600000000", "1");
    auto screen = std::dynamic_pointer_cast<ONetCointExchangeViewController>(
        ClassRegistry::shared().makeViewController(ONetCointExchangeViewController::kClassName));
    ASSERT_TRUE(screen);
    show(screen);
    ASSERT_TRUE(waitForSent(ONetCointExchangeViewController::kGoodsType));
    waitForEveryReply();
    EXPECT_EQ(messages("10.4.1").at(0).cellphone, "13600000000");
    EXPECT_EQ(screen->goods(), (std::vector<std::string>{"30MB全国流量包", "70MB全国流量包", "150MB全国流量包"}));
    EXPECT_TRUE(driver.findShowing("150MB全国流量包"));
    EXPECT_EQ(screen->exchangeCount(), "30");
    ASSERT_TRUE(driver.tapText("150"));
    EXPECT_EQ(screen->exchangeCount(), "150");
    ASSERT_TRUE(driver.tapText("500"));
    EXPECT_EQ(screen->exchangeCount(), "500");
    ASSERT_TRUE(driver.tapText("立即兑换"));
    settle();
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back()->message(), ONetCointExchangeViewController::kReservedNotice);
    alerts.back()->dismissWithClickedButtonIndexAnimated(0, false);
    settle();
    EXPECT_EQ(sent("2.12.1"), 0u);
    // A failed list says so in place of the goods.
    server.setReply("10.4.1", Value{{"msgType", "getYwGoodsForCoinExchangRsp"}, {"content", {{"resultCode", "3"}}}});
    screen->getYwGoodsForCoinExchang();
    ASSERT_TRUE(waitForSent(ONetCointExchangeViewController::kGoodsType, 2));
    waitForEveryReply();
    EXPECT_TRUE(driver.findShowing("商品获取失败，请稍后再试"));
}

// A good comes as its name alone or as an object naming it under "name",
// "goodsName" or "title", the first that is a text and not empty; anything
// else names nothing and is left out, and a list with no good says so.
TEST_F(CoinTitledScreensTest, TheOtherNetworksGoodsAreNamedAsEachItemCame) {
    signIn("13600000000", "1");
    auto screen = std::dynamic_pointer_cast<ONetCointExchangeViewController>(
        ClassRegistry::shared().makeViewController(ONetCointExchangeViewController::kClassName));
    ASSERT_TRUE(screen);
    const struct {
        Value content;
        std::vector<std::string> goods;
    } cases[] = {
        {{{"itemList", {"10MB", Value{{"name", "20MB"}}, Value{{"goodsName", "30MB"}}, Value{{"title", "40MB"}}}}},
         {"10MB", "20MB", "30MB", "40MB"}},
        {{{"itemList",
           {Value{{"name", "a"}, {"goodsName", "b"}, {"title", "c"}}, Value{{"name", ""}, {"goodsName", "b"}, {"title", "c"}},
            Value{{"name", 5}, {"title", "c"}}, Value{{"goodsName", Value()}, {"title", "d"}}}}},
         {"a", "b", "c", "d"}},
        {{{"itemList", {"", 7, Value(), Value{{"name", ""}}, Value{{"price", "1"}}, Value::array(), "5GB国内流量"}}}, {"5GB国内流量"}},
        {{{"itemList", "30MB"}}, {}},
        {{{"itemList", Value::array()}}, {}},
        {Value::object(), {}},
    };
    bool shown = false;
    std::size_t asked = 0;
    for (const auto& c : cases) {
        Value content = c.content;
        content["resultCode"] = "0";
        server.setReply("10.4.1", Value{{"msgType", "getYwGoodsForCoinExchangRsp"}, {"content", content}});
        if (!shown) {
            show(screen);
            shown = true;
        } else {
            screen->getYwGoodsForCoinExchang();
        }
        ASSERT_TRUE(waitForSent(ONetCointExchangeViewController::kGoodsType, ++asked));
        waitForEveryReply();
        EXPECT_EQ(screen->goods(), c.goods) << c.content.dump();
        std::string text;
        for (const auto& good : c.goods) text += (text.empty() ? "" : "\n") + good;
        EXPECT_TRUE(driver.findShowing(c.goods.empty() ? "暂无可兑换的商品" : text)) << c.content.dump();
    }
}

TEST_F(CoinTitledScreensTest, TheMineTabsCoinRecordRowOpensTheRecordsWithoutTheTabBar) {
    auto mine = show(std::make_shared<WoNewViewController>());
    ASSERT_TRUE(driver.tapText(cointest::localized("coin_record")));
    auto records = std::dynamic_pointer_cast<JinbiRecordNewViewController>(nav->topViewController());
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->hidesBottomBarWhenPushed());
}

// The gold-coin park shows the user's own balance; its block opens the
// earnings, its donate button the donation with that balance. The server
// gives no balance here, so the one held stands.
TEST_F(CoinTitledScreensTest, TheGoldCoinParkShowsTheBalanceAndOpensTheEarningsAndTheDonation) {
    server.setReply("2.10.1", Value{{"msgType", "getMyDataFlowAccountRsp"}, {"content", {{"resultCode", "1"}}}});
    UserContext::getInstance()->setFlowCoin(std::string("12.50"));
    auto park = std::dynamic_pointer_cast<MissionMain2ViewController>(
        ClassRegistry::shared().makeViewController(MissionMain2ViewController::kClassName));
    ASSERT_TRUE(park);
    show(park);
    EXPECT_EQ(park->title(), "金币乐园");
    EXPECT_EQ(park->balanceLabel()->text(), "12.50");
    ASSERT_TRUE(driver.tap(park->balanceBlock()));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<CoinIncreaseViewController>(nav->topViewController()));
    nav->popToViewControllerAnimated(park, false);
    settle();
    UserContext::getInstance()->setFlowCoin(std::string("7.00"));
    ASSERT_TRUE(driver.tapText(cointest::localized("text_gold_coin_park_donate")));
    settle();
    auto donation = std::dynamic_pointer_cast<SongjinbinewViewController>(nav->topViewController());
    ASSERT_TRUE(donation);
    EXPECT_EQ(donation->coinCountString(), "7.00");
    nav->popToViewControllerAnimated(park, false);
    settle();
    EXPECT_EQ(park->balanceLabel()->text(), "7.00");  // the balance again when the park shows again
}

}  // namespace
