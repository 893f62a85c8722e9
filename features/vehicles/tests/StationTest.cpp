/*
 * Walks the inspection booking from the station list by day, through choice of slot, order and
 * payment, to the car page and the booked detail that show the result. The user's star level, kept
 * in UserContext, decides which days may be queried and which fee is shown, while the car is
 * shared through the manager. Helpers build the pages with their data set before they are shown.
 * Requests are counted over a whole test, so the expected numbers depend on the queries that came
 * before.
 */
#include <gtest/gtest.h>

#include "features/vehicles/inspection/CheckStationDetailViewController.h"
#include "features/vehicles/inspection/CheckStationListViewController.h"
#include "features/vehicles/inspection/CheckStationOrderedDetailViewController.h"
#include "features/vehicles/tests/VehicleTestSupport.h"
#include "features/vehicles/violations/WeizhangCarDetailNewViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/kit/RadioButton.h"
#include "platform/ui/kit/RefreshControl.h"

using namespace platform;
using namespace vehicletest;

namespace {

class StationTest : public VehicleTest {
protected:
    std::shared_ptr<CheckStationListViewController> openList(const std::string& day, const std::string& level,
                                                             std::vector<std::string> vip = {}) {
        // The level has to be set before the list is shown, because opening it already decides
        // whether the day may be queried.
        UserContext::getInstance()->setUserStar(level);
        auto list = std::make_shared<CheckStationListViewController>();
        list->setDataStr(day);
        list->setCityCode("571");
        list->setMyCarBean(car());
        // These two days bound what the arrow buttons can reach; 2016-02-27 is itself still
        // allowed.
        list->setStartDay("2016-02-27");
        list->setEndDay("2016-03-31");
        // Star days are written without dashes, as in "20160303", whereas the day shown and sent
        // has them.
        list->setVipDaysArray(std::make_shared<std::vector<std::string>>(std::move(vip)));
        list->setHolidayDaysArray(std::make_shared<std::vector<std::string>>());
        show(list);
        return list;
    }
    // The station detail over a car detail, as the booking road leaves them.
    std::shared_ptr<CheckStationDetailViewController> openDetail(const Value& station, const std::string& level = "") {
        UserContext::getInstance()->setUserStar(level);
        manager()->selectedCar = car();
        manager()->selectedCar->yearCheckState = 1;
        auto carDetail = std::make_shared<WeizhangCarDetailNewViewController>();
        show(carDetail);
        // The car page's own first query is awaited here, so that a second one later on proves
        // that the page reloaded.
        EXPECT_TRUE(waitForSent("getCarDetailinfo", 1));
        auto detail = std::make_shared<CheckStationDetailViewController>();
        detail->setDataDic(vehicletest::record<GetInspectStationInfoRsp::Station>(station));
        detail->setMyCarBean(manager()->selectedCar);
        // A plain page takes the place between car page and station detail, so a return after
        // payment has to go back past it and not just one step.
        nav->pushViewControllerAnimated(std::make_shared<PelixBaseViewController>(), false);
        nav->pushViewControllerAnimated(detail, false);
        driver.settle();
        return detail;
    }
    // The slots as listed: a braced list of one value would otherwise make that
    // value, not an array of it, on some compilers.
    static Value station(std::initializer_list<Value> listed, const std::string& contact = "0571-88880001") {
        Value slots = Value::array();
        for (const auto& slot : listed) slots.push_back(slot);
        return Value{{"stationName", "南城机动车检测站"}, {"address", "环城南路88号"}, {"picb", ""},
                     {"contact", contact},          {"fourStarFee", "80"},       {"threeStarFee", "100"},
                     {"serviceFee", "150"},          {"serviceContent", "上线检测"}, {"resultList2", std::move(slots)}};
    }
    // rest is the number of places left and the total is fixed at 30; round identifies the slot in
    // the order.
    static Value slot(const std::string& type, const std::string& rest, const std::string& round) {
        return Value{{"timeType", type}, {"beginTime", "08:30"}, {"endTime", "11:30"}, {"placesRset", rest},
                     {"places", "30"},   {"roundId", round}};
    }
    // The list of opened addresses belongs to the application and keeps growing, so tests compare
    // it with an earlier count and do not expect a fixed one.
    std::size_t dialled() const { return Application::sharedApplication().openedURLs().size(); }
};

// The order number matters here: the finish report must carry it with "nj" in front.
Value paidInspectionReply() { return Value{{"Success", "支付成功"}, {"OrderAmount", "100"}, {"MerchantOrderNo", "YY0001"}}; }

TEST_F(StationTest, StarDaysAreForHigherLevelsAndTheDayMovesByTheCalendar) {
    // Level 3 and an empty level are both turned away on a star day, and level 4 gets through. The
    // check is made before any query is sent.
    openList("2016-03-03", "3", {"20160303"});
    EXPECT_TRUE(driver.findByText(localized("msg_not_reserve_star_day")));
    // Gives a query time to go out, so that the zero below means something.
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("getInspectStationInfo"), 0u);
    openList("2016-03-03", "", {"20160303"});
    EXPECT_TRUE(driver.findByText(localized("msg_not_reserve_star_day")));
    EXPECT_EQ(sent("getInspectStationInfo"), 0u);
    openList("2016-03-03", "4", {"20160303"});
    EXPECT_EQ(fieldsOf("getInspectStationInfo")["inspectTime"], "2016-03-03");

    auto list = openList("2016-02-27", "4");
    ASSERT_TRUE(waitForSent("getInspectStationInfo", 2));
    ASSERT_TRUE(idle());
    // The list opens on the first permitted day, so going back gives a notice and leaves the day
    // unchanged.
    driver.tap(list->leftDateButton());
    EXPECT_TRUE(toasted(localized("msg_out_of_reserve_date_range")));
    EXPECT_EQ(list->dataStr(), "2016-02-27");
    // Each move waits for its query: the loading view covers the screen meanwhile.
    driver.tap(list->rightDateButton());
    ASSERT_TRUE(idle());
    // Third query of the test: one for the level 4 list above, one for opening this list, one for
    // this move.
    EXPECT_EQ(fieldsOf("getInspectStationInfo", 3)["inspectTime"], "2016-02-28");
    // 2016 is a leap year, so the steps run 28 February, 29 February, 1 March, and the step back
    // returns to the 29th.
    driver.tap(list->rightDateButton());
    EXPECT_EQ(list->dateLabel()->text(), "2016-02-29");
    ASSERT_TRUE(idle());
    EXPECT_EQ(fieldsOf("getInspectStationInfo", 4)["inspectTime"], "2016-02-29");
    driver.tap(list->rightDateButton());
    EXPECT_EQ(list->dateLabel()->text(), "2016-03-01");
    ASSERT_TRUE(idle());
    EXPECT_EQ(fieldsOf("getInspectStationInfo", 5)["inspectTime"], "2016-03-01");
    driver.tap(list->leftDateButton());
    EXPECT_EQ(list->dataStr(), "2016-02-29");
    ASSERT_TRUE(idle());
    EXPECT_EQ(fieldsOf("getInspectStationInfo", 6)["inspectTime"], "2016-02-29");

    // Moving onto a star day at level 3 empties the list before the notice.
    auto low = openList("2016-03-02", "3", {"20160303"});
    // The rows must be there first, otherwise finding the list empty after the move would prove
    // nothing.
    ASSERT_TRUE(waitFor([&] { return !low->dataArray().empty(); }));
    ASSERT_TRUE(idle());
    // The refused day is measured against this count, since earlier lists in the test have already
    // sent queries.
    const auto asked = sent("getInspectStationInfo");
    driver.tap(low->rightDateButton());
    EXPECT_TRUE(low->dataArray().empty());
    EXPECT_EQ(low->mTableview()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(driver.findByText(localized("msg_not_reserve_star_day")));
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("getInspectStationInfo"), asked);
}

TEST_F(StationTest, StationsWithoutSlotsAreDroppedAndAFailedQueryLeavesNoRows) {
    auto list = openList("2016-03-03", "4");
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 2; }));
    ASSERT_TRUE(idle());
    driver.settle();
    EXPECT_EQ(list->mTableview()->numberOfRowsInSection(0), 2);
    const std::string pm = localized("pm_place");
    // This station has afternoon places only. The blank that separates the two halves remains in
    // front.
    EXPECT_EQ(CheckStationListViewController::placesLine(list->dataArray()[1]), " " + pm + "5/20");
    EXPECT_TRUE(driver.findByText(localized("am_place") + "12/30 " + pm + "0/30"));

    // A pull asks for the shown day again, a second later.
    ASSERT_TRUE(driver.pullToRefresh(list->mTableview()));
    ASSERT_TRUE(waitForSent("getInspectStationInfo", 2));
    // requests() is indexed from zero, so [1] is the second query, the one caused by the pull.
    EXPECT_EQ(requests("getInspectStationInfo")[1].fields["inspectTime"], "2016-03-03");
    // The pull has to finish before the next tap, so that its refresh does not mix with the query
    // for the next day.
    ASSERT_TRUE(waitFor([&] { return !list->mTableview()->header()->isRefreshing(); }));  // the pull ends

    server.setReply("getInspectStationInfo", code("9"));
    driver.tap(list->rightDateButton());
    EXPECT_TRUE(waitForToast(localized("search_failed")));
    // The rows of the day before must go when a query fails, or they would be read as belonging to
    // the new day.
    EXPECT_TRUE(list->dataArray().empty());
    EXPECT_EQ(list->mTableview()->numberOfRowsInSection(0), 0);

    // An empty list is a valid answer and gives a text on the page, where the failure above gave a
    // toast.
    server.setReply("getInspectStationInfo", ok({{"resultList", Value::array()}}));
    driver.tap(list->rightDateButton());
    ASSERT_TRUE(waitForSent("getInspectStationInfo", 4));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(driver.findByText(localized("current_no_data")));

    server.clearReplies();
    driver.tap(list->rightDateButton());
    // Fifth query: the opening, the pull and three moves to the next day.
    ASSERT_TRUE(waitForSent("getInspectStationInfo", 5));
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 2; }));
    driver.settle();
    ASSERT_TRUE(driver.tapRow(list->mTableview(), {0, 1}));
    auto detail = top<CheckStationDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dataDic().stationName(), "西湾机动车检测站");
    // The detail page works on the same car object as the list, not on a copy.
    EXPECT_EQ(detail->myCarBean(), list->myCarBean());
}

TEST_F(StationTest, TheFeeFollowsTheStarLevelText) {
    // Levels are compared as text, so "03" is not "3" and pays the full 150. "3" pays the
    // three-star fee of 100, "4" and "5" the four-star fee of 80, and anything else listed here
    // the full fee.
    const std::pair<const char*, const char*> cases[] = {{"3", "100"}, {"03", "150"}, {"5", "80"}, {"4", "80"},
                                                         {"2", "150"}, {"", "150"},   {"abc", "150"}};
    for (const auto& c : cases) {
        openDetail(station({slot("AM", "3", "R1")}), c.first);
        EXPECT_TRUE(driver.findByText(WeizhangSupport::format(localized("service_fee"), {c.second}))) << c.first;
        EXPECT_TRUE(driver.findByText(WeizhangSupport::format(localized("original_fee"), {"150"}))) << c.first;
    }
}

TEST_F(StationTest, SlotsAreChosenByTheirPlaceAndAFullOneIsRefused) {
    auto detail = openDetail(station({slot("AM", "-1", "R1"), slot("PM", "0", "R2")}), "3");
    ASSERT_EQ(detail->radioGroup()->buttons().size(), 2u);
    // With several slots the first one is chosen from the start, so a tap on pay without a choice
    // concerns the morning.
    EXPECT_EQ(detail->radioGroup()->selectedIndex(), 0);
    driver.tap(detail->payButton());
    EXPECT_TRUE(toasted(localized("msg_appoint_not_available")));
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("orderInspecttionAppoint"), 0u);

    // An empty payment result stands for a user who backed out, and gives the cancel message
    // instead of a failure.
    answerPayments(std::nullopt);
    driver.tap(detail->radioGroup()->buttons()[1]);
    // The chosen slot is remembered by its position in the list, and that position picks the
    // roundId for the order.
    EXPECT_EQ(detail->placeIndex(), 1);
    driver.tap(detail->payButton());
    const Value order = fieldsOf("orderInspecttionAppoint");
    EXPECT_EQ(order["roundId"], "R2");
    EXPECT_EQ(order["level"], "3");
    EXPECT_EQ(order["carNum"], "A12345");
    EXPECT_TRUE(waitForToast(localized("operation_cancel")));
    ASSERT_EQ(payments.size(), 1u);
    // The payment must be started with the order number the server gave for this order.
    EXPECT_EQ(payments[0].orderNo, "SESS0005");

    // An afternoon-only station starts with its slot chosen; its check reads the morning count.
    detail = openDetail(station({slot("PM", "-2", "R9")}));
    ASSERT_EQ(detail->radioGroup()->buttons().size(), 1u);
    EXPECT_TRUE(detail->radioGroup()->buttons()[0]->isSelected());
    EXPECT_EQ(detail->placeIndex(), 0);
    EXPECT_EQ(detail->pmLeftCount(), -2);
    driver.tap(detail->payButton());
    EXPECT_EQ(fieldsOf("orderInspecttionAppoint", 2)["roundId"], "R9");
}

TEST_F(StationTest, OrderRepliesAndPaymentResultsThatAreNoPayment) {
    auto detail = openDetail(station({slot("AM", "3", "R1")}));
    // An order without a usable orderCode is a failure even though the reply reports success and
    // has a session id.
    server.setReply("orderInspecttionAppoint", ok({{"sessionId", "S1"}, {"orderCode", ""}}));
    answerPayments(paidInspectionReply());
    driver.tap(detail->payButton());
    EXPECT_TRUE(waitForToast(localized("create_order_fail")));
    // With "-2" the server's own text is shown, so the user learns why the booking was refused.
    server.setReply("orderInspecttionAppoint", code("-2", "当日名额已满"));
    driver.settle();
    driver.tap(detail->payButton());
    EXPECT_TRUE(waitForToast("当日名额已满"));
    // A good payment was ready to be returned, so an empty list shows that neither failed order
    // reached the payment step.
    EXPECT_TRUE(payments.empty());

    server.clearReplies();
    // One result names an error and the other has neither "Success" nor "Error". Both must count
    // as a failed payment.
    const std::optional<Value> results[] = {Value{{"Error", "余额不足"}}, Value{{"BackURL", "x"}}};
    for (const auto& r : results) {
        // Both rounds wait for the same text, so the toast of the first would otherwise satisfy
        // the second.
        clearToasts();
        answerPayments(r);
        driver.settle();
        driver.tap(detail->payButton());
        EXPECT_TRUE(waitForToast(localized("msg_pay_failed")));
    }
    EXPECT_EQ(payments.size(), 2u);
    // Without a payment nothing may be reported as finished, and the user stays on the page to try
    // again.
    EXPECT_EQ(sent("dealCarIllegalinfoByOwn"), 0u);
    EXPECT_EQ(nav->topViewController(), detail);
}

TEST_F(StationTest, APaidBookingReturnsToTheCarDetailWhichShowsTheStation) {
    auto detail = openDetail(station({slot("AM", "3", "R1")}));
    // The payment succeeds but the report of it fails with a server error. The booking must still
    // be announced as successful.
    server.setRawReply("dealCarIllegalinfoByOwn", sandbox::Reply::text(500, "busy"));
    // Set after openDetail, whose car query has already been answered, so this reply reaches the
    // reload after payment.
    server.setReply("getCarDetailinfo",
                    ok({{"resultList", {{{"carNum", "A12345"}, {"stationName", "南城机动车检测站"},
                                         {"appointDate", "2016-03-02 上午"}}}}}));
    answerPayments(paidInspectionReply());
    driver.tap(detail->payButton());
    // YY0001 from the payment result becomes njYY0001 in the report.
    EXPECT_EQ(fieldsOf("dealCarIllegalinfoByOwn")["orderId"], "njYY0001");
    EXPECT_TRUE(waitForToast(localized("msg_reserve_success")));
    // Looks the page up anew on each call, since the top page changes while the booking closes.
    auto carDetail = [&] { return top<WeizhangCarDetailNewViewController>(); };
    ASSERT_TRUE(waitFor([&] { return carDetail() != nullptr; }));
    ASSERT_TRUE(waitForSent("getCarDetailinfo", 2));
    driver.settle();
    // Station and appointment are joined by a line break in one label.
    EXPECT_EQ(carDetail()->nianjianStatusLabel()->text(), "南城机动车检测站\n2016-03-02 上午");
    // The unconfirmed notice waits to be sent again.
    EXPECT_EQ(WeizhangFinishNotice::pending(), std::vector<std::string>{"njYY0001"});
}

// The stand-in keeps the booking once its payment is confirmed: the car's
// detail and its booking then name the station and the day and slot
// chosen, as the service's do.
TEST_F(StationTest, TheStandInsCarDetailNamesABookingOncePaid) {
    // This query names the day. The station detail opened next gives none, yet the texts at the
    // end must show 2016-03-05.
    openList("2016-03-05", "3");
    ASSERT_TRUE(waitForSent("getInspectStationInfo"));
    auto detail = openDetail(station({slot("AM", "3", "R01")}));
    EXPECT_FALSE(server.inspectionBooked("A12345"));
    answerPayments(paidInspectionReply());
    driver.tap(detail->payButton());
    EXPECT_TRUE(waitForToast(localized("msg_reserve_success")));
    EXPECT_TRUE(server.inspectionBooked("A12345"));
    // The booking belongs to the paying car alone, and another plate must not appear as booked.
    EXPECT_FALSE(server.inspectionBooked("B66Q88"));
    auto carDetail = [&] { return top<WeizhangCarDetailNewViewController>(); };
    ASSERT_TRUE(waitFor([&] { return carDetail() != nullptr; }));
    ASSERT_TRUE(waitForSent("getCarDetailinfo", 2));
    driver.settle();
    EXPECT_EQ(carDetail()->nianjianStatusLabel()->text(), "南城机动车检测站\n2016-03-05 上午08:30-11:30");
    // A page opened from scratch has to show the same day and slot, so the text comes from the
    // server and not from the page before.
    show(std::make_shared<CheckStationOrderedDetailViewController>());
    ASSERT_TRUE(waitFor([&] { return driver.findByText("2016-03-05 上午08:30-11:30") != nullptr; }));
    EXPECT_TRUE(driver.findByText("南城机动车检测站"));
}

TEST_F(StationTest, OnlyAPhoneNumberIsDialled) {
    auto detail = openDetail(station({slot("AM", "3", "R1")}));
    ASSERT_TRUE(detail->callButton());
    const auto before = dialled();
    driver.tap(detail->callButton());
    ASSERT_TRUE(waitFor([&] { return dialled() > before; }));
    // The number is passed on unchanged behind the tel: scheme.
    EXPECT_EQ(Application::sharedApplication().openedURLs().back(), "tel:0571-88880001");

    // The button exists for this contact text, but the tap must open nothing, because the text is
    // not a phone number.
    detail = openDetail(station({slot("AM", "3", "R1")}, "110;javascript:alert(1)"));
    ASSERT_TRUE(detail->callButton());
    driver.tap(detail->callButton());
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(dialled(), before + 1);
    // A contact made of blanks gives no button at all.
    EXPECT_FALSE(openDetail(station({slot("AM", "3", "R1")}, "  "))->callButton());
}

TEST_F(StationTest, TheBookedDetailShowsTheFirstBookingAndDialsItsLinkPhone) {
    manager()->selectedCar = car();
    UserContext::getInstance()->setUserStar(std::string("2"));
    Value first = sandbox::MsgPortStandIn::fixtureReply("getInspectionOrderInfo")["content"]["resultList"][0];
    Value second = first;
    // Only the name differs, so finding this one on the page would mean the wrong entry was used.
    second["name"] = "北郊机动车检测站";
    server.setReply("getInspectionOrderInfo", ok({{"resultList", {first, second}}}));
    auto booked = show(std::make_shared<CheckStationOrderedDetailViewController>());
    EXPECT_EQ(fieldsOf("getInspectionOrderInfo")["carNum"], "A12345");
    ASSERT_TRUE(waitFor([&] { return booked->callButton() != nullptr; }));
    EXPECT_TRUE(driver.findByText("南城机动车检测站"));
    EXPECT_FALSE(driver.findByText("北郊机动车检测站"));
    EXPECT_TRUE(driver.findByText(WeizhangSupport::format(localized("service_fee"), {"150"})));
    // The title shows the station's contact number, while the tap below dials the link phone,
    // which ends in 0009. The different numbers make it possible to tell them apart.
    EXPECT_EQ(booked->callButton()->currentTitle(), "0571-88880001");
    const auto before = dialled();
    driver.tap(booked->callButton());
    ASSERT_TRUE(waitFor([&] { return dialled() > before; }));
    EXPECT_EQ(Application::sharedApplication().openedURLs().back(), "tel:0571-88880009");

    // Without a car there is no number to ask by.
    manager()->selectedCar.reset();
    clearToasts();
    show(std::make_shared<CheckStationOrderedDetailViewController>());
    // Checked without waiting, since no request is made whose answer could raise the toast later.
    EXPECT_TRUE(toasted(localized("toast_search_fail")));
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("getInspectionOrderInfo"), 1u);

    manager()->selectedCar = car();
    server.setReply("getInspectionOrderInfo", ok({{"resultList", Value::array()}}));
    show(std::make_shared<CheckStationOrderedDetailViewController>());
    // Here the query does go out, and the toast comes only with its empty answer, so it has to be
    // awaited.
    EXPECT_TRUE(waitForToast(localized("toast_search_fail")));
}

}  // namespace
