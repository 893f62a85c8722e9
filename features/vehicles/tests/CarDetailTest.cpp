/*
 * Plays through the car detail page against a scripted server: the annual inspection button, the
 * booked station's row, and binding or unbinding the car. open() puts a car into the shared
 * manager, shows the page and waits for its getCarDetailinfo request; the tests then tap and
 * compare the page, the requests sent, the toasts and manager()->selectedCar. The page asks for
 * its details as it is shown, so a test that wants another answer sets it before open().
 */
#include <gtest/gtest.h>

#include "app/MyAlertManager.h"
#include "app/widgets/NoticeAlertView.h"
#include "app/widgets/PelixAlertView.h"
#include "features/vehicles/inspection/AnnualInspectionViewController.h"
#include "features/vehicles/inspection/CheckStationOrderedDetailViewController.h"
#include "features/vehicles/tests/VehicleTestSupport.h"
#include "features/vehicles/violations/WeizhangCarDetailNewViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;
using namespace vehicletest;

namespace {

class CarDetailTest : public VehicleTest {
protected:
    std::shared_ptr<WeizhangCarDetailNewViewController> open(int violations, std::uint64_t yearCheck,
                                                             bool bound = true) {
        // The page works on the manager's selected car, so that car and its inspection state are
        // in place before the page exists. State 1 leads to booking, 2 to the exemption notice,
        // and 0 shows neither button nor row.
        manager()->selectedCar = car("A12345", bound);
        manager()->selectedCar->yearCheckState = yearCheck;
        auto detail = std::make_shared<WeizhangCarDetailNewViewController>();
        detail->setWeizhangNum(violations);
        show(detail);
        // Requests are counted over the whole test, as the wait for number 3 after two openings
        // shows. On a later opening an earlier request already meets this wait, and idle() and
        // settle() do the real waiting.
        EXPECT_TRUE(waitForSent("getCarDetailinfo", 1));
        EXPECT_TRUE(idle());
        driver.settle();
        return detail;
    }
};

Value detailItem(const std::string& station, const std::string& appointDate) {
    return ok({{"resultList",
                {{{"carNum", "A12345"}, {"carOwner", "李雷"}, {"cellphone", "13900000001"}, {"ownerPhone", "x"},
                  {"status", "A"}, {"checkDate", "2017-03-31"}, {"stationName", station},
                  {"appointDate", appointDate}}}}});
}

// Open violations are asked about before the inspection state: with 3 violations and state 2 the
// exemption notice stays away, and with 0 violations the same state brings it up.
TEST_F(CarDetailTest, TheBookingButtonAsksForHandledViolationsThenTheExemptionThenBooks) {
    auto detail = open(3, 2);
    EXPECT_EQ(detail->nameLabel()->text(), "李雷");
    EXPECT_EQ(detail->phoneLabel()->text(), "13800000000");  // the item's "cellphone"
    ASSERT_FALSE(detail->accountButton()->isHidden());
    EXPECT_TRUE(detail->nianjianStatusView()->isHidden());
    driver.tap(detail->accountButton());
    auto alert = driver.findOfType<PelixAlertView>();
    ASSERT_TRUE(alert);
    EXPECT_NE(alert->message().find('3'), std::string::npos);
    EXPECT_FALSE(driver.findOfType<NoticeAlertView>());
    ASSERT_TRUE(driver.tapText(localized("confirm")));
    EXPECT_FALSE(driver.findOfType<PelixAlertView>());
    EXPECT_EQ(nav->topViewController(), detail);

    detail = open(0, 2);
    driver.tap(detail->accountButton());
    ASSERT_TRUE(driver.findOfType<NoticeAlertView>());
    EXPECT_TRUE(driver.findByText(localized("title_6_year_check_exemption")));
    driver.tapText(localized("confirm"));
    EXPECT_EQ(nav->topViewController(), detail);

    detail = open(0, 1);
    driver.tap(detail->accountButton());
    auto booking = top<AnnualInspectionViewController>();
    ASSERT_TRUE(booking);
    EXPECT_EQ(booking->myCarBean(), manager()->selectedCar);

    detail = open(0, 0);
    EXPECT_TRUE(detail->accountButton()->isHidden());
    EXPECT_TRUE(detail->nianjianStatusView()->isHidden());
}

TEST_F(CarDetailTest, ABookedStationShowsItsRowAndAnEmptyListQueriesAgain) {
    // State 1 would offer booking, but a station name in the reply puts the station row in the
    // button's place.
    server.setReply("getCarDetailinfo", detailItem("南城机动车检测站", ""));
    auto detail = open(0, 1);
    EXPECT_FALSE(detail->nianjianStatusView()->isHidden());
    EXPECT_TRUE(detail->accountButton()->isHidden());
    // An empty appointDate leaves nothing behind the line break that follows the station.
    EXPECT_EQ(detail->nianjianStatusLabel()->text(), "南城机动车检测站\n");
    EXPECT_FALSE(manager()->needRefreshCarDetailInfo);
    driver.tap(detail->nianjianStatusView());
    ASSERT_TRUE(top<CheckStationOrderedDetailViewController>());
    EXPECT_EQ(fieldsOf("getInspectionOrderInfo")["carNum"], "A12345");

    server.setReply("getCarDetailinfo", ok({{"resultList", Value::array()}}));
    detail = open(0, 1);
    EXPECT_TRUE(manager()->needRefreshCarDetailInfo);
    EXPECT_EQ(detail->nameLabel()->text(), "");
    // The flag is acted on when the page comes back into view, so another page is pushed over it
    // and left again. Two openings and this return make request 3.
    nav->pushViewControllerAnimated(std::make_shared<PelixBaseViewController>(), false);
    driver.settle();
    ASSERT_TRUE(driver.back());
    EXPECT_TRUE(waitForSent("getCarDetailinfo", 3));

    server.setReply("getCarDetailinfo", code("-2", "车辆信息有误"));
    open(0, 1);
    EXPECT_TRUE(waitForToast("车辆信息有误"));
}

TEST_F(CarDetailTest, BindingAndUnbindingFlipTheBarButton) {
    auto detail = open(0, 1, false);
    EXPECT_EQ(detail->rightButton()->currentTitle(), localized("bind_car"));
    // Reply code 4 is the limit on bound cars; the button and the car's isBinding stay as they
    // were.
    server.setReply("addCarinfo", code("4"));
    driver.tap(detail->rightButton());
    ASSERT_TRUE(waitForSent("addCarinfo", 1));
    EXPECT_TRUE(waitForToast(localized("msg_car_bind_maxlimit")));
    EXPECT_EQ(detail->rightButton()->currentTitle(), localized("bind_car"));
    EXPECT_FALSE(manager()->selectedCar->isBinding);

    // Dropping the scripted refusal brings back the server's own answer, so the same tap now
    // succeeds.
    server.clearReplies();
    driver.tap(detail->rightButton());
    ASSERT_TRUE(waitForSent("addCarinfo", 2));
    EXPECT_TRUE(waitForToast(localized("car_bind_success")));
    const Value added = server.plainJsonDecoded().back().content.all();
    EXPECT_EQ(added["carNum"], "A12345");
    EXPECT_EQ(added["carType"], "02");
    EXPECT_EQ(added["engineNum"], "B7X390");
    EXPECT_EQ(detail->rightButton()->currentTitle(), localized("unbind_car"));
    EXPECT_TRUE(manager()->selectedCar->isBinding);

    driver.tap(detail->rightButton());
    ASSERT_TRUE(driver.answerAlert(localized("dialog_ok")));
    // The loading view says what is being done; success is said by the toast.
    EXPECT_TRUE(driver.findByText(localized("msg_deleting")));
    EXPECT_FALSE(driver.findByText(localized("life_toast_delete_success")));
    // Read before the wait below: the loading view is up while the request has not gone out yet.
    EXPECT_EQ(plainSent("deleteCarinfo"), 0u);
    ASSERT_TRUE(waitForSent("deleteCarinfo", 1));
    EXPECT_TRUE(waitForToast(localized("carlicense_unbind_success")));
    EXPECT_EQ(detail->rightButton()->currentTitle(), localized("bind_car"));
    EXPECT_FALSE(manager()->selectedCar->isBinding);
    EXPECT_EQ(sent("getCarDetailinfo"), 1u);  // the details are not asked again
}

// The car's record open while the car was unbound on another device: the
// unbinding is refused, and the record still offers to unbind it.
TEST_F(CarDetailTest, UnbindingACarUnboundElsewhereFails) {
    auto detail = open(0, 1);
    EXPECT_EQ(detail->rightButton()->currentTitle(), localized("unbind_car"));
    // Result 0 proves that the car is already gone at the service while this page still holds it
    // as bound; without that the later refusal would test nothing.
    ASSERT_EQ(askFromAnotherDevice("deleteCarinfo", {{"carNum", "A12345"}}).value("resultCode", ""), "0");
    driver.tap(detail->rightButton());
    ASSERT_TRUE(driver.answerAlert(localized("dialog_ok")));
    ASSERT_TRUE(waitForSent("deleteCarinfo", 1));
    EXPECT_TRUE(waitForToast(localized("carlicense_unbind_fail")));
    EXPECT_EQ(detail->rightButton()->currentTitle(), localized("unbind_car"));
    EXPECT_TRUE(manager()->selectedCar->isBinding);
}

}  // namespace
