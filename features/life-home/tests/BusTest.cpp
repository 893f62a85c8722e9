/*
 * Tests the transit card from the entry screen, where a number is typed or picked from the
 * history, to the result screen that asks for the card and can save it. The history is one
 * slash-separated text in the user context, which the entry screen filters and the result screen
 * extends after a successful query. The history and the record of saved accounts both outlive a
 * screen, so each test starts by clearing them. Replies have to be set before the screen that asks
 * for them is shown.
 */
#include <gtest/gtest.h>

#include "app/UserContext.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "features/life-payments/transit-card/BusInfoViewController.h"
#include "features/life-payments/transit-card/BusViewController.h"
#include "features/life-payments/transit-card/LakalaChargeViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "sandbox/ServiceDay.h"

using namespace platform;
using lifetest::localized;

namespace {

Value busReply(const Value& content) { return {{"msgType", "getBusAccountInfoRsp"}, {"content", content}}; }

class BusTest : public lifetest::BillTest {
protected:
    // The base sets up its own part first. A card recorded as saved by one test would hide the
    // save button in a later one, so the accounts are cleared along with the history.
    void SetUp() override {
        BillTest::SetUp();
        UserContext::getInstance()->setBusHistory("");
        UserContext::cleanAccounts();
    }
    std::shared_ptr<BusViewController> entry(const std::string& history = "") {
        UserContext::getInstance()->setBusHistory(history);
        auto screen = std::make_shared<BusViewController>();
        screen->setStatus(2);
        screen->setTitleFromLast(std::string("公交卡"));
        show(screen);
        // The saved accounts' loading view stands until their list comes.
        EXPECT_TRUE(waitForSent(LifeAccountTableView::kListType, ++lists));
        return screen;
    }
    std::shared_ptr<BusInfoViewController> result(const std::string& number) {
        auto screen = std::make_shared<BusInfoViewController>();
        screen->setCarNumString(number);
        show(screen);
        EXPECT_TRUE(waitForSent(BusInfoViewController::kQueryType));
        return screen;
    }
    static std::string history() { return UserContext::getInstance()->busHistory(); }
    std::size_t lists = 0;
};

TEST_F(BusTest, TheScreensAreFoundByName) {
    for (const char* name : {"BusViewController", "BusInfoViewController", "LakalaChargeViewController", "LakalaPayRecordsViewController"})
        EXPECT_TRUE(ClassRegistry::shared().makeViewController(name)) << name;
}

TEST_F(BusTest, TypingFiltersTheHistoryAndTheLastRowClearsIt) {
    auto screen = entry("1234/5678/7000");
    EXPECT_TRUE(screen->tipsTableview()->isHidden());
    ASSERT_TRUE(driver.tap(screen->numberField()));
    EXPECT_FALSE(screen->tipsTableview()->isHidden());
    EXPECT_EQ(screen->tipsTableview()->frame().height(), 120);  // three numbers and the clear row
    ASSERT_TRUE(driver.type("7"));
    // A match counts anywhere in the number: 7 is inside 5678 and leads 7000, but 1234 has none.
    EXPECT_EQ(screen->resultArray(), (std::vector<std::string>{"5678", "7000"}));
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_EQ(screen->resultArray(), (std::vector<std::string>{"1234", "5678", "7000"}));
    ASSERT_TRUE(driver.type("12"));
    EXPECT_EQ(screen->resultArray(), (std::vector<std::string>{"1234"}));
    // One match and the clear row, at 30 each.
    EXPECT_EQ(screen->tipsTableview()->frame().height(), 60);

    ASSERT_TRUE(driver.tapRow(screen->tipsTableview(), {0, 0}));
    EXPECT_EQ(screen->numberField()->text(), "1234");
    EXPECT_TRUE(screen->tipsTableview()->isHidden());

    // Focus is given up first, so that the tap below starts editing afresh and brings the list
    // back.
    if (screen->numberField()->isFirstResponder()) {
        ASSERT_TRUE(driver.pressReturn());
    }
    ASSERT_TRUE(driver.tap(screen->numberField()));
    // The clear row follows the numbers, so its index equals their count.
    ASSERT_TRUE(driver.tapRow(screen->tipsTableview(), {0, long(screen->resultArray().size())}));
    EXPECT_EQ(history(), "");
    EXPECT_TRUE(screen->resultArray().empty());
    EXPECT_FALSE(screen->tipsTableview()->isHidden());
    // Clearing keeps the clear row on show, hence a height of 30, and leaves the number in the
    // field alone.
    EXPECT_EQ(screen->tipsTableview()->frame().height(), 30);
    EXPECT_EQ(screen->numberField()->text(), "1234");
}

TEST_F(BusTest, QueryNeedsANumberAndOpensTheResultWithTheTitle) {
    auto screen = entry();
    EXPECT_EQ(screen->title(), "公交卡");
    ASSERT_TRUE(driver.tapText(localized("life_btn_query"))) << driver.lastFailure();
    EXPECT_TRUE(shows(localized("life_hint_bus_card_not_empty")));
    // Still one screen, so the refused query pushed nothing.
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    ASSERT_TRUE(typeInto(screen->numberField(), " 12 "));
    ASSERT_TRUE(driver.tapText(localized("life_btn_query")));
    auto info = top<BusInfoViewController>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->carNumString(), " 12 ");  // as typed
    // The field is emptied once its number has been handed over.
    EXPECT_EQ(screen->numberField()->text(), "");
    EXPECT_EQ(info->title(), "公交卡");

    ASSERT_TRUE(driver.back());
    ASSERT_TRUE(waitForSent(LifeAccountTableView::kListType, ++lists));
    // The field is empty by now, and recharging opens all the same, since it needs no number.
    ASSERT_TRUE(driver.tapText(localized("life_btn_recharge")));
    EXPECT_TRUE(top<LakalaChargeViewController>());
}

TEST_F(BusTest, ASuccessfulQueryShowsTheCardAndExtendsTheHistoryOnce) {
    UserContext::getInstance()->setBusHistory("91234");
    // The balance is in hundredths, so 1234 shows as 12.34.
    server.setReply(BusInfoViewController::kQueryType,
                    busReply({{"resultCode", "0"}, {"account", "123"}, {"lastUsedDate", "20161213"}, {"balance", "1234"}}));
    auto info = result("123");
    const auto query = messages(BusInfoViewController::kQueryType).at(0);
    EXPECT_EQ(query.fields.all().at("account"), "123");
    EXPECT_EQ(query.fields.all().at("save"), "0");
    EXPECT_EQ(history(), "91234");  // "123" is part of it
    EXPECT_EQ(info->usernameLabel()->text(), "123");
    EXPECT_EQ(info->timeLabel()->text(), "2016-12-13");
    EXPECT_EQ(info->moneyLabel()->text(), "12.34元");
    EXPECT_FALSE(info->rightButton()->isHidden());

    // Dashes go in after the fourth and sixth digits and the rest follows whole, so ten digits
    // give 2016-12-1301. The missing balance counts as zero. 4321 is not part of 91234 and is
    // therefore joined to it with a slash.
    server.setReply(BusInfoViewController::kQueryType, busReply({{"resultCode", "0"}, {"account", "4321"}, {"lastUsedDate", "2016121301"}}));
    auto second = result("4321");
    EXPECT_EQ(history(), "91234/4321");
    EXPECT_EQ(second->timeLabel()->text(), "2016-12-1301");
    EXPECT_EQ(second->moneyLabel()->text(), "0.00元");
}

TEST_F(BusTest, AnUnknownCardHidesTheSaveButtonAndKeepsTheHistory) {
    // Six digits are too few for a full date, so the time label stays empty.
    server.setReply(BusInfoViewController::kQueryType, busReply({{"resultCode", "3"}, {"lastUsedDate", "201612"}}));
    auto info = result("3");
    EXPECT_TRUE(shows(localized("life_bus_no_record")));
    EXPECT_TRUE(info->rightButton()->isHidden());
    EXPECT_EQ(history(), "");
    EXPECT_EQ(info->timeLabel()->text(), "");
}

TEST_F(BusTest, SavingSendsTheTransitAccountAndRecordsItForTheRun) {
    auto info = result("31000012345678");  // the fixture's card, last used on 13 December of last year
    // The year comes from the service's day, because the fixture's dates follow that day and a
    // fixed year would soon be out of step.
    const std::string lastYear = std::to_string(std::stoi(sandbox::serviceToday().substr(0, 4)) - 1);
    EXPECT_EQ(info->timeLabel()->text(), lastYear + "-12-13");
    EXPECT_EQ(info->moneyLabel()->text(), "23.40元");
    ASSERT_FALSE(info->rightButton()->isHidden());
    ASSERT_TRUE(driver.tap(info->rightButton()));
    ASSERT_TRUE(waitForSent(BusInfoViewController::kSaveType));
    const auto saved = plain(BusInfoViewController::kSaveType).at(0).content.all();
    EXPECT_EQ(saved.value("company", ""), "Lumbo一卡通");
    EXPECT_EQ(saved.value("name", ""), "公交卡");
    EXPECT_EQ(saved.value("type", ""), "bus");
    // The default x tells an empty id that was sent from one that was left out.
    EXPECT_EQ(saved.value("pubsysId", "x"), "");
    EXPECT_EQ(saved.value("account", ""), "31000012345678");
    EXPECT_EQ(saved.value("city", ""), Settings::shared().string("transport.default_city_code"));
    EXPECT_TRUE(waitFor([&] { return shows(localized("life_save_account_success")); }));
    EXPECT_TRUE(info->rightButton()->isHidden());
    EXPECT_TRUE(UserContext::hasAccount("31000012345678"));

    // A new screen for the same number finds the recorded account and offers no second save,
    // although its query succeeds again.
    auto again = result("31000012345678");
    EXPECT_TRUE(again->rightButton()->isHidden());
}

TEST_F(BusTest, ASavedTransitAccountOpensItsResult) {
    // Set before entry, since the list is requested as the screen comes up.
    server.setReply(LifeAccountTableView::kListType,
                    Value{{"msgType", "getPXPulicServiceAccountInfoRsp"},
                          {"content", {{"resultCode", "0"}, {"itemList", Value::array({{{"id", "7"}, {"type", "bus"}, {"account", "B100"}}})}}}});
    auto screen = entry();
    ASSERT_EQ(screen->accountView()->rows().size(), 1u);
    // A saved account skips the number field, and its account number goes straight to the result
    // screen.
    ASSERT_TRUE(driver.tapRow(screen->accountView(), {0, 0}));
    auto info = top<BusInfoViewController>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->carNumString(), "B100");
}

}  // namespace
