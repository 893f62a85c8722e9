#include <gtest/gtest.h>

#include "app/LifeAccount.h"
#include "app/UserContext.h"
#include "app/widgets/ChooseAlertView.h"
#include "app/widgets/NoticeAlertView.h"
#include "features/life-home/bills/ElectronicDetailViewController.h"
#include "shell/PelixBaseViewController.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "features/life-payments/bills/CostViewController.h"
#include "features/life-payments/records/ShenghuoRecordDetailNewViewController.h"
#include "messages/billkinds/BillKinds.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using namespace platform;
using lifetest::localized;
using lifetest::PlugInStandIn;

namespace {

// Stands for an account entered by hand: it has a number and a company but an empty name and no
// item id. The screens offer such an account for saving, unlike the stored one further down.
std::shared_ptr<LifeAccount> typed(const std::string& type, const std::string& number) {
    auto account = LifeAccount::createEntity();
    account->setType(type);
    account->setAccountId(number);
    account->setPubsysId("W001");
    account->setPubsysName("南城自来水公司");
    account->setAccountName("");
    return account;
}

// The sample electricity bill's reply with some of its values replaced.
Value bill(const Value& changes) {
    // The base is the electricity sample whatever kind the test opens, so a water test also gets
    // 0100012345 as the bill's account. Keys in changes overwrite or add content values one by
    // one, and bill({}) returns the sample as it is.
    Value reply = sandbox::MsgPortStandIn::fixtureReply("3.2.1", {{"type", "electronic"}, {"account", "0100012345"}});
    for (auto it = changes.begin(); it != changes.end(); ++it) reply["content"][it.key()] = it.value();
    return reply;
}

class BillFlowTest : public lifetest::BillTest {
protected:
    // Account, notice and title must be in place before show. The wait for the pay button matters
    // as much as the one for the request, because a payment can start only after the bill has
    // arrived and turned the button on. The checks are EXPECT since gtest's ASSERT cannot be used
    // in a function that returns a value.
    template <class Screen>
    std::shared_ptr<Screen> open(const std::shared_ptr<LifeAccount>& account, const std::string& notice = "") {
        auto screen = std::make_shared<Screen>();
        screen->setLifeAccount(account);
        screen->setNotice(notice);
        screen->setTitleString("缴费");
        show(screen);
        EXPECT_TRUE(waitForSent("3.2.1"));
        EXPECT_TRUE(waitFor([&] { return screen->costButton()->isEnabled(); }));
        return screen;
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on even
    // after a tap that did not land. The text replaces the amount the bill filled in.
    void pay(LifeBillViewController& screen, const std::string& amount) {
        screen.costField()->setText(amount);
        ASSERT_TRUE(driver.tap(screen.costButton())) << driver.lastFailure();
    }
    // A refusal shows a view toast, which holds the screen's touches for its three seconds.
    bool refused(const std::string& key) {
        // Looked up before the wait, as the toast is gone afterwards. The extra tenth of a second
        // lets the next tap reach the screen again.
        const bool shown = driver.findByText(localized(key)) != nullptr;
        driver.wait(3.1);
        return shown;
    }
};

TEST_F(BillFlowTest, TheAmountFieldTakesDigitsAndOnePointWithTwoDecimals) {
    auto screen = open<CostViewController>(typed("water", "3300021"));
    auto& field = *screen->costField();
    struct Case {
        std::string text, replacement;
        bool allowed;
        std::string after;
    };
    // The function judges one change to the field's current text and may rewrite the field itself.
    // A point typed into an empty field is refused as a change, yet the field then reads "0."
    // because the function has put that in. For "0" and a point it answers yes and leaves the text
    // alone, since inserting is up to the caller. A delete arrives as an empty replacement and
    // passes even at two decimals.
    const Case cases[] = {
        {"", ".", false, "0."},   {"0", "5", false, "0"},     {"0", ".", true, "0"},   {"0", "", true, "0"},
        {"1.5", ".", false, "1.5"}, {"1.25", "3", false, "1.25"}, {"1.2", "3", true, "1.2"}, {"12", "3a", false, "12"},
        {"1.25", "", true, "1.25"},
    };
    for (const auto& c : cases) {
        field.setText(c.text);
        EXPECT_EQ(LifeBillViewController::amountChangeAllowed(field, c.replacement), c.allowed) << c.text << " + " << c.replacement;
        EXPECT_EQ(field.text(), c.after) << c.text << " + " << c.replacement;
    }
}

TEST_F(BillFlowTest, TheOwedTotalRefusesLessAndAnExactAmountInItsPrecisionPasses) {
    server.setReply("3.2.1", bill({{"totalCharge", "30.10"}}));
    auto screen = open<CostViewController>(typed("water", "3300021"));
    EXPECT_EQ(screen->costField()->text(), "30.10");
    // One hundredth under the total is enough to be refused.
    pay(*screen, "30.09");
    EXPECT_TRUE(refused("life_toast_pay_lg_owing"));
    // This is far above the 30.10 owed, so the upper limit alone can refuse it.
    pay(*screen, "1000000");
    EXPECT_TRUE(refused("pay_money_too_large"));
    // Zero is also less than the total, but the text about an empty payment comes up, so that
    // check goes before the owing one.
    pay(*screen, "0.00");
    EXPECT_TRUE(refused("life_toast_payment_not_empty"));
    // The count covers the three refusals above, so it has to stay ahead of the valid payment.
    EXPECT_EQ(plainSent(LifeBillViewController::kOrderType), 0u);
    // An amount equal to the total counts as enough, and the order carries it with both decimals.
    pay(*screen, "30.10");
    ASSERT_TRUE(waitForSent(LifeBillViewController::kOrderType));
    EXPECT_EQ(plain(LifeBillViewController::kOrderType)[0].content["payment"], "30.10");
}

TEST_F(BillFlowTest, NothingOwedStopsWaterButNotElectricity) {
    // The tips are emptied because a bill with tips makes the electricity screen ask for
    // confirmation before it orders. With nothing owed, the same 10 is refused for water and
    // ordered for electricity.
    server.setReply("3.2.1", bill({{"totalCharge", "0.00"}, {"tips", ""}}));
    auto water = open<CostViewController>(typed("water", "3300021"));
    pay(*water, "10");
    EXPECT_TRUE(refused("life_toast_should_not_pay"));
    auto power = open<ElectronicDetailViewController>(typed("electronic", "0100012345"));
    pay(*power, "10");
    EXPECT_TRUE(waitForSent(LifeBillViewController::kOrderType));
}

TEST_F(BillFlowTest, APaymentQueriesSavesAndReportsTheOrderThenOpensItsRecord) {
    server.setReply("3.2.1", bill({{"totalCharge", "30.00"}}));
    auto screen = open<CostViewController>(typed("water", "3300021"));
    EXPECT_FALSE(screen->rightButtonHiden());  // typed here: the save offer shows
    // 45.5 is more than the 30.00 owed, so it passes, and it is padded to 45.50 in the order.
    pay(*screen, "45.5");
    ASSERT_TRUE(waitForSent(LifeBillViewController::kOrderType));
    const Value order = plain(LifeBillViewController::kOrderType)[0].content.all();
    EXPECT_EQ(order["payment"], "45.50");
    EXPECT_EQ(order["account"], "0100012345");  // as the bill gave it
    EXPECT_EQ(order["selectId"], "S0001");
    EXPECT_EQ(order["sequenceId"], "Q0001");
    // The run needs the order number from the server's reply, so the recorded order is waited for
    // and not read at once.
    ASSERT_TRUE(waitFor([&] { return plugIn.orders.size() == 1; }));
    EXPECT_EQ(plugIn.orders[0].orderNo, "SESS0003");  // the water order
    EXPECT_EQ(plugIn.orders[0].mobileNo, "13800000000");

    // Answers the pending run. Three things follow: a fresh bill query, which is the second 3.2.1
    // of this test, a save of the typed account, and after a delay the finish notice.
    plugIn.finish(PlugInStandIn::paid());
    ASSERT_TRUE(waitForSent("3.2.1", 2));
    ASSERT_TRUE(waitForSent(LifeAccountManager::kSaveType));
    EXPECT_TRUE(screen->rightButtonHiden());
    driver.wait(0.5);  // the finish notice's delay
    ASSERT_TRUE(waitForSent(LifeBillViewController::kFinishType));
    const Value notice = plain(LifeBillViewController::kFinishType)[0].content.all();
    EXPECT_EQ(notice["payment"], "45.50");  // the order's amount, not the refilled field
    // The order's own serial, given when it was made.
    const std::string serial = notice.value("sequenceId", "");
    EXPECT_TRUE(serial.starts_with("SN") && serial != "SN0003") << serial;
    // The notice carries the number the screen was opened with, not the 0100012345 that the bill
    // returned and the order used.
    EXPECT_EQ(notice["account"], "3300021");
    ASSERT_TRUE(waitFor([&] { return top<ShenghuoRecordDetailNewViewController>() != nullptr; }));
    EXPECT_EQ(top<ShenghuoRecordDetailNewViewController>()->snId(), std::optional<std::string>(serial));
    // Its detail is that order's, paid since the notice.
    EXPECT_TRUE(waitFor([&] { return driver.findByText("缴费成功") != nullptr; }));
    EXPECT_TRUE(driver.findByText("45.50") != nullptr);
    // Checked at the very end, so a second save caused by the later steps would show.
    EXPECT_EQ(plainSent(LifeAccountManager::kSaveType), 1u);
}

TEST_F(BillFlowTest, OnlyAResultThatSaysSoIsAPayment) {
    auto screen = open<CostViewController>(typed("water", "3300021"));
    // Three ways to come back unpaid: no result, a result with an error, and one with return data
    // but neither Success nor Error. The last matters because a paid result carries a BackURL too,
    // so that entry proves nothing.
    const std::optional<Value> unpaid[] = {std::nullopt, Value{{"Error", "余额不足"}},
                                          Value{{"BackURL", "https://127.0.0.1/back"}, {"BackData", "x"}}};
    for (const auto& result : unpaid) {
        pay(*screen, "80");
        ASSERT_TRUE(waitFor([&] { return !plugIn.orders.empty(); }));
        // Emptied each round so that the wait above sees this round's order. The delegate is kept
        // apart from the list, so finish still reaches it.
        plugIn.orders.clear();
        plugIn.finish(result);
        // Longer than the half second after which a finish notice goes out, so one sent by mistake
        // would be counted below.
        driver.wait(0.6);
        // The next round taps the same button, so it has to be usable again after each unpaid
        // return.
        EXPECT_TRUE(screen->costButton()->isEnabled());
    }
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(plainSent(LifeBillViewController::kFinishType), 0u);
    EXPECT_EQ(plainSent(LifeAccountManager::kSaveType), 0u);
}

TEST_F(BillFlowTest, APlugInThatNeverAnswersLeavesThePayButtonForAnotherTry) {
    // A start-up of the plug-in that fails shows its own error and sends no result.
    auto screen = open<CostViewController>(typed("water", "3300021"));
    // finish is not called in this test, so the first run stays open. The second tap must still
    // make an order and hand it over, which means the button cannot depend on a result coming
    // back.
    pay(*screen, "80");
    ASSERT_TRUE(waitFor([&] { return plugIn.orders.size() == 1; }));
    driver.settle();
    pay(*screen, "80");
    EXPECT_TRUE(waitFor([&] { return plugIn.orders.size() == 2; }));
}

TEST_F(BillFlowTest, AFinishNoticeWithoutReplyAlertsAndItsButtonLeaves) {
    server.setRawReply(LifeBillViewController::kFinishType, sandbox::Reply::text(503, "unavailable"));
    // A plain screen lies underneath so that the bill screen has somewhere to go back to. The open
    // helper would make the bill screen the root.
    show(std::make_shared<PelixBaseViewController>());
    auto screen = std::make_shared<CostViewController>();
    screen->setLifeAccount(typed("water", "3300021"));
    push(screen);
    ASSERT_TRUE(waitForSent("3.2.1"));
    ASSERT_TRUE(waitFor([&] { return screen->costButton()->isEnabled(); }));
    pay(*screen, "80");
    ASSERT_TRUE(waitFor([&] { return !plugIn.orders.empty(); }));
    plugIn.finish(PlugInStandIn::paid());
    driver.wait(0.5);
    ASSERT_TRUE(waitFor([&] { return !AlertView::visibleAlerts().empty(); }));
    // The payment itself went through and just its notice failed, so the alert speaks of a
    // successful payment and not of an error.
    EXPECT_EQ(AlertView::visibleAlerts()[0]->message(), localized("pay_success_36_hour"));
    ASSERT_TRUE(driver.answerAlert(localized("dialog_ok")));
    EXPECT_TRUE(waitFor([&] { return top<CostViewController>() != screen; }));
}

TEST_F(BillFlowTest, AFailedOrderKeepsPayOffAndAFailedQueryHidesTheSaveOffer) {
    // The order is refused by its result code, so there is nothing to hand to the plug-in and its
    // list stays empty to the end.
    server.setReply(LifeBillViewController::kOrderType, Value{{"content", {{"resultCode", "-1"}}}});
    auto screen = open<CostViewController>(typed("water", "3300021"));
    pay(*screen, "80");
    ASSERT_TRUE(waitForSent(LifeBillViewController::kOrderType));
    EXPECT_TRUE(waitFor([&] { return toasted(localized("toast_text_error_2")); }));
    EXPECT_TRUE(screen->rightButtonHiden());
    // Asking for the bill again does not give the pay button back after the failed order.
    screen->selectAccountInfo();
    ASSERT_TRUE(waitForSent("3.2.1", 2));
    EXPECT_FALSE(screen->costButton()->isEnabled());
    EXPECT_TRUE(plugIn.orders.empty());
}

TEST_F(BillFlowTest, AQueryCodeThreeShowsItsMessageOnly) {
    server.setReply("3.2.1", Value{{"msgType", "getWaterElectronicGasAccountInfoRsp"},
                                   {"content", {{"resultCode", "3"}, {"resultMsg", "户号不存在"}}}});
    // Opened by hand because the open helper expects the pay button to turn on, which does not
    // happen without a bill.
    auto screen = std::make_shared<CostViewController>();
    screen->setLifeAccount(typed("gas", "5500"));
    show(screen);
    ASSERT_TRUE(waitForSent("3.2.1"));
    EXPECT_TRUE(waitFor([&] { return toasted("户号不存在"); }));
    // Code 3 brings its own text from the server, and the general error text must not come on top
    // of it. The save offer stays as well.
    EXPECT_FALSE(toasted(localized("toast_text_error_2")));
    EXPECT_FALSE(screen->rightButtonHiden());
    EXPECT_FALSE(screen->costButton()->isEnabled());  // no bill yet, nothing to pay
}

TEST_F(BillFlowTest, TheHistoryTakesANumberItDoesNotContainYet) {
    server.setReply("3.2.1", bill({}));  // a bill for every number asked
    auto user = UserContext::getInstance();
    const auto& gas = *billkinds::named("gas");
    const auto& water = *billkinds::named("water");
    // The comparison is by text and not by entry: 1234 contains 123, so the shorter number is not
    // added although it is not an entry of its own.
    user->setBillHistory(gas, std::string("1234"));
    open<CostViewController>(typed("gas", "123"));
    EXPECT_EQ(user->billHistory(gas), "1234");
    // An empty history takes the number without a slash, and 77 is then joined to it as 123/77.
    // The screens are not kept, since opening one is enough to record its number.
    user->setBillHistory(water, std::string(""));
    open<CostViewController>(typed("water", "123"));
    EXPECT_EQ(user->billHistory(water), "123");
    open<CostViewController>(typed("water", "77"));
    EXPECT_EQ(user->billHistory(water), "123/77");
    // Kept under the key it always had.
    EXPECT_EQ(UserContext::readInfoWithKey("waterHistory"), "123/77");
}

TEST_F(BillFlowTest, ASavedAccountKeepsItsNameAndIsNotOfferedOrSavedAgain) {
    Value items = Value::array({{{"id", "1"}, {"type", "water"}, {"account", "3300021"}, {"name", "父母"},
                                 {"pubsysId", "W001"}, {"companyName", "南城自来水公司"}, {"city", "571"}}});
    lifetest::storeAccounts(items);
    // Read back through the manager, so the screen gets the stored account with its id and name
    // and not a copy built by the test.
    auto saved = LifeAccountManager::defaultManager()->accountList()[0];
    auto screen = open<CostViewController>(saved);
    EXPECT_TRUE(screen->rightButtonHiden());
    EXPECT_EQ(saved->accountName(), "父母");
    pay(*screen, "80");
    ASSERT_TRUE(waitFor([&] { return !plugIn.orders.empty(); }));
    plugIn.finish(PlugInStandIn::paid());
    // The second query shows that the payment was taken as successful, so the missing save is due
    // to the account being stored already.
    ASSERT_TRUE(waitForSent("3.2.1", 2));
    EXPECT_EQ(plainSent(LifeAccountManager::kSaveType), 0u);
}

TEST_F(BillFlowTest, AnExplicitSaveAsksForTheAliasAndSendsIt) {
    auto screen = open<CostViewController>(typed("water", "3300021"));
    // The tap sends the save while the alias is still being asked for, so the save does not wait
    // for the chooser.
    ASSERT_TRUE(driver.tap(screen->rightButton()));
    ASSERT_TRUE(waitForSent(LifeAccountManager::kSaveType));
    auto chooser = driver.findOfType<ChooseAlertView>();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(screen->rightButtonHiden());
    ASSERT_TRUE(driver.tapText("房东"));
    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_TRUE(waitForSent(LifeBillViewController::kAliasType));
    const Value alias = plain(LifeBillViewController::kAliasType)[0].content.all();
    // The chosen alias travels as tag, apart from name, which belongs to the account holder.
    EXPECT_EQ(alias["tag"], "房东");
    EXPECT_EQ(alias["account"], "3300021");
    EXPECT_EQ(alias["name"], "李四");  // the holder's name from the bill
    EXPECT_TRUE(waitFor([&] { return toasted("设置成功"); }));
}

TEST_F(BillFlowTest, ElectricityShowsMonthTierAndConfirmsItsTipsBeforeOrdering) {
    // A level that is no number falls back to the text of level 1.
    server.setReply("3.2.1", bill({{"month", "5"}, {"level", "abc"}, {"tips", "本月有违约金"}}));
    auto screen = open<ElectronicDetailViewController>(typed("electronic", "0100012345"));
    EXPECT_EQ(screen->leftMonthNumLabel()->text(), "5月用电数量");
    EXPECT_FALSE(screen->jietiTipsLabel()->isHidden());
    // The expected text is built from the template by putting the level's name in place of the
    // placeholder's two characters. Both calls to localized give equal strings, so the offset
    // found in one holds for the other.
    EXPECT_EQ(screen->jietiTipsLabel()->attributedText().string(),
              lifetest::localized("life_elec_some_level").replace(lifetest::localized("life_elec_some_level").find("%@"), 2,
                                                                   localized("elec_level_1")));
    // 0 and 12 have texts of their own, while 13 has none and takes that of 1, as abc did above.
    EXPECT_EQ(ElectronicDetailViewController::returnNumber("0"), localized("elec_level_0"));
    EXPECT_EQ(ElectronicDetailViewController::returnNumber("13"), localized("elec_level_1"));
    EXPECT_EQ(ElectronicDetailViewController::returnNumber("12"), localized("elec_level_12"));

    // The amount due is the owed total: less is refused here too.
    pay(*screen, "71.99");
    EXPECT_TRUE(refused("life_toast_pay_lg_owing"));
    // 72 meets the total, so the tips come next and hold the order back until the user chooses to
    // go on. The zero count below would reveal an order sent behind the alert.
    pay(*screen, "72");
    auto alert = driver.findOfType<NoticeAlertView>();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(driver.findByText("本月有违约金"));
    EXPECT_EQ(plainSent(LifeBillViewController::kOrderType), 0u);
    ASSERT_TRUE(driver.tapText("继续支付"));
    ASSERT_TRUE(waitForSent(LifeBillViewController::kOrderType));
    EXPECT_EQ(plain(LifeBillViewController::kOrderType)[0].content["payment"], "72.00");
}

TEST_F(BillFlowTest, ElectricityFoldsAnEmptyTierAndShowsOneTierOverlay) {
    // With these four values empty the tier view shrinks to nothing and the bottom view moves up
    // to its place.
    server.setReply("3.2.1", bill({{"yearTotalUsed", ""}, {"level", ""}, {"price", ""}, {"monthUsed", ""}}));
    auto screen = open<ElectronicDetailViewController>(typed("electronic", "0100012345"));
    EXPECT_EQ(screen->midView()->frame().height(), 0);
    EXPECT_EQ(screen->bottomView()->frame().y(), screen->midView()->frame().y());
    EXPECT_EQ(screen->noticeLabel()->frame().height(), 0);  // no notice given

    // Zero is a level and not a missing one, so the same screen unfolds the tier view after the
    // new query.
    server.setReply("3.2.1", bill({{"level", "0"}}));
    screen->selectAccountInfo();
    ASSERT_TRUE(waitForSent("3.2.1", 2));
    EXPECT_EQ(screen->midView()->frame().height(), ElectronicDetailViewController::kTierHeight);
    ASSERT_TRUE(screen->jietiTipsButton()->isEnabled());
    ASSERT_TRUE(driver.tap(screen->jietiTipsButton()));
    // The handler is called directly, as the overlay now lies over the button and a driver tap
    // would hit that instead.
    screen->buttonTouch(*screen->jietiTipsButton());  // a second tap, under the first overlay
    std::size_t overlays = 0;
    // The window's children are compared with the screen's codeView, and each match adds one.
    for (const auto& v : window->subviews()) overlays += v == screen->codeView();
    EXPECT_EQ(overlays, 1u);
}

}  // namespace

namespace {

TEST_F(BillFlowTest, EachBillKindMakesABillScreenOfItsClass) {
    // The table drives the test, so a kind added there needs a screen whose class name matches its
    // entry. A type outside the table yields null.
    for (const auto& kind : billkinds::kBillKinds) {
        auto bill = LifeBillViewController::makeForType(kind.name);
        ASSERT_TRUE(bill) << kind.name;
        EXPECT_STREQ(bill->className(), kind.billScreen);
    }
    EXPECT_FALSE(LifeBillViewController::makeForType("petrol"));
}

TEST_F(BillFlowTest, TheSavedAccountListOpensEachKindOnItsBillScreen) {
    Value items = Value::array({{{"id", "1"}, {"type", "gas"}, {"account", "5500"}, {"name", "家"}, {"pubsysId", "G1"},
                                 {"companyName", "燃气"}, {"city", "571"}},
                                {{"id", "2"}, {"type", "electronic"}, {"account", "0100012345"}, {"name", ""},
                                 {"pubsysId", "E1"}, {"companyName", "电力"}, {"city", "571"}}});
    lifetest::storeAccounts(items);
    show(std::make_shared<PelixBaseViewController>());
    auto list = LifeAccountTableView::make({0, 64, 320, 440});
    // The openers push onto this controller, and the notice set next is the one that each bill
    // screen must receive.
    list->setNavController(nav);
    list->setNotice("月底截止");
    list->setPubArray(std::vector<Pubsys>{});
    const struct {
        const char *type, *screenClass, *title;
    } kinds[] = {{"gas", "CostViewController", "life_module_jmqf"},
                 {"electronic", "ElectronicDetailViewController", "life_module_jdf"}};
    for (const auto& kind : kinds) {
        const char *type = kind.type, *screenClass = kind.screenClass, *title = kind.title;
        // After the reload the list holds rows of the current type, so row 0 is the gas account in
        // the first round and the electricity account in the second.
        list->setAccountType(std::string(type));
        list->reloadAccountList();
        // Checked before the call, so a kind without an opener fails here with a clear message.
        ASSERT_TRUE(list->openers().count(type));
        list->openers()[type](*list, list->rows()[0]);
        driver.settle();
        auto bill = std::dynamic_pointer_cast<LifeBillViewController>(nav->topViewController());
        ASSERT_TRUE(bill);
        EXPECT_STREQ(bill->className(), screenClass);
        EXPECT_EQ(bill->title(), localized(title));
        EXPECT_EQ(bill->notice(), "月底截止");
        // Goes back to the plain screen without animation, so the screen found on top in the next
        // round is the new one.
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(BillFlowTest, TheAccountAndArrearsExplainThemselvesAndTheHintShowsAgain) {
    // This value brings up the arrears label that is tapped further down.
    server.setReply("3.2.1", bill({{"isfk", "TRUE"}}));
    auto screen = open<ElectronicDetailViewController>(typed("electronic", "0100012345"));
    ASSERT_TRUE(driver.tapText("0100012345"));
    EXPECT_TRUE(driver.findByText("缴费单位：南城供电公司\n住址信息：中山路1号"));
    ASSERT_TRUE(driver.tapText("关闭"));
    ASSERT_TRUE(driver.tapText(localized("label_balance_negative")));
    EXPECT_TRUE(driver.findByText("您的欠费金额为截止最近一个账期的欠费。（欠费疑问询95598）"));
    ASSERT_TRUE(driver.tapText("关闭"));
    // Two rounds prove that closing takes the popup off the window and that the same button can
    // bring it back.
    for (int i = 0; i < 2; ++i) {
        // The hint is found by its tag, and the cast keeps out a view of another class that has
        // the same tag.
        ASSERT_TRUE(driver.tap(driver.find([](const View& v) {
            return dynamic_cast<const Button*>(&v) && v.tag() == LifeBillViewController::kHintTag;
        })));
        EXPECT_EQ(screen->popupView()->superview(), window);
        ASSERT_TRUE(driver.tapText("关闭"));
        EXPECT_FALSE(screen->popupView()->superview());
    }
}

}  // namespace
