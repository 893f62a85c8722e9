/*
 * Follows a paper penalty notice from the number typed by the user through lookup, detail, payment
 * and the list of paid notices, and also checks the legal texts shown for agreement. The entry
 * page queries by number and pushes the detail page, which enables payment once the box is ticked,
 * asks for an order, pays and reports the finish to the server. The agreement texts instead draw
 * on the car, violation and licence held by the shared manager, so these are filled in before the
 * page is shown.
 */
#include <gtest/gtest.h>

#include "features/vehicles/tests/VehicleTestSupport.h"
#include "features/vehicles/violations/OfflineWeizhangDetailViewController.h"
#include "features/vehicles/violations/OfflineWeizhangListViewController.h"
#include "features/vehicles/violations/OfflineWeizhangViewController.h"
#include "features/vehicles/violations/WeizhangAgreeContentViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

using namespace platform;
using namespace vehicletest;

namespace {

class PenaltyNoticeTest : public VehicleTest {
protected:
    // setText replaces whatever an earlier query left in the field, so one page can serve several
    // queries in a row.
    void query(const std::shared_ptr<OfflineWeizhangViewController>& page, const std::string& number) {
        page->fadanField()->setText(number);
        driver.tap(page->queryFadanButton());
    }
};

TEST_F(PenaltyNoticeTest, TheTrimmedNumberIsSentAndHandedOn) {
    auto page = show(std::make_shared<OfflineWeizhangViewController>());
    query(page, "   ");
    // Gives a request time to go out before the zero is checked. A number made of blanks must not
    // reach the server.
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("queryPeccByPunish"), 0u);
    // A successful reply with an empty list is treated as a failed search.
    server.setReply("queryPeccByPunish", ok({{"resultList", Value::array()}}));
    query(page, " 123 ");
    EXPECT_EQ(fieldsOf("queryPeccByPunish")["punishNum"], "123");
    EXPECT_TRUE(waitForToast(localized("search_failed")));
    // From here on the test server answers from its own data again, which the next lookup relies
    // on.
    server.clearReplies();
    // The service knows the sample notice only.
    query(page, " 3601001234567 ");
    ASSERT_TRUE(waitFor([&] { return top<OfflineWeizhangDetailViewController>() != nullptr; }));
    // The detail page gets the trimmed number, the same text that was sent.
    EXPECT_EQ(top<OfflineWeizhangDetailViewController>()->fadanBianhao(), "3601001234567");
}

TEST_F(PenaltyNoticeTest, PayingAskesForAnOrderOfTypeTwoAndAFailedFinishClosesQuietly) {
    auto notice = std::make_shared<WeiZhang>();
    notice->updateWith(vehicletest::record<vehicletest::ViolationItem>({{"status", "0"}, {"illegalHandle", "100"}, {"carNum", "A12345"}}));
    // This page lies beneath the detail page, so that closing the detail after payment has
    // somewhere to return to.
    show(std::make_shared<OfflineWeizhangViewController>());
    auto detail = std::make_shared<OfflineWeizhangDetailViewController>();
    // Notice and number are set before the push, so both are there when the page builds its views.
    detail->setMWeizhang(notice);
    detail->setFadanBianhao("123");
    nav->pushViewControllerAnimated(detail, false);
    driver.settle();
    // The record has no surcharge entry, and the page shows that as 0 instead of leaving the line
    // out.
    EXPECT_TRUE(driver.findByText("0" + localized("text_yuan")));  // no surcharge
    EXPECT_FALSE(detail->payButton()->isEnabled());
    driver.tap(detail->checkBox()->checkButton());
    // Payment is locked until the agreement box is ticked.
    ASSERT_TRUE(detail->payButton()->isEnabled());

    // A session id of one blank counts as none. The order fails although the reply reports success
    // and carries an order id.
    server.setReply("querySessionId", ok({{"sessionId", " "}, {"orderId", "OD9"}}));
    driver.tap(detail->payButton());
    const Value fields = fieldsOf("querySessionId");
    EXPECT_EQ(fields["type"], "2");
    // For a paper notice the number given to the page is sent as illegalId, and coreNum stays
    // empty.
    EXPECT_EQ(fields["illegalId"], "123");
    EXPECT_EQ(fields["coreNum"], "");
    EXPECT_TRUE(waitForToast(localized("create_order_fail")));

    server.clearReplies();
    // The payment itself will succeed and only the report of it is refused, which separates the
    // two outcomes.
    server.setReply("dealCarIllegalinfoByOwn", code("9"));
    answerPayments(Value{{"Success", "支付成功"}});
    driver.tap(detail->payButton());
    EXPECT_EQ(fieldsOf("dealCarIllegalinfoByOwn")["orderId"], "OD0002");
    // The page closes although the report failed. No success message appears, and the order id is
    // kept in the pending list checked below.
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() != detail; }));
    EXPECT_FALSE(toasted(localized("weizhang_operation_success")));
    EXPECT_EQ(WeizhangFinishNotice::pending(), std::vector<std::string>{"OD0002"});
}

TEST_F(PenaltyNoticeTest, ThePaidListShowsStatesAndOpensAHandledNotice) {
    auto page = show(std::make_shared<OfflineWeizhangViewController>());
    driver.tapText(localized("see_handled_offline_illegal"));
    auto list = top<OfflineWeizhangListViewController>();
    ASSERT_TRUE(list);
    // The list fills when its query is answered, so the rows are awaited before any cell is read.
    ASSERT_TRUE(waitFor([&] { return list->mWeizhangList().size() == 2; }));
    driver.settle();
    // Reads the state label, tagged 3, from the cell of a row. Row 0 has no state text and row 1
    // is still being processed.
    auto state = [&](long row) {
        auto cell = list->mTableView()->cellForRowAtIndexPath({0, row});
        return std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(3))->text();
    };
    EXPECT_EQ(state(0), "");
    EXPECT_EQ(state(1), localized("pay_processing"));
    driver.tapRow(list->mTableView(), {0, 0});
    auto detail = top<OfflineWeizhangDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(driver.findByText(localized("pay_completed")));
    // A notice already paid gets no pay button at all, as opposed to a disabled one.
    EXPECT_FALSE(detail->payButton());
}

TEST_F(PenaltyNoticeTest, ThePapersNameTheCarTypeAndLineUpTheirColumns) {
    // The paper takes no data through setters except its type. Car, violation and licence must be
    // in the manager before show().
    auto m = manager();
    m->selectedCar = car();
    m->selectedCar->carType = "03";
    m->selectedWeizhang = violation("0");
    m->license = std::make_shared<DriverLicense>();
    m->license->updateWith(
        vehicletest::record<vehicletest::LicenceItem>({{"recordNum", "R1"}, {"id", "L1"}, {"issuer", "支队"}, {"address", ""}}));
    auto paper = std::make_shared<WeizhangAgreeContentViewController>();
    paper->setAgreeContentType(1);
    show(paper);
    // An unnamed car type gives an empty string, so the papers never print the raw code.
    EXPECT_EQ(paper->getCarTypeName("03"), "");
    EXPECT_EQ(paper->getCarTypeName("13"), localized("car_type_6"));
    const auto text = paper->textView()->attributedText().value();
    // The title is a paragraph of its own, centred above the left-aligned body.
    EXPECT_EQ(text.string().rfind("公安交通管理简易程序处罚决定书\n", 0), 0u) << text.string();
    // In both lines checked here nothing stands between the label and the tab, and the tab and
    // line breaks must remain so that the columns stay aligned.
    const std::string line3 = localized("simple_traffic_punish_paper_content3") + "\t\n\n";
    EXPECT_NE(text.string().find(line3), std::string::npos);
    const std::string line7 = localized("simple_traffic_punish_paper_content7") + "\t\n\n";
    EXPECT_NE(text.string().find(line7), std::string::npos);
    const auto line = paper->createAttributedStrWithLeftRight("a", "b");
    const auto style = line.attributesAtIndex(0).paragraphStyle.value();
    EXPECT_EQ(style.headIndent, 100);
    // The right column ends at one tab stop that depends on the page width: a page 375 wide would
    // put it at 321.
    EXPECT_EQ(style.rightTabStops, std::vector<double>{double(paper->width()) - 54});

    auto empty = std::make_shared<WeizhangAgreeContentViewController>();
    // Type 2 has no paper, so the page has neither a text view nor a title.
    empty->setAgreeContentType(2);
    show(empty);
    EXPECT_FALSE(empty->textView());
    EXPECT_EQ(empty->title(), "");
}

}  // namespace
