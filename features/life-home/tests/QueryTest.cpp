/*
 * Checks the screen where a subscriber picks a city and a company and types an account number to
 * query a water, electricity or gas bill. Company lists are scripted as replies to "3.1.1", and
 * the tests follow them into the per-city array, the drop-down lists, the query button and the
 * bill screen that opens. The cost type and notice must be given to the screen before it is shown.
 * Cases whose reply yields no company build the screen themselves, because open() waits for one.
 */
#include <gtest/gtest.h>

#include "app/LifeAccount.h"
#include "app/UserContext.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/bills/ElectronicDetailViewController.h"
#include "features/life-home/bills/ShuiDianQiQueryNewViewController.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "features/life-payments/bills/CostViewController.h"
#include "messages/billkinds/BillKinds.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;
using lifetest::localized;

namespace {

// The city is a Value and not a string so that a test can pass null for a company without a city.
// Status "0" means in service; with any other status used here, the description becomes the
// button's text.
Value company(const std::string& id, const std::string& name, const Value& city, const std::string& status = "0",
              const std::string& desc = "") {
    return {{"pubsysId", id}, {"pubsysName", name}, {"city", city}, {"status", status}, {"statusdesc", desc}};
}

// The items are not checked to be an array, which lets a test send a malformed list.
Value companies(const Value& items) {
    return {{"msgType", "getWaterElectronicGasCompanyRsp"}, {"content", {{"resultCode", "0"}, {"itemList", items}}}};
}

class QueryTest : public lifetest::BillTest {
protected:
    std::shared_ptr<ShuiDianQiQueryNewViewController> open(int costType) {
        auto screen = std::make_shared<ShuiDianQiQueryNewViewController>();
        screen->costTypeControlStatusNotice(costType, 5, "月底前缴清");
        show(screen);
        EXPECT_TRUE(waitForSent("3.1.1"));
        // Waits for the companies to be sorted into cities, not just for the request; with a reply
        // that gives none, this would run into its time limit and fail.
        EXPECT_TRUE(waitFor([&] { return !screen->allPubArray().empty(); }));
        driver.settle();
        return screen;
    }
    void queryNumber(ShuiDianQiQueryNewViewController& screen, const std::string& number) {
        ASSERT_TRUE(typeInto(screen.numberField(), number));
        // Return ends the editing first, so that the keyboard is out of the way of the query
        // button.
        ASSERT_TRUE(driver.pressReturn());
        ASSERT_TRUE(driver.tapText(localized("life_btn_query")));
    }
};

TEST_F(QueryTest, ElectricityOffersTheFirstCompanyInEveryCityAndTakesOnlyTenDigits) {
    server.setReply("3.1.1", companies(Value::array({company("E1", "甲电", "维莫"), company("E2", "乙电", "塔宁"),
                                                     company("E3", "丙电", "欧瑞")})));
    auto screen = open(2);
    // One entry for each of the 11 cities. For electricity the city in the reply plays no part:
    // "E1" is listed under all of them, and "E2" and "E3" under none, although they name other
    // cities.
    ASSERT_EQ(screen->allPubArray().size(), 11u);
    for (const auto& city : screen->allPubArray()) {
        ASSERT_EQ(city.size(), 1u);
        EXPECT_EQ(city[0].pubsysId, "E1");
    }
    EXPECT_EQ(messages("3.1.1")[0].fields["type"], "electronic");
    ASSERT_TRUE(driver.tapText("甲电"));
    EXPECT_FALSE(screen->dropDownMenu());  // one company: no list

    // Eleven digits, one too many: the toast shows and no bill screen opens.
    queryNumber(*screen, "12345678901");
    EXPECT_TRUE(toasted(localized("life_account_10_number")));
    EXPECT_EQ(top<ShuiDianQiQueryNewViewController>(), screen);
    // Emptied so that the second number does not join the refused one.
    screen->numberField()->setText("");
    queryNumber(*screen, "0123456789");
    auto bill = top<ElectronicDetailViewController>();
    ASSERT_TRUE(bill);
    // The leading zero survives because the number is handled as text throughout.
    EXPECT_EQ(bill->lifeAccount()->accountId(), "0123456789");
    EXPECT_EQ(bill->lifeAccount()->type(), "electronic");
    EXPECT_EQ(bill->lifeAccount()->pubsysId(), "E1");
    EXPECT_EQ(bill->lifeAccount()->pubsysCity(), "维莫");
    EXPECT_EQ(bill->notice(), "月底前缴清");
}

TEST_F(QueryTest, WaterMatchesCitiesByNameShowsTheConsultationRowAndTakesTheNumberAsTyped) {
    // Two companies share the first city, one has no city and one belongs to the second, so the
    // per-city counts should be 2 and 1, and 3 in all.
    server.setReply("3.1.1", companies(Value::array({company("126", "维莫水务", "维莫"), company("W2", "维莫二水", "维莫", "1", "停水检修"),
                                                     company("W3", "无城水务", nullptr), company("W4", "塔宁水务", "塔宁")})));
    auto screen = open(1);
    EXPECT_EQ(screen->allPubArray()[0].size(), 2u);
    EXPECT_EQ(screen->allPubArray()[1].size(), 1u);
    std::size_t offered = 0;
    for (const auto& city : screen->allPubArray()) offered += city.size();
    EXPECT_EQ(offered, 3u);  // the company without a city nowhere
    // The consultation row goes with the company: its text is looked up in the settings under the
    // id "126", and it disappears below once "W2" is picked.
    EXPECT_FALSE(screen->phoneRow()->isHidden());
    EXPECT_TRUE(driver.findByText(Settings::shared().string("life.consult_phone_126")));

    // The second company is out of service: the query button turns grey with its text.
    ASSERT_TRUE(driver.tapText("维莫水务"));
    ASSERT_TRUE(screen->dropDownMenu());
    ASSERT_TRUE(driver.tapRow(screen->dropDownMenu()->tableView(), {0, 1}));
    driver.wait(0.3);
    EXPECT_TRUE(screen->phoneRow()->isHidden());
    EXPECT_EQ(screen->nextButton()->currentTitle(), "停水检修");
    EXPECT_FALSE(screen->nextButton()->isUserInteractionEnabled());

    ASSERT_TRUE(driver.tapText(localized("text_weimo")));
    ASSERT_TRUE(driver.tapRow(screen->dropDownMenu()->tableView(), {0, 1}));  // 塔宁
    EXPECT_EQ(screen->cityIndex(), 1);
    // The company here knows the number as typed.
    server.setReply("3.2.1", sandbox::MsgPortStandIn::fixtureReply("3.2.1", {{"type", "water"}, {"account", "3300021"}}));
    queryNumber(*screen, "33-0021");
    auto bill = top<CostViewController>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->lifeAccount()->accountId(), "33-0021");
    EXPECT_EQ(bill->lifeAccount()->pubsysName(), "塔宁水务");
    // An unnamed account takes the holder's name of its bill.
    EXPECT_TRUE(waitFor([&] { return bill->lifeAccount()->accountName() == "李四"; }));
}

TEST_F(QueryTest, TheHistoryIsOfferedWhileTypingAndClearedForThisTypeOnly) {
    auto user = UserContext::getInstance();
    const auto& water = *billkinds::named("water");
    const auto& gas = *billkinds::named("gas");
    // The history of each bill type is one string, with the numbers joined by slashes.
    user->setBillHistory(water, std::string("1001/2002/30012"));
    user->setBillHistory(gas, std::string("777"));
    auto screen = open(1);
    using Entries = std::vector<std::string>;
    ASSERT_TRUE(driver.tap(screen->numberField()));
    ASSERT_TRUE(screen->dropDownMenu());
    // Three saved numbers and the clearing row make four.
    EXPECT_EQ(screen->getMenuCount(3), 4);
    ASSERT_TRUE(driver.type("0"));
    // A number matches if the typed text occurs anywhere in it, not just at its start: "0" and
    // then "00" are found in all three.
    EXPECT_EQ(screen->resultArray(), (Entries{"1001", "2002", "30012"}));
    ASSERT_TRUE(driver.type("0"));
    EXPECT_EQ(screen->resultArray(), (Entries{"1001", "2002", "30012"}));
    ASSERT_TRUE(driver.deleteBackward(2));
    // With the field empty again, the whole history is offered.
    EXPECT_EQ(screen->resultArray(), (Entries{"1001", "2002", "30012"}));
    ASSERT_TRUE(driver.type("2"));
    // "2" is in 2002 and at the end of 30012 but not in 1001, so the list shrinks to two.
    EXPECT_EQ(screen->resultArray(), (Entries{"2002", "30012"}));

    // The clearing row is the last; the keyboard covers the foot of the list here.
    auto menu = screen->dropDownMenu();
    ASSERT_TRUE(menu);
    // The two matches take rows 0 and 1, so the clearing row is now row 2. Its index moves with
    // the number of matches.
    EXPECT_EQ(screen->dropDownMenuTitleForRowAtIndexPath(*menu, {0, 2}), localized("life_clear_all_record"));
    // Calls the menu's handler directly, as a tap would not reach the covered row.
    screen->dropDownMenuDidSelectRowAtIndexPath(*menu, {0, 2});
    EXPECT_TRUE(screen->resultArray().empty());
    EXPECT_EQ(user->billHistory(water), "");
    EXPECT_EQ(user->billHistory(gas), "777");
}

TEST_F(QueryTest, WithoutACompanyTheQueryNamesTheCityAndTheScreenIsFoundByName) {
    server.setReply("3.1.1", Value{{"msgType", "getWaterElectronicGasCompanyRsp"}, {"content", {{"resultCode", "3"}}}});
    auto screen = std::make_shared<ShuiDianQiQueryNewViewController>();
    screen->costTypeControlStatusNotice(3, 5, "");
    show(screen);
    ASSERT_TRUE(waitForSent("3.1.1"));
    EXPECT_TRUE(driver.waitForText(localized("query_no_result"), 5));
    driver.wait(3.1);  // the toast holds the screen's touches while it shows
    queryNumber(*screen, "12");
    EXPECT_TRUE(driver.findByText(localized("life_unsupport_city")));
    // The registry must be able to make the screen from its class name alone.
    EXPECT_TRUE(ClassRegistry::shared().makeViewController("ShuiDianQiQueryNewViewController"));
}

TEST_F(QueryTest, ACompanyListThatIsNoListChangesNothing) {
    // The item list is a string here instead of an array; it must be ignored without disturbing
    // the screen.
    server.setReply("3.1.1", companies("none"));
    auto screen = std::make_shared<ShuiDianQiQueryNewViewController>();
    screen->costTypeControlStatusNotice(1, 5, "");
    show(screen);
    ASSERT_TRUE(waitForSent("3.1.1"));
    // There is no event to wait for when nothing should change, so the reply simply gets some time
    // to be handled before the checks.
    driver.wait(0.3);
    EXPECT_TRUE(screen->allPubArray().empty());
    EXPECT_FALSE(screen->accountTable()->pubArray());
}

}  // namespace
