#include <gtest/gtest.h>

#include "features/life-home/accounts/LifePaymentRecord.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "features/life-payments/records/PetrolChargeRecordDetailViewController.h"
#include "features/life-payments/records/ShenghuoRecordDetailNewViewController.h"
#include "features/life-payments/records/ShenghuoRecordNewViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using lifetest::localized;

namespace {

Value paymentRecord(const Value& changes = Value::object()) {
    Value r = {{"id", "9"},          {"pubsysId", "W001"},  {"snid", "SN9"},           {"type", "water"},
               {"account", "3300021"}, {"accountName", "家"}, {"companyName", "南城水务"}, {"payment", "30"},
               {"payTime", "2016-05-09 10:00:00"}, {"period", "缴费成功"}, {"isFinished", "1"},
               {"address", "中山路1号"}, {"payType", "Zendal支付"}};
    for (auto it = changes.begin(); it != changes.end(); ++it) r[it.key()] = it.value();
    return r;
}

// A record as the detail screen reads one handed over.
ShenghuoRecordDetailNewViewController::Detail handedRecord(const Value& changes) {
    return messages::readPlainJson<ShenghuoRecordDetailNewViewController::Detail>(paymentRecord(changes));
}

Value detail(const Value& content) {
    Value c = content;
    c["resultCode"] = "0";
    return {{"msgType", "queryPublicServicePayRecordDetailRsp"}, {"content", c}};
}

double bottom(const View& v) { return v.frame().y() + v.frame().height(); }

class RecordsTest : public lifetest::BillTest {
protected:
    void TearDown() override {
        Clock::release();
        BillTest::TearDown();
    }
    std::shared_ptr<ShenghuoRecordDetailNewViewController> openDetail(const Value& input) {
        auto screen = std::make_shared<ShenghuoRecordDetailNewViewController>();
        screen->setExchangeJsonString(PelixBaseViewController::toJson(input).value());
        show(screen);
        EXPECT_TRUE(waitForSent(ShenghuoRecordDetailNewViewController::kDetailType));
        return screen;
    }
};

TEST_F(RecordsTest, TheLowCarbonMedalTakesAPaymentOfThirtyFromTheNinthOfMay2016) {
    struct Case {
        const char* payTime;
        Value payment;
        bool earns;
    };
    const Case cases[] = {{"2016-05-09 10:00:00", "30", true},   {"2016-05-08 23:59:59", "30", false},
                          {"2016-05-09 10:00:00", "29.99", false}, {"2016-05-09 10:00:00", "30元", false},
                          {"2016-05-09 10:00:00", "", false},      {"2016-05-09 10:00:00", nullptr, false},
                          {"2016-05", "40", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ShenghuoRecordDetailNewViewController::earnsLowCarbon(handedRecord({{"payTime", c.payTime}, {"payment", c.payment}})),
                  c.earns)
            << c.payTime << " " << c.payment.dump();
    EXPECT_EQ(ShenghuoRecordDetailNewViewController::feeText(handedRecord({{"type", "gas"}, {"payTime", "2016-11-02 08:00:00"}})),
              lifetest::localized("gas_fee").replace(lifetest::localized("gas_fee").find("%@"), 2, "2016" + localized("text_nian") + "11"));
    EXPECT_FALSE(ShenghuoRecordDetailNewViewController::feeText(handedRecord({{"payTime", "2016-11"}})));
    EXPECT_FALSE(ShenghuoRecordDetailNewViewController::feeText(handedRecord({{"type", "petrol"}})));
}

TEST_F(RecordsTest, ARecordIsDrawnAtOnceAndTheReplyAddsNoteStepsAndPrizes) {
    server.setReply(ShenghuoRecordDetailNewViewController::kDetailType,
                    detail({{"note", "24小时内到账"},
                            {"periodList", Value::array({{{"periodName", "支付"}, {"periodTime", "t1"}, {"periodStatus", "1"}},
                                                         {{"periodName", "缴费"}, {"periodTime", "t2"}, {"periodStatus", "1"}},
                                                         {{"periodName", "到账"}, {"periodTime", ""}, {"periodStatus", "0"}}})},
                            {"prizeList", Value::array()}}));
    auto screen = openDetail({{"recordDic", paymentRecord({{"payTime", "2016-05-08 23:59:59"}, {"payType", ""}})}});
    EXPECT_EQ(messages(ShenghuoRecordDetailNewViewController::kDetailType)[0].fields["snid"], "SN9");
    EXPECT_TRUE(screen->lowCarbonView()->isHidden());
    EXPECT_TRUE(driver.findByText("中山路1号"));
    ASSERT_TRUE(waitFor([&] { return screen->timeline() != nullptr; }));
    // No medal and no means: the tips sit 10 under the address row.
    EXPECT_EQ(screen->tipsLabel()->frame().y(), 90 + 4 * 54 + 54 + 10);
    EXPECT_EQ(screen->currentProgressStatus(), 1);  // done, current, pending
    EXPECT_EQ(screen->timeline()->frame().height(), 72 + 80 + 6 - 8 + 16 + 10 + 12 + 20);
    EXPECT_TRUE(screen->prizeView()->isHidden());
    EXPECT_EQ(screen->scrollView()->contentSize().height, bottom(*screen->timeline()) + 41 + 10);
    EXPECT_TRUE(driver.findByText("24小时内到账"));
}

TEST_F(RecordsTest, OpenedWithASerialIdTheReplyFillsTheRowsAndARefusalSaysToWait) {
    server.setReply(ShenghuoRecordDetailNewViewController::kDetailType, detail(paymentRecord({{"snid", "SN5"}, {"payment", "45.50"}})));
    auto screen = openDetail({{"snId", "SN5"}});
    EXPECT_EQ(messages(ShenghuoRecordDetailNewViewController::kDetailType)[0].fields["snid"], "SN5");
    ASSERT_TRUE(waitFor([&] { return driver.findByText("45.50") != nullptr; }));
    EXPECT_FALSE(screen->lowCarbonView()->isHidden());
    EXPECT_TRUE(driver.findByText("Zendal支付"));

    server.setReply(ShenghuoRecordDetailNewViewController::kDetailType, Value{{"content", {{"resultCode", "-1"}}}});
    openDetail({{"snId", "SN6"}});
    EXPECT_TRUE(driver.waitForText(localized("cant_get_payment_process_plz_wait"), 5));
}

TEST_F(RecordsTest, ThePetrolDetailCollapsesABlankAddressAndTakesTheProductFromTheReply) {
    auto open = [&](const std::shared_ptr<LifePaymentRecord>& record) {
        auto screen = std::make_shared<PetrolChargeRecordDetailViewController>();
        screen->setLifeRecord(record);
        show(screen);
        return screen;
    };
    auto record = std::make_shared<LifePaymentRecord>();
    record->snid = "SN2";
    record->address = "   ";
    record->payment = "98.5";
    // Refused: the screen keeps what the record gave.
    server.setReply(PetrolChargeRecordDetailViewController::kDetailType, Value{{"content", {{"resultCode", "-1"}}}});
    auto refused = open(record);
    ASSERT_TRUE(waitForSent(PetrolChargeRecordDetailViewController::kDetailType));
    EXPECT_EQ(messages(PetrolChargeRecordDetailViewController::kDetailType)[0].fields["snid"], "SN2");
    EXPECT_TRUE(waitFor([&] { return toasted(localized("cant_get_payment_process")); }));
    EXPECT_TRUE(refused->addressRow()->isHidden());
    EXPECT_TRUE(refused->payTypeRow()->isHidden());
    EXPECT_EQ(refused->tipsLabel()->frame().y(), 90 + 4 * 54);

    server.setReply(PetrolChargeRecordDetailViewController::kDetailType,
                    Value{{"content", {{"resultCode", "0"}, {"mename", "加油卡100元"}, {"address", "北站加油站"},
                                       {"payType", "Zendal支付"}, {"payment", "98.50"}, {"isFinished", "-1"}}}});
    auto screen = open(record);
    ASSERT_TRUE(waitFor([&] { return screen->timeline() != nullptr; }));
    EXPECT_FALSE(screen->addressRow()->isHidden());
    EXPECT_EQ(screen->payTypeRow()->frame().y(), bottom(*screen->addressRow()));
    EXPECT_EQ(record->productName, std::optional<std::string>("加油卡100元"));
    EXPECT_TRUE(driver.findByText("加油卡100元"));
    EXPECT_EQ(screen->statusLabel()->textColor().hex(), "FF9000");
}

TEST_F(RecordsTest, TheYearsListSumsNumericPaymentsAndOpensEachKindsDetail) {
    auto item = [](const char* type, Value payment, const char* payTime) {
        return paymentRecord({{"type", type}, {"payment", payment}, {"payTime", payTime}, {"snid", std::string("S") + type}});
    };
    server.setReply(ShenghuoRecordNewViewController::kRecordType,
                    Value{{"msgType", "queryPublicServicePayRecordRsp"},
                          {"content", {{"resultCode", "0"},
                                       {"itemList", Value::array({item("water", "12.5", "2016-05-12 10:23:11"),
                                                                  item("petrol", "0.25", "2016-05-13 08:00:00"),
                                                                  item("gas", "5元", "2016-06"), item("electronic", nullptr, "")})}}}});
    auto screen = std::make_shared<ShenghuoRecordNewViewController>();
    screen->setShenghuoType("");
    show(screen);
    ASSERT_TRUE(waitForSent(ShenghuoRecordNewViewController::kRecordType));
    const auto sent = messages(ShenghuoRecordNewViewController::kRecordType)[0].fields.all();
    EXPECT_EQ(sent["type"], "");
    EXPECT_EQ(sent["dateType"], "0");
    ASSERT_TRUE(waitFor([&] { return screen->recordArray().size() == 4; }));
    EXPECT_EQ(screen->expanseAllLabel()->text(), "12.75");
    EXPECT_TRUE(driver.findByText("05-12"));
    EXPECT_EQ(ShenghuoRecordNewViewController::shownDate("05-12"), "05-12");  // shorter than 6: whole
    EXPECT_STREQ(ShenghuoRecordNewViewController::iconFor(
                     messages::readPlainJson<ShenghuoRecordNewViewController::Record>(Value{{"type", "bus"}})), "5_水");
    EXPECT_STREQ(ShenghuoRecordNewViewController::iconFor({}), "5_电表");

    ASSERT_TRUE(driver.tapRow(screen->mTableView(), {0, 1}));
    auto petrol = top<PetrolChargeRecordDetailViewController>();
    ASSERT_TRUE(petrol);
    ASSERT_TRUE(waitForSent(PetrolChargeRecordDetailViewController::kDetailType));
    EXPECT_EQ(messages(PetrolChargeRecordDetailViewController::kDetailType)[0].fields["snid"], "Spetrol");
    nav->popViewControllerAnimated(false);
    driver.settle();
    ASSERT_TRUE(driver.tapRow(screen->mTableView(), {0, 0}));
    auto bill = top<ShenghuoRecordDetailNewViewController>();
    ASSERT_TRUE(bill);
    ASSERT_TRUE(bill->recordDic());
    EXPECT_EQ(bill->recordDic()->snid(), "Swater");
}

TEST_F(RecordsTest, AnEmptyYearShowsTheRefreshViewAndThePickerRunsFrom2014) {
    Clock::setNow(DateFormatter("yyyy-MM-dd").dateFromString("2025-03-01").value());
    server.setReply(ShenghuoRecordNewViewController::kRecordType,
                    Value{{"content", {{"resultCode", "0"}, {"itemList", Value::array()}}}});
    auto screen = std::make_shared<ShenghuoRecordNewViewController>();
    screen->setShenghuoType("petrol");
    show(screen);
    ASSERT_TRUE(waitForSent(ShenghuoRecordNewViewController::kRecordType));
    EXPECT_EQ(messages(ShenghuoRecordNewViewController::kRecordType)[0].fields["date"], "2025");
    EXPECT_FALSE(screen->noneView()->isHidden());
    EXPECT_TRUE(screen->mTableView()->isHidden());
    EXPECT_EQ(screen->expanseAllLabel()->text(), "0.00");

    ASSERT_TRUE(driver.tapText("2025" + localized("year_outcome")));
    ASSERT_TRUE(screen->picker());
    EXPECT_EQ(screen->picker()->startYear(), 2014);
    EXPECT_EQ(screen->picker()->endYear(), 2025);
    ASSERT_TRUE(driver.pickRow(screen->picker()->wheel(), 2));
    ASSERT_TRUE(driver.tapText(localized("dialog_ok")));
    ASSERT_TRUE(waitForSent(ShenghuoRecordNewViewController::kRecordType, 2));
    EXPECT_EQ(messages(ShenghuoRecordNewViewController::kRecordType)[1].fields["date"], "2016");
    EXPECT_TRUE(driver.findByText("2016" + localized("year_outcome")));
}

// A year that cannot be had is told, not only shown as a year without
// payments; the refresh view's tap asks again.
TEST_F(RecordsTest, AFailedYearIsToldOverTheRefreshViewWhoseTapAsksAgain) {
    const struct {
        const char* name;
        std::optional<Value> answer;
        std::string toast;
    } failures[] = {{"no reply", std::nullopt, localized("network_fail")},
                    {"refused", Value{{"content", {{"resultCode", "9"}, {"resultMsg", "系统繁忙"}}}}, "系统繁忙"}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        server.clearReplies();
        if (f.answer) server.setReply(ShenghuoRecordNewViewController::kRecordType, *f.answer);
        else server.setRawReply(ShenghuoRecordNewViewController::kRecordType, sandbox::Reply::text(503, "unavailable"));
        auto screen = std::make_shared<ShenghuoRecordNewViewController>();
        screen->setShenghuoType("");
        show(screen);
        ASSERT_TRUE(waitForSent(ShenghuoRecordNewViewController::kRecordType));
        ASSERT_TRUE(waitFor([&] { return !screen->noneView()->isHidden(); }));
        EXPECT_TRUE(toasted(f.toast));
        EXPECT_TRUE(screen->mTableView()->isHidden());

        server.clearReplies();
        server.setReply(ShenghuoRecordNewViewController::kRecordType,
                        Value{{"content", {{"resultCode", "0"}, {"itemList", Value::array({paymentRecord()})}}}});
        ASSERT_TRUE(driver.tapText(localized("no_data_please_refresh")));
        ASSERT_TRUE(waitFor([&] { return screen->recordArray().size() == 1 && screen->noneView()->isHidden(); }));
        EXPECT_FALSE(screen->mTableView()->isHidden());
        EXPECT_EQ(screen->expanseAllLabel()->text(), "30.00");
    }
}

TEST_F(RecordsTest, AReplyWithoutTheListKeepsTheRowsShownAndOneWithAnOddListEmptiesThem) {
    const auto answer = [&](const Value& content) {
        Value c = content;
        c["resultCode"] = "0";
        server.setReply(ShenghuoRecordNewViewController::kRecordType, Value{{"content", c}});
    };
    answer({{"itemList", Value::array({paymentRecord()})}});
    auto screen = std::make_shared<ShenghuoRecordNewViewController>();
    screen->setShenghuoType("");
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->recordArray().size() == 1; }));

    answer(Value::object());
    screen->getPublicServicePayRecord();
    ASSERT_TRUE(waitForSent(ShenghuoRecordNewViewController::kRecordType, 2));
    driver.wait(0.3);
    EXPECT_EQ(screen->recordArray().size(), 1u);
    EXPECT_TRUE(screen->noneView()->isHidden());

    answer({{"itemList", "none"}});
    screen->getPublicServicePayRecord();
    ASSERT_TRUE(waitFor([&] { return screen->recordArray().empty() && !screen->noneView()->isHidden(); }));
    EXPECT_EQ(screen->expanseAllLabel()->text(), "0.00");
}

}  // namespace
