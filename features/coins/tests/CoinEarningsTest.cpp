#include <gtest/gtest.h>

#include "app/widgets/PNLineNewChartView.h"
#include "features/coins/CoinIncreaseViewController.h"
#include "features/coins/ONetCointExchangeViewController.h"
#include "features/coins/SongjinbinewViewController.h"
#include "features/coins/tests/CoinTestSupport.h"
#include "messages/rewards/GetFlowEarningslistInfo641.pb.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

using namespace platform;
using cointest::localized;

namespace {

using EarningsScreen = CoinIncreaseViewController;
constexpr const char* kEarnings = "6.4.1";

Value earnings(const Value& content, std::string_view name = GetFlowEarningslistInfo::replyType) {
    Value c = content;
    if (!c.contains("resultCode")) c["resultCode"] = "0";
    return {{"msgType", name}, {"content", c}};
}

class CoinEarningsTest : public cointest::CoinTest {
protected:
    std::shared_ptr<EarningsScreen> open() {
        auto screen = show(std::make_shared<EarningsScreen>());
        EXPECT_TRUE(waitForSent(kEarnings));
        driver.settle();
        return screen;
    }
};

TEST_F(CoinEarningsTest, TheRequestSpansThirtyDaysBeforeTodayToToday) {
    EXPECT_TRUE(ClassRegistry::shared().hasViewController(EarningsScreen::kClassName));
    const struct {
        const char* today;
        const char* start;
    } cases[] = {{"2016-03-01", "2016-01-31"}, {"2016-12-31", "2016-12-01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today);
        setToday(c.today);
        const std::size_t before = sent(kEarnings);
        open();
        const auto sentMessages = messages(kEarnings);
        ASSERT_EQ(sentMessages.size(), before + 1);
        EXPECT_EQ(sentMessages.back().fields["startTime"], c.start);
        EXPECT_EQ(sentMessages.back().fields["endTime"], c.today);
        EXPECT_EQ(sentMessages.back().fields["cellphone"], "13800000000");
    }
}

TEST_F(CoinEarningsTest, TheReplyFillsTheLabelsAndTheChartOfTheLastThirtyDays) {
    setToday("2016-05-20");
    server.setReply(kEarnings, earnings({{"todayEarnings", "1.5"},
                                         {"currentMonthEarnings", 12.25},
                                         {"totalEarnings", "88.00"},
                                         {"earningsStartDate", "2016-05-04 10:20:30"},
                                         {"itemList", Value::array({
                                                          Value{{"date", "2016-04-19"}, {"count", "9"}},  // 31 days ago
                                                          Value{{"date", "2016-05-20"}, {"count", "1"}},
                                                          Value{{"date", "2016-05-20"}, {"count", "1.5"}},
                                                      })}}));
    auto screen = open();
    ASSERT_TRUE(screen->isSubscriberVariant());
    EXPECT_EQ(screen->title(), localized("title_get_coin_everyday"));
    EXPECT_EQ(screen->coinLabel()->text(), "1.5");
    EXPECT_EQ(screen->monthCoinLabel()->text(), "12.25");
    EXPECT_EQ(screen->historyCoinLabel()->text(), "88.00");
    EXPECT_EQ(screen->tipsLabel()->text(), cointext::format(localized("popup_get_coin_everyday_coinStr"), {"2016-05-04"}));

    ASSERT_EQ(screen->coinArray().size(), 30u);
    for (std::size_t i = 0; i < 29; ++i) EXPECT_EQ(screen->coinArray()[i], "0.00") << i;
    EXPECT_EQ(screen->coinArray()[29], "1.50");  // the later entry of a day wins
    EXPECT_FLOAT_EQ(screen->coinMax(), 1.5f);
    ASSERT_EQ(screen->timeArray().size(), 30u);
    EXPECT_EQ(screen->timeArray()[0]["day"], "04-21");
    EXPECT_EQ(screen->timeArray()[29]["day"], "05-20");
    EXPECT_EQ(screen->timeArray()[29]["week"], localized("text_friday"));  // 2016-05-20

    auto chart = screen->lineChartView();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->max(), 1);  // truncated, not rounded
    EXPECT_EQ(chart->min(), 0);
    EXPECT_EQ(chart->interval(), 1);
    EXPECT_EQ(chart->horizontalLineInterval(), screen->zhexianView()->frame().height() - 55 - 50);
    ASSERT_EQ(chart->plots().size(), 1u);
    // Today stands at the right end of what the chart shows.
    EXPECT_NEAR(chart->contentOffset().x, chart->contentSize().width - chart->frame().width(), 0.5);
    EXPECT_GT(chart->contentOffset().x, 0);
    const auto points = chart->pointsOf(*chart->plots()[0]);
    ASSERT_EQ(points.size(), 30u);
    EXPECT_EQ(points[1].x - points[0].x, 43);
    EXPECT_LT(points[29].y, points[28].y);
    EXPECT_TRUE(driver.findByText("05-20\n" + localized("text_friday")));

    // The bubble: a tap on the total's caption shows it, one on the page hides it.
    EXPECT_TRUE(screen->tipsView()->isHidden());
    ASSERT_TRUE(driver.tap(screen->historyCaption()));
    EXPECT_FALSE(screen->tipsView()->isHidden());
    ASSERT_TRUE(driver.tap(screen->zhexianView()));
    EXPECT_TRUE(screen->tipsView()->isHidden());
}

TEST_F(CoinEarningsTest, TheSampleRepliesDaysFallInsideTheRangeAsked) {
    setToday("2017-03-02");
    auto screen = open();
    ASSERT_EQ(screen->coinArray().size(), 30u);
    EXPECT_EQ(screen->coinArray()[29], "1.20");
    EXPECT_EQ(screen->coinArray()[28], "2.75");
    EXPECT_EQ(screen->coinArray()[1], "0.80");
    EXPECT_EQ(screen->lineChartView()->max(), 3);
}

TEST_F(CoinEarningsTest, RepliesThatAreNotItsSuccessChangeNothing) {
    setToday("2016-05-20");
    const Value wrongCase = earnings({{"todayEarnings", "3"}}, "getFlowEarningslistInfoRsp");
    const Value refused = earnings({{"resultCode", "7"}, {"todayEarnings", "3"}});
    for (const Value* reply : {&wrongCase, &refused}) {
        server.setReply(kEarnings, *reply);
        auto screen = open();
        EXPECT_EQ(screen->coinLabel()->text(), "0");
        EXPECT_EQ(screen->historyCoinLabel()->text(), "");
        EXPECT_FALSE(screen->lineChartView());
        EXPECT_EQ(screen->tipsLabel()->text(), cointext::format(localized("popup_get_coin_everyday_coinStr"), {"2016-05-20"}));
    }
    // A short start date and missing fields: empty labels, the hint of today, a flat chart.
    server.setReply(kEarnings, earnings({{"earningsStartDate", "2016-5-4"}, {"todayEarnings", nullptr}}));
    auto screen = open();
    EXPECT_EQ(screen->coinLabel()->text(), "");
    EXPECT_EQ(screen->historyCoinLabel()->text(), "");
    EXPECT_EQ(screen->tipsLabel()->text(), cointext::format(localized("popup_get_coin_everyday_coinStr"), {"2016-05-20"}));
    ASSERT_TRUE(screen->lineChartView());
    EXPECT_EQ(screen->lineChartView()->max(), 0);
    EXPECT_EQ(screen->lineChartView()->interval(), 0);
    for (const auto& value : screen->coinArray()) EXPECT_EQ(value, "0.00");
}

TEST_F(CoinEarningsTest, UsersOfOtherNetworksGetTheTwoButtonsAndNoTotal) {
    signIn("13800000000", "1");
    UserContext::getInstance()->setFlowCoin(std::string("42.00"));
    server.setReply(kEarnings, earnings({{"todayEarnings", "2"}, {"currentMonthEarnings", "7"}, {"totalEarnings", "9"}}));
    auto screen = open();
    ASSERT_FALSE(screen->isSubscriberVariant());
    EXPECT_EQ(screen->title(), "金币详情");
    EXPECT_FALSE(screen->historyCoinLabel());
    EXPECT_FALSE(screen->tipsView());
    EXPECT_EQ(screen->coinLabel()->text(), "2");
    EXPECT_EQ(screen->monthCoinLabel()->text(), "7");
    EXPECT_TRUE(driver.findByText("今日收益(MB)"));

    ASSERT_TRUE(driver.tapText("送金币"));
    auto donation = std::dynamic_pointer_cast<SongjinbinewViewController>(nav->topViewController());
    ASSERT_TRUE(donation);
    EXPECT_EQ(donation->coinCountString(), "42.00");
    ASSERT_TRUE(driver.back());
    ASSERT_TRUE(driver.tapText("兑金币"));
    EXPECT_TRUE(std::dynamic_pointer_cast<ONetCointExchangeViewController>(nav->topViewController()));
}

}  // namespace
