#include <gtest/gtest.h>

#include "features/life-home/tests/BillTestSupport.h"
#include "features/life-payments/transit-card/LakalaChargeViewController.h"
#include "features/life-payments/transit-card/LakalaPayRecordsViewController.h"
#include "features/life-payments/transit-card/LakalaRecordTableViewCell.h"
#include "platform/device/cardreader/CardReader.h"
#include "platform/device/cardreader/SimulatedBand.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Label.h"
#include "platform/ui/kit/RadioButton.h"
#include "sandbox/cardcompany/CardCompanyStandIn.h"
#include "sandbox/cardcompany/TransitApplication.h"

using namespace platform;
using lifetest::localized;
using lifetest::PlugInStandIn;
using sandbox::CardCompanyStandIn;
using sandbox::TransitApplication;

namespace {

// Both the simulated band's name and the text tapped in the scan's alert, so the two have to stay
// equal.
constexpr const char* kBand = "ME-Band 01";

class WristbandTest : public lifetest::BillTest {
protected:
    // The reader and the list of bands are shared objects, so whatever an earlier test left in
    // them is cleared before this test's band is added. The card goes onto the band before the
    // band can be found by a scan.
    void SetUp() override {
        BillTest::SetUp();
        CardReader::shared().reset();
        SimulatedBands::shared().removeAll();
        band = std::make_shared<SimulatedBand>(kBand, "6F2A-11");
        card->installOn(*band);
        SimulatedBands::shared().add(band);
        company.start();
        Settings::shared().set("life.card_company_origin", company.baseUrl());
    }
    // Stops the company and empties the shared reader and band list before the base fixture is
    // torn down, so a later test starts without this one's connection.
    void TearDown() override {
        company.stop();
        CardReader::shared().reset();
        SimulatedBands::shared().removeAll();
        BillTest::TearDown();
    }
    std::shared_ptr<LakalaChargeViewController> open() { return show(std::make_shared<LakalaChargeViewController>()); }

    // Scan (6 s), pick the band, wait for the service, its 3-s timer and the card read.
    void connect(LakalaChargeViewController& screen) {
        // A failed ASSERT in here leaves this helper and not the calling test, which runs on.
        // After a failed connect the later failures of that test may be mere consequences.
        ASSERT_TRUE(driver.tap(screen.cardControllBtn()));
        ASSERT_TRUE(driver.findByText(localized("msg_scanning_device")));
        driver.wait(LakalaChargeViewController::kScanSeconds);
        ASSERT_TRUE(driver.answerAlert(kBand));
        // The button's tag carries the connection state, and its title changes to the disconnect
        // text with it.
        ASSERT_TRUE(waitFor([&] { return screen.cardControllBtn()->tag() == LakalaChargeViewController::kServiceConnected; }));
        EXPECT_EQ(screen.cardControllBtn()->currentTitle(), localized("band_disconnect_card"));
        driver.wait(LakalaChargeViewController::kServiceSeconds);
        ASSERT_TRUE(waitFor([&] { return screen.eCardInfo().has_value(); }));
        EXPECT_TRUE(toasted(localized("msg_read_card_info_succeed")));
        letToastsGo();
    }
    // Toasts cover the middle of the screen for a while.
    void letToastsGo() { driver.wait(3); }
    // The amount is confirmed in the alert.
    void charge() {
        // The screen's button and the alert's button bear the same text, so the second step
        // answers the alert by that text. The helper returns once the alert is answered; callers
        // wait for the outcome themselves.
        ASSERT_TRUE(driver.tapText(localized("charge"))) << driver.lastFailure();
        ASSERT_TRUE(driver.answerAlert(localized("charge")));
    }
    bool waitForToast(const std::string& key) {
        return waitFor([&] { return toasted(localized(key)); });
    }
    // Counts logged commands that begin with the prefix: rfind(prefix, 0) can match at position 0
    // alone. A longer prefix narrows the count, as with kInit + "0100002710", which matches just
    // the commands for 10000 fen (hex 2710).
    std::size_t count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& c : card->commands()) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    static constexpr const char* kInit = "805000020B";
    static constexpr const char* kCredit = "805200000B";

    // Shared with the list of simulated bands, so a test can change range or behaviour while the
    // screen is using the band.
    std::shared_ptr<SimulatedBand> band;
    // googletest builds a new fixture for each test, so changes to the card do not carry over.
    // Where no balance is set, the tests count on the card starting with 2340 fen.
    std::shared_ptr<TransitApplication> card = std::make_shared<TransitApplication>();
    CardCompanyStandIn company;
};

// The number is shown padded to eight digits, 123456 as 00123456, and the balance in yuan, 2340
// fen as 23.40.
TEST_F(WristbandTest, ConnectingReadsTheCardAndADisconnectResetsTheScreen) {
    card->setCardNumber("31000001", 123456);
    card->setBalance(2340);
    auto screen = open();
    EXPECT_EQ(screen->cardNumLabel()->text(), localized("band_card_id_blank"));
    connect(*screen);
    EXPECT_EQ(screen->cardNumLabel()->text(), "卡号：00123456");
    EXPECT_EQ(screen->cardBalanceLabel()->text(), "余额：23.40元");
    // The card got the reads on a channel of its own, class bits cleared.
    const auto commands = card->commands();
    // Compares the whole log, so an additional or reordered command on connecting fails here too.
    EXPECT_EQ(commands, (std::vector<std::string>{"00B0850000", "00A40000023F01", "805C000204"}));
    EXPECT_NE(band->secureElement().receivedCommands().back().substr(0, 2), "80");

    // Losing the band has to drop the card data as well as the connection, or the screen would go
    // on showing a card that is out of reach.
    band->setInRange(false);
    ASSERT_TRUE(waitForToast("msg_device_disconnected"));
    EXPECT_FALSE(screen->eCardInfo());
    EXPECT_EQ(screen->cardControllBtn()->tag(), LakalaChargeViewController::kNoService);
    EXPECT_EQ(screen->cardNumLabel()->text(), localized("band_card_id_blank"));
}

TEST_F(WristbandTest, ScanningFailsWithoutBluetoothOrBand) {
    auto screen = open();
    // Switched off after the screen is open: the state has to be looked at when the button is
    // tapped, not when the screen is built.
    Settings::shared().set("device.bluetooth_state", "off");
    ASSERT_TRUE(driver.tap(screen->cardControllBtn()));
    EXPECT_TRUE(toasted(localized("msg_enable_bluetooth")));
    letToastsGo();

    Settings::shared().set("device.bluetooth_state", "on");
    band->setInRange(false);
    ASSERT_TRUE(driver.tapText(localized("charge")));  // no card data: a scan
    driver.wait(LakalaChargeViewController::kScanSeconds);
    // The scan's end is the screen's own timer: on a loaded machine it may
    // come a little after the seconds waited.
    EXPECT_TRUE(waitForToast("msg_device_not_found"));
    EXPECT_TRUE(ActionSheet::visibleSheets().empty());
    letToastsGo();

    // The band is found and offered this time but refuses the connection, which must give a
    // different message from finding no band.
    band->setInRange(true);
    band->setAcceptsConnections(false);
    ASSERT_TRUE(driver.tap(screen->cardControllBtn()));
    driver.wait(LakalaChargeViewController::kScanSeconds);
    ASSERT_TRUE(driver.answerAlert(kBand));
    ASSERT_TRUE(waitForToast("msg_device_connect_failed"));
    letToastsGo();

    ASSERT_TRUE(driver.tapText(localized("band_charge_use_record")));
    EXPECT_TRUE(toasted(localized("msg_pls_connect_band_first")));
}

TEST_F(WristbandTest, RecordsOpenTheListOfTheCard) {
    // 10000 fen of kind "02" must come out as a charge of 100.00, and the time 093005 as 0930,
    // without its seconds.
    card->addRecord({"02", 10000, "20170312", "093005"});
    auto screen = open();
    connect(*screen);
    ASSERT_TRUE(driver.tapText(localized("band_charge_use_record")));
    ASSERT_TRUE(waitFor([&] { return top<LakalaPayRecordsViewController>() != nullptr; }));
    auto list = top<LakalaPayRecordsViewController>();
    // The added record plus two that the card already holds. The added one comes first, and row
    // numbers start at 1.
    ASSERT_EQ(list->records().size(), 3u);
    driver.settle();
    auto row = std::dynamic_pointer_cast<LakalaRecordTableViewCell>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->numberLabel()->text(), "1");
    EXPECT_EQ(row->contentLabel()->text(), localized("charge") + ": 100.00");
    EXPECT_EQ(row->timeLabel()->text(), "20170312 0930");
    EXPECT_EQ(row->contentLabel()->frame(), (Rect{60, 10, 260, 22}));
    auto second = std::dynamic_pointer_cast<LakalaRecordTableViewCell>(list->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->contentLabel()->text(), localized("consume") + ": 2.00");
    EXPECT_EQ(second->numberLabel()->text(), "2");
}

TEST_F(WristbandTest, AmountRulesBeforeTheConfirmation) {
    // The balance may reach 1000.00 at most: 950.00 plus 50 is exactly that, while the 51 tried
    // below would make 1001.00.
    card->setBalance(95000);  // 950.00
    auto screen = open();
    connect(*screen);
    ASSERT_TRUE(driver.tapText(localized("charge")));
    ASSERT_TRUE(driver.findByText(localized("hint")));  // 50 fits exactly
    ASSERT_TRUE(driver.answerAlert(localized("dialog_cancel")));
    // Cancelling the alert must leave the company without a single request, not even the search
    // for an unfinished order.
    EXPECT_TRUE(company.received().empty());

    ASSERT_TRUE(driver.tap(screen->radioButtons()[2]));
    ASSERT_FALSE(screen->chargeTextField()->isHidden());
    // A paste with a letter in it is refused as a whole. The field stays empty instead of keeping
    // "12", so the charge then asks for an amount.
    ASSERT_TRUE(driver.paste("12a"));
    EXPECT_EQ(screen->chargeTextField()->text(), "");
    ASSERT_TRUE(driver.tapText(localized("charge")));
    EXPECT_TRUE(toasted(localized("msg_input_charge_money")));
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {{"4", "msg_charge_min_limit"}, {"51", "msg_charge_max_limit"}};
    for (const auto& c : cases) {
        // Clears earlier toasts so that a refusal from the previous round cannot satisfy this one.
        ToastCenter::defaultCenter().reset();
        screen->chargeTextField()->setText("");
        ASSERT_TRUE(driver.tap(screen->chargeTextField()));
        ASSERT_TRUE(driver.type(c.typed));
        ASSERT_TRUE(driver.tapText(localized("charge")));
        EXPECT_TRUE(toasted(localized(c.refusal))) << c.typed;
        EXPECT_FALSE(driver.findByText(localized("hint")));
        letToastsGo();
    }
    screen->chargeTextField()->setText("");
    ASSERT_TRUE(driver.tap(screen->chargeTextField()));
    // The lowest amount accepted, next to the refused 4, and proof that a paste of plain digits
    // gets through.
    ASSERT_TRUE(driver.paste("5"));
    ASSERT_TRUE(driver.tapText(localized("charge")));
    ASSERT_TRUE(driver.findByText(localized("hint")));
    ASSERT_TRUE(driver.answerAlert(localized("dialog_cancel")));

    // "50" after typing hides the field and charges 50.
    ASSERT_TRUE(driver.tap(screen->radioButtons()[0]));
    EXPECT_TRUE(screen->chargeTextField()->isHidden());
    charge();
    ASSERT_TRUE(waitFor([&] { return !plugIn.orders.empty(); }));
    // The order's cost is in whole yuan, whereas addOrder and the card count in fen.
    EXPECT_EQ(company.received(CardCompanyStandIn::kOrder).at(0).value("cost"), "50");
}

// The screen has 50 chosen, but the waiting order is for 10000 fen, so the card must be loaded
// with 100 yuan: 23.40 becomes 123.40. Neither a new order nor a payment may happen on the way.
TEST_F(WristbandTest, AnUnfinishedOrderIsLoadedInsteadOfANewOne) {
    auto screen = open();
    connect(*screen);
    const std::string id = company.addOrder(card->cardCode(), 10000);
    charge();  // 50 chosen
    ASSERT_TRUE(waitForToast("msg_read_card_info_succeed") && waitFor([&] { return company.order(id)->state == CardCompanyStandIn::State::Loaded; }));
    EXPECT_TRUE(company.received(CardCompanyStandIn::kOrder).empty());
    EXPECT_TRUE(plugIn.orders.empty());
    // 00002710 is 10000 in hex: the amount sent to the card comes from the order and not from the
    // chosen button.
    EXPECT_EQ(count(std::string(kInit) + "0100002710"), 1u);
    ASSERT_TRUE(waitFor([&] { return screen->cardBalanceLabel()->text() == "余额：123.40元"; }));
    EXPECT_TRUE(toasted(localized("msg_charge_succeed")));
    EXPECT_EQ(company.received("01").at(0).value("orderid"), id);
    const auto confirms = company.received("03");
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_TRUE(confirms[0].accepted);
    // The confirmation must carry the posseq the company holds for this order, which ties it to
    // the mac2 request before it.
    EXPECT_EQ(confirms[0].value("posseq"), company.order(id)->posseq);
    EXPECT_EQ(band->balanceRefreshes(), 1);
    for (const auto& r : company.received()) EXPECT_TRUE(r.accepted) << r.operation << ": " << r.refusal;
}

// Here no order is waiting, so one is created and handed to the payment plug-in. The card is
// loaded after the plug-in reports success.
TEST_F(WristbandTest, ANewOrderIsPaidThenLoaded) {
    auto screen = open();
    connect(*screen);
    ASSERT_TRUE(driver.tap(screen->radioButtons()[1]));
    charge();
    ASSERT_TRUE(waitFor([&] { return plugIn.orders.size() == 1; }));
    const auto order = company.received(CardCompanyStandIn::kOrder).at(0);
    EXPECT_EQ(order.value("cost"), "100");
    EXPECT_EQ(order.value("cardid"), card->cardCode());
    EXPECT_EQ(order.value("phone"), "13800000000");
    const std::string id = company.orders().at(0).orderId;
    EXPECT_EQ(screen->orderId(), id);  // the reply's "orderId"
    plugIn.finish(PlugInStandIn::paid());
    ASSERT_TRUE(waitFor([&] { return company.order(id)->state == CardCompanyStandIn::State::Loaded; }));
    EXPECT_EQ(count(std::string(kInit) + "0100002710"), 1u);
    // Fields of eight decimal digits. The sum of 10000 fen reads 00010000 here but 00002710 in the
    // card's hex command, and the last field is the balance before the credit, 2340.
    EXPECT_EQ(company.received("01").at(0).value("amt"), "00000000" "00010000" "00010000" "00002340");
    ASSERT_TRUE(waitFor([&] { return screen->cardBalanceLabel()->text() == "余额：123.40元"; }));
}

TEST_F(WristbandTest, NoPaymentTouchesNeitherCardNorCompany) {
    auto screen = open();
    connect(*screen);
    // The plug-in may end with no result at all or with one that holds an error; both have to
    // count as cancelled.
    for (const auto& result : {std::optional<Value>(), std::optional<Value>(Value{{"Error", "支付失败"}})}) {
        ToastCenter::defaultCenter().reset();
        charge();
        ASSERT_TRUE(waitFor([&] { return !plugIn.orders.empty(); }));
        // Emptied so that the next round's wait is met by its own order and not by this one.
        plugIn.orders.clear();
        company.clearOrders();
        // Taken after the order went out and before the result comes in, so any difference is due
        // to the result alone.
        const std::size_t requests = company.received().size(), commands = card->commands().size();
        plugIn.finish(result);
        EXPECT_TRUE(toasted(localized("msg_action_canceled")));
        driver.settle();
        EXPECT_EQ(company.received().size(), requests);
        EXPECT_EQ(card->commands().size(), commands);
    }
}

TEST_F(WristbandTest, AMac2RefusalRevokesNothingAndRestoreFindsTheOrder) {
    auto screen = open();
    connect(*screen);
    const std::string id = company.addOrder(card->cardCode(), 5000);
    // Without a mac2 the card cannot be credited, so there is nothing to revoke and the order must
    // stay open for the restore below.
    company.setMode("01", CardCompanyStandIn::Mode::Refuse);
    charge();
    ASSERT_TRUE(waitForToast("msg_charge_failed"));
    EXPECT_TRUE(company.received("02").empty());
    EXPECT_EQ(count(kCredit), 0u);
    EXPECT_TRUE(screen->backButton()->isEnabled());
    letToastsGo();

    company.setMode("01", CardCompanyStandIn::Mode::Normal);
    // The restore takes up the same order without a new payment: 2340 + 5000 gives 7340 fen.
    ASSERT_TRUE(driver.tapText(localized("band_recharge"))) << driver.lastFailure();
    ASSERT_TRUE(waitFor([&] { return company.order(id)->state == CardCompanyStandIn::State::Loaded; }));
    EXPECT_EQ(card->balance(), 2340u + 5000u);
}

TEST_F(WristbandTest, AFailedCreditIsRevokedOnceWithTheMac2Posseq) {
    auto screen = open();
    connect(*screen);
    const std::string id = company.addOrder(card->cardCode(), 5000);
    // The card answers the credit with an error status, so the mac2 is already issued but no money
    // has arrived. This is the case that needs a revoke.
    card->answerWith(kCredit, std::string("9302"));
    charge();
    ASSERT_TRUE(waitForToast("msg_charge_failed"));
    ASSERT_TRUE(waitFor([&] { return company.received("02").size() == 1; }));
    // Gives a second revoke time to show up before the count is fixed at one.
    driver.settle();
    const auto revokes = company.received("02");
    ASSERT_EQ(revokes.size(), 1u);
    EXPECT_TRUE(revokes[0].accepted);
    EXPECT_FALSE(company.order(id)->posseq.empty());
    EXPECT_EQ(revokes[0].value("posseq"), company.order(id)->posseq);
    EXPECT_TRUE(company.received("03").empty());
    EXPECT_EQ(card->balance(), 2340u);
}

TEST_F(WristbandTest, MalformedOrMissingMac2AndBadCostsEndWithoutCredit) {
    // Shortens the wait for the silent company to one second, and is set before the screen opens.
    Settings::shared().set("life.card_company_timeout_seconds", 1);
    auto screen = open();
    connect(*screen);
    // The two set replies report success but are malformed: a mac2 of 5 characters instead of 8,
    // and a reqtime of 13 digits instead of 14.
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"not JSON", [&] { company.setMode("01", CardCompanyStandIn::Mode::NotJson); }},
        {"silence", [&] { company.setMode("01", CardCompanyStandIn::Mode::Silence); }},
        {"short mac2", [&] { company.setReply("01", Value{{"result", "1"}, {"mac2", "12345"}, {"reqtime", "20170312093005"}, {"posseq", "1"}}); }},
        {"bad reqtime", [&] { company.setReply("01", Value{{"result", "1"}, {"mac2", "1234ABCD"}, {"reqtime", "2017031209300"}, {"posseq", "1"}}); }},
    };
    for (const auto& c : cases) {
        // Leaves one waiting order per round, so a round cannot pick up the order of the failed
        // one before it.
        company.clearOrders();
        company.addOrder(card->cardCode(), 5000);
        c.arrange();
        ToastCenter::defaultCenter().reset();
        charge();
        EXPECT_TRUE(waitForToast("msg_charge_failed")) << c.what;
        EXPECT_EQ(count(kCredit), 0u) << c.what;
        letToastsGo();
        company.setMode("01", CardCompanyStandIn::Mode::Normal);
    }
    // An unfinished order's cost must be whole fen from 1 to 100000: no VERIFY for it.
    for (long long fen : {0LL, 100001LL}) {
        company.clearOrders();
        company.addOrder(card->cardCode(), fen);
        ToastCenter::defaultCenter().reset();
        // The card's log covers the whole test, so this round is measured against the count before
        // it.
        const std::size_t verifies = count("0020000002");
        charge();
        EXPECT_TRUE(waitForToast("msg_charge_failed")) << fen;
        EXPECT_EQ(count("0020000002"), verifies) << fen;
        letToastsGo();
    }
}

TEST_F(WristbandTest, RestoreWithoutAnUnfinishedOrderSaysSo) {
    auto screen = open();
    connect(*screen);
    ASSERT_TRUE(driver.tapText(localized("band_recharge"))) << driver.lastFailure();
    ASSERT_TRUE(waitForToast("msg_recharge_order_not_found"));
    letToastsGo();
    // No order found and a search that failed are different outcomes with texts of their own.
    // Neither may lead to a VERIFY on the card.
    company.setMode("04", CardCompanyStandIn::Mode::Refuse);
    ASSERT_TRUE(driver.tapText(localized("band_recharge"))) << driver.lastFailure();
    ASSERT_TRUE(waitForToast("msg_checking_recharge_order_failed"));
    EXPECT_EQ(count("0020000002"), 0u);
}

}  // namespace

namespace {

TEST_F(WristbandTest, ADecodeErrorRestartsTheReaderAndLeavingDisconnects) {
    // Put underneath the charge screen so that the back button has a screen to return to.
    show(std::make_shared<LakalaPayRecordsViewController>());
    auto screen = push(std::make_shared<LakalaChargeViewController>());
    connect(*screen);
    // The reader's change of state is polled for, and the screen is left while that is going on.
    // Leaving must still end the connection.
    band->raiseDecodeError(7);
    ASSERT_TRUE(waitFor([] { return CardReader::shared().runState() != 0; }));
    ASSERT_TRUE(driver.tap(screen->backButton()));
    EXPECT_FALSE(CardReader::shared().isConnected());
    EXPECT_TRUE(top<LakalaPayRecordsViewController>());
}

}  // namespace
