/*
 * Checks the violation list page: the summary it computes from a reply, the inspection line above
 * it, the retry after busy replies, and the pages and requests its controls lead to. The chosen
 * car travels through the shared manager, which the list both reads and updates, while the
 * violations come from the reply to getCarIllegalinfo. Tests set car and reply first, open the
 * list, and then compare its labels, the manager's fields and the requests sent.
 */
#include <gtest/gtest.h>

#include "features/vehicles/tests/VehicleTestSupport.h"
#include "features/vehicles/violations/WeizhangCarDetailNewViewController.h"
#include "features/vehicles/violations/WeizhangDetailViewController.h"
#include "features/vehicles/violations/WeizhangListNewViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Utf16.h"

using namespace platform;
using namespace vehicletest;

namespace {

class ListTest : public VehicleTest {
protected:
    // The car is put in the manager before the list is created, because the list receives no car
    // of its own. bound = false gives the state in which the bar button offers binding.
    std::shared_ptr<WeizhangListNewViewController> open(const Value& reply, bool bound = true) {
        manager()->selectedCar = car("A12345", bound);
        server.setReply("getCarIllegalinfo", reply);
        auto list = show(std::make_shared<WeizhangListNewViewController>());
        EXPECT_TRUE(waitForSent("getCarIllegalinfo", 1));
        driver.settle();
        return list;
    }
    // The fine is also used to build the id, so items with different fines get different ids: "50"
    // gives "W50".
    static Value item(const std::string& status, const std::string& fine, const std::string& points) {
        return {{"illegalId", "W" + fine}, {"status", status}, {"illegalHandle", fine}, {"illegalScore", points},
                {"isself", "1"}, {"illegalTime", "t"}, {"illegalAddress", "a"}, {"illegalContent", "c"}};
    }
};

TEST_F(ListTest, TheSummaryAddsUpTheUnhandledViolations) {
    // Status "1" is left out, so its 999 and 9 count nowhere. The other two give 2 violations, 3 +
    // 3 = 6 points and 50 + 100.4 = 150.4, shown as the whole number 150.
    auto list = open(ok({{"yearCheckFlag", "1"},
                         {"yearCheckDays", "-5"},
                         {"notice", "请及时处理"},
                         {"resultList", {item("0", "50", "3"), item("2", "100.4", "3"), item("1", "999", "9")}}}));
    ASSERT_EQ(list->weizhangArray().size(), 2u);
    EXPECT_EQ(list->wholeWeizhangInfoLabel()->attributedText().string(),
              localized("can_pay_online") + "2" + localized("punish_number_fen") + "6" + localized("punish_pay") + "150" + localized("text_yuan"));
    const auto line = list->nianjianLabel()->attributedText();
    // The reply's -5 days appear without the sign, because the leading text already says the date
    // has passed.
    EXPECT_EQ(line.string(), localized("days_expired_year_check") + "5天");
    // Attribute positions count UTF-16 units, not bytes, so the prefix is measured that way. The
    // index is then that of the "5", the first character that must carry the highlight colour.
    const auto at = utf16::length(localized("days_expired_year_check"));
    EXPECT_EQ(line.attributesAtIndex(at).foregroundColor, WeizhangSupport::color("ff9000"));
    EXPECT_FALSE(list->orderNianjianButton()->isHidden());
    EXPECT_EQ(manager()->selectedCar->yearCheckState, 1u);
    EXPECT_FALSE(list->queryHandledRecordButton()->isHidden());
    EXPECT_EQ(list->noticeStr(), "请及时处理");

    // Finds the view tagged 6 in a row's cell. Row 0 has status "0" and hides it, row 1 has status
    // "2" and shows it with the error text.
    auto marker = [&](long row) {
        return list->weizhangTableView()->cellForRowAtIndexPath({0, row})->contentView()->viewWithTag(6);
    };
    EXPECT_TRUE(marker(0)->isHidden());
    EXPECT_FALSE(marker(1)->isHidden());
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(marker(1))->text(), "证芯编号错误!");

    // The tapped violation reaches the detail page through the manager, and the notice text is
    // handed over as well.
    driver.tapRow(list->weizhangTableView(), {0, 1});
    auto detail = top<WeizhangDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(manager()->selectedWeizhang, list->weizhangArray()[1]);
    EXPECT_EQ(detail->noticeStr(), "请及时处理");
}

TEST_F(ListTest, NotReachedInspectionHasNoBookingAndTheHeaderOpensTheCar) {
    // The single item is already handled, so the array stays empty although the reply lists
    // something. That is why the car page opened from the header gets the number 0.
    auto list = open(ok({{"yearCheckFlag", "0"}, {"yearCheckDays", "30"}, {"resultList", {item("1", "10", "1")}}}));
    EXPECT_EQ(list->nianjianLabel()->text(), localized("do_not_reach_check_date"));
    EXPECT_TRUE(list->orderNianjianButton()->isHidden());
    EXPECT_EQ(manager()->selectedCar->yearCheckState, 0u);
    EXPECT_TRUE(list->weizhangArray().empty());
    driver.tapText(manager()->selectedCar->carNum.value());
    auto detail = top<WeizhangCarDetailNewViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->weizhangNum(), 0);
}

TEST_F(ListTest, ThreeBusyRepliesGiveTwoQueriesThreeSecondsApartThenAMessage) {
    // The loop's clock runs on with real time as well, so the three seconds
    // are read from it: each query follows its busy reply, which follows the
    // query before, and the stand-in sees a query only after it went out.
    auto& loop = RunLoop::main();
    // Read before the first query goes out, so query n cannot come earlier than 3 * (n - 1)
    // seconds after it: 3 seconds for the second, 6 for the third.
    const auto opened = loop.now();
    auto list = open(code("3"));
    EXPECT_EQ(list->retryTimes(), 1);
    for (std::size_t n = 2; n <= 3; ++n) {
        const auto due = std::chrono::seconds(3 * (n - 1));
        while (sent("getCarIllegalinfo") < n && loop.now() - opened < due) driver.wait(0.1);
        // The loop above also ends when the query arrives early, and this line then fails.
        EXPECT_GE(loop.now() - opened, due) << "query " << n << " before its three seconds";
        ASSERT_TRUE(waitForSent("getCarIllegalinfo", n));
    }
    EXPECT_TRUE(waitForToast(localized("search_failed_try_later")));
    // The counter is 1 after the first busy reply and returns to 0 once the page gives up, so a
    // later search starts afresh.
    EXPECT_EQ(list->retryTimes(), 0);
    // Slightly longer than one retry interval, so that a fourth query would have shown up in the
    // count.
    driver.wait(3.1);
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("getCarIllegalinfo"), 3u);
}

TEST_F(ListTest, AnUnboundCarIsBoundFromTheBarButton) {
    auto list = open(ok({{"yearCheckFlag", "2"}, {"yearCheckDays", " "}, {"resultList", Value::array()}}), false);
    // Blank days are shown as a dash and not as 0.
    EXPECT_EQ(list->nianjianLabel()->attributedText().string(), localized("days_remained_for_year_check") + "-天");
    ASSERT_FALSE(list->rightButton()->isHidden());
    EXPECT_EQ(list->rightButton()->currentTitle(), localized("bind_car"));
    server.setReply("addCarinfo", code("4", "该车辆已被其他号码绑定"));
    driver.tap(list->rightButton());
    EXPECT_TRUE(waitForToast("该车辆已被其他号码绑定"));
    // A refused binding leaves the button in place, so the same button can be tapped again once
    // the server accepts.
    EXPECT_FALSE(list->rightButton()->isHidden());
    EXPECT_EQ(fieldsOf("addCarinfo")["carNum"], "A12345");
    server.setReply("addCarinfo", ok());
    driver.tap(list->rightButton());
    EXPECT_TRUE(waitForToast(localized("msg_save_success")));
    EXPECT_TRUE(list->rightButton()->isHidden());
    EXPECT_TRUE(manager()->selectedCar->isBinding);
}

}  // namespace
