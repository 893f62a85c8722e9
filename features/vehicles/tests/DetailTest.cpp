/*
 * Checks the violation detail page from its two check boxes to the settled fine, with the licence
 * check, the core number dialog, the payment and the photo on the way. open() selects a car and a
 * violation in the shared manager and lays the detail over a violation list, so that closing it
 * can be seen as a second getCarIllegalinfo request. The pay button leads to 8.26.1, whose reply
 * code can call for a core number. A payment that reports success is followed by
 * dealCarIllegalinfoByOwn, and its order stays in WeizhangFinishNotice::pending() until the
 * service confirms it.
 */
#include <gtest/gtest.h>

#include "app/widgets/FullScreenImageViewer.h"
#include "features/vehicles/tests/VehicleTestSupport.h"
#include "features/vehicles/violations/WeizhangDetailViewController.h"
#include "features/vehicles/violations/WeizhangListNewViewController.h"
#include "features/vehicles/violations/WeizhangNewViewController.h"
#include "features/vehicles/violations/WeizhangPhotoView.h"
#include "app/widgets/EMAsyncImageView.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using namespace platform;
using namespace vehicletest;

namespace {

class DetailTest : public VehicleTest {
protected:
    // The detail over a violation list, as the list opens it.
    std::shared_ptr<WeizhangDetailViewController> open(const std::string& status, const std::string& isself = "1") {
        // The pages work on the manager's selection, so it is set before either page is made. The
        // status decides what can be done with the violation, and isself 0 marks one that is not
        // the user's own.
        manager()->selectedCar = car();
        manager()->selectedWeizhang = violation(status, isself);
        server.setReply("getCarIllegalinfo", ok({{"resultList", Value::array()}}));
        show(std::make_shared<WeizhangListNewViewController>());
        EXPECT_TRUE(waitForSent("getCarIllegalinfo", 1));
        auto detail = std::make_shared<WeizhangDetailViewController>();
        nav->pushViewControllerAnimated(detail, false);
        driver.settle();
        return detail;
    }
    // A tap toggles a box, so this expects both to be unchecked; a second call would clear them
    // again.
    void checkBoth(const std::shared_ptr<WeizhangDetailViewController>& d) {
        driver.tap(d->contentCheckBox()->checkButton());
        driver.tap(d->punishmentCheckBox()->checkButton());
    }
    void typeCore(const std::shared_ptr<WeizhangDetailViewController>& d, const std::string& digits) {
        auto field = d->licenseAlert()->inputField();
        driver.tap(field);
        field->setText("");
        driver.type(digits);
    }
    bool showsAlert(const std::string& message) {
        for (auto& a : AlertView::visibleAlerts())
            if (a->message() == message) return true;
        return false;
    }
};

// The Success entry is what makes this a payment; MerchantOrderNo is the number that the finish
// notice then carries.
Value paidPenaltyReply() {
    return Value{{"Success", "支付成功"}, {"BackURL", ""}, {"BackData", ""}, {"OrderAmount", "200"},
                 {"MerchantOrderNo", "OD0001"}, {"MerchantName", "交警"}, {"DiscountAmount", "0"}};
}

TEST_F(DetailTest, BothPapersEnableHandlingAndAMissingLicenceLeadsToBinding) {
    auto detail = open("0");
    ASSERT_TRUE(detail->payButton());
    EXPECT_FALSE(detail->payButton()->isEnabled());
    // Both boxes must be checked at the same time: clearing one disables the button again, so the
    // box is checked once more before paying.
    driver.tap(detail->contentCheckBox()->checkButton());
    EXPECT_FALSE(detail->payButton()->isEnabled());
    driver.tap(detail->punishmentCheckBox()->checkButton());
    EXPECT_TRUE(detail->payButton()->isEnabled());
    driver.tap(detail->contentCheckBox()->checkButton());
    EXPECT_FALSE(detail->payButton()->isEnabled());
    driver.tap(detail->contentCheckBox()->checkButton());

    // Without a licence the page stops at an alert that leads to binding, and 8.26.1 is not sent.
    server.setReply("getBindingLisenceinfo", ok({{"resultList", Value::array()}}));
    driver.tap(detail->payButton());
    ASSERT_TRUE(waitForSent("getBindingLisenceinfo", 1));
    EXPECT_TRUE(showsAlert(localized("only_deal_weizhang_by_self_license")));
    EXPECT_EQ(UserContext::getInstance()->lisenceIsHave(), "YES");
    EXPECT_EQ(sent("8.26.1"), 0u);
    ASSERT_TRUE(driver.answerAlert(localized("goto_bind")));
    EXPECT_EQ(std::string(nav->topViewController()->className()), "DriverLicenseViewController");
}

TEST_F(DetailTest, TheServerAsksForTheCoreNumberOfSixCharacters) {
    auto detail = open("0");
    checkBoth(detail);
    // Code 3 makes the page ask for the core number; the first attempt goes out with coreNum
    // empty.
    server.setReply("8.26.1", code("3"));
    driver.tap(detail->payButton());  // the licence check finds the fixture's licence first
    const Value first = fieldsOf("8.26.1");
    EXPECT_EQ(first["type"], "1");
    EXPECT_EQ(first["coreNum"], "");
    EXPECT_EQ(first["illegalId"], "WZ0001");
    ASSERT_TRUE(manager()->license);
    ASSERT_TRUE(waitFor([&] { return detail->licenseAlert() && detail->licenseAlert()->isShowing(); }));

    // Five digits are refused on the spot and the dialog stays open; of seven, the field keeps the
    // first six.
    typeCore(detail, "12345");
    driver.tapText("确定");
    EXPECT_TRUE(toasted("输入不满六位"));
    EXPECT_TRUE(detail->licenseAlert()->isShowing());
    typeCore(detail, "1234567");
    EXPECT_EQ(detail->licenseAlert()->inputField()->text(), "123456");
    server.setReply("8.26.1", code("-2", "证芯编号有误"));
    driver.tapText("确定");
    EXPECT_FALSE(detail->licenseAlert()->isShowing());
    const Value second = fieldsOf("8.26.1", 2);
    EXPECT_EQ(second["coreNum"], "123456");
    EXPECT_EQ(second["type"], "1");
    EXPECT_TRUE(waitForToast("证芯编号有误"));
}

TEST_F(DetailTest, AWrongCoreNumberIsGivenAgainAndTheScreenClosesAfterTwoSeconds) {
    // Status 2 goes straight to the number dialog, without a licence request, and its request
    // carries type 3 where a first handling carries 1.
    auto detail = open("2");
    ASSERT_TRUE(detail->payButton());
    EXPECT_EQ(detail->payButton()->currentTitle(), "重新获取");
    driver.tap(detail->payButton());
    ASSERT_TRUE(detail->licenseAlert() && detail->licenseAlert()->isShowing());
    EXPECT_EQ(sent("getBindingLisenceinfo"), 0u);
    typeCore(detail, "654321");
    server.setReply("8.26.1", ok({{"resultMsg", "已提交核验"}}));
    auto& loop = platform::RunLoop::main();
    // Taken before the tap, so the measured span includes the wait for the reply and cannot come
    // out shorter than the page's own two seconds.
    const auto tapped = loop.now();
    driver.tapText("确定");
    const Value fields = fieldsOf("8.26.1");
    EXPECT_EQ(fields["type"], "3");
    EXPECT_EQ(fields["coreNum"], "654321");
    EXPECT_TRUE(waitForToast("已提交核验"));
    EXPECT_FALSE(detail->payButton()->isEnabled());
    // Cleared while the detail is still open, so that the list's second request below does not
    // rest on an older value of the flag.
    manager()->needRefreshWeizhangList = false;
    // The two seconds count from the reply, some time after the tap; the
    // loop's clock runs on with real time as well, so it is read, not assumed.
    while (nav->topViewController() == detail && loop.now() - tapped < std::chrono::seconds(5)) driver.wait(0.1);
    EXPECT_NE(nav->topViewController(), detail);
    EXPECT_GE(loop.now() - tapped, std::chrono::seconds(2)) << "closed before its two seconds";
    EXPECT_TRUE(waitForSent("getCarIllegalinfo", 2));  // the list queries again
}

TEST_F(DetailTest, HandledAndForeignViolationsOfferNoHandling) {
    auto handled = open("1");
    EXPECT_FALSE(handled->handleView());
    EXPECT_TRUE(driver.findByText("P001"));
    EXPECT_EQ(handled->contentScrollView()->contentSize().height, handled->infoView()->frame().maxY());
    auto foreign = open("0", "0");
    EXPECT_TRUE(driver.findByText(localized("only_car_owner_can_deal_illegal_online")));
    EXPECT_FALSE(foreign->payButton());
    // Status 3 outranks isself 0: the message is about small cars, not about the owner.
    open("3", "0");
    EXPECT_TRUE(driver.findByText(localized("only_small_car_can_deal_illegal_online")));
}

TEST_F(DetailTest, OnlyFourStarsAndUpSeeThePhoto) {
    // The star level is set before opening, as it decides whether the page builds a photo view and
    // asks for the picture.
    UserContext::getInstance()->setUserStar(std::string("3"));
    auto detail = open("0");
    EXPECT_TRUE(driver.findByText(localized("cant_see_illegal_pic")));
    EXPECT_FALSE(detail->photoView());
    EXPECT_EQ(sent("queryIllegalPicture"), 0u);
}

TEST_F(DetailTest, TheStarTipsOfEitherLevelOpenNothing) {
    for (const char* level : {"3", "4"}) {
        UserContext::getInstance()->setUserStar(std::string(level));
        auto detail = open("0");
        const auto tip = driver.findByText(localized(level == std::string("3") ? "cant_see_illegal_pic" : "four_star_can_see_for_free"));
        ASSERT_TRUE(tip) << level;
        // Four stars load the photo without a tap. That request has to be out before the count is
        // taken, or it would look like a result of the tap.
        if (level == std::string("4")) {
            ASSERT_TRUE(waitForSent("queryIllegalPicture", 1));
        }
        const auto before = server.decoded().size();
        ASSERT_TRUE(driver.tap(tip)) << level;
        driver.settle();
        EXPECT_EQ(nav->topViewController(), detail) << level;
        EXPECT_TRUE(AlertView::visibleAlerts().empty()) << level;
        EXPECT_EQ(server.decoded().size(), before) << level;
    }
}

TEST_F(DetailTest, OnlyAResultThatSaysSuccessIsAPayment) {
    manager()->license = std::make_shared<DriverLicense>();
    auto detail = open("0");
    checkBoth(detail);
    // No result counts as a cancellation. A result without a Success entry is a failure, with an
    // Error or with other entries such as BackURL.
    const std::optional<Value> results[] = {std::nullopt, Value{{"Error", "余额不足"}}, Value{{"BackURL", "x"}}};
    const char* toasts[] = {"operation_cancel", "msg_pay_failed", "msg_pay_failed"};
    for (std::size_t i = 0; i < 3; ++i) {
        answerPayments(results[i]);
        driver.settle();  // the order's loading view fades out
        driver.tap(detail->payButton());
        EXPECT_TRUE(waitForToast(localized(toasts[i]))) << i;
        clearToasts();
    }
    // Each of the three attempts reached the payment, so a failure does not block the next try,
    // and none of them sent a finish notice.
    ASSERT_EQ(payments.size(), 3u);
    EXPECT_EQ(payments[0].orderNo, "SESS0003");
    EXPECT_EQ(payments[0].orderType, 0);
    EXPECT_EQ(sent("dealCarIllegalinfoByOwn"), 0u);
    EXPECT_EQ(nav->topViewController(), detail);

    answerPayments(paidPenaltyReply());
    driver.settle();
    driver.tap(detail->payButton());
    // The notice names the order from the payment result, OD0001, not the SESS0003 that the
    // payment was started with.
    EXPECT_EQ(fieldsOf("dealCarIllegalinfoByOwn")["orderId"], "OD0001");
    EXPECT_TRUE(waitForToast(localized("weizhang_operation_success")));
    EXPECT_TRUE(waitFor([&] { return nav->topViewController() != detail; }));
    EXPECT_TRUE(WeizhangFinishNotice::pending().empty());
    EXPECT_EQ(server.settledOrders(), std::vector<std::string>{"OD0001"});
    EXPECT_TRUE(waitForSent("getCarIllegalinfo", 2));
}

TEST_F(DetailTest, AnUnconfirmedFinishNoticeIsSentAgainWhenTheServicesOpen) {
    manager()->license = std::make_shared<DriverLicense>();
    auto detail = open("0");
    checkBoth(detail);
    // The payment succeeds but its notice gets a server error. The page closes all the same,
    // without the success toast, and the order number is kept for another try.
    server.setRawReply("dealCarIllegalinfoByOwn", sandbox::Reply::text(500, "busy"));
    answerPayments(paidPenaltyReply());
    driver.tap(detail->payButton());
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() != detail; }));
    EXPECT_FALSE(toasted(localized("weizhang_operation_success")));
    EXPECT_EQ(WeizhangFinishNotice::pending(), std::vector<std::string>{"OD0001"});
    EXPECT_TRUE(server.settledOrders().empty());

    // With the server answering again, opening the entry page is what sends the kept notice:
    // request 2.
    server.clearReplies();
    show(std::make_shared<WeizhangNewViewController>());
    ASSERT_TRUE(waitForSent("dealCarIllegalinfoByOwn", 2));
    EXPECT_TRUE(waitFor([] { return WeizhangFinishNotice::pending().empty(); }));
    // A notice repeated for a known order is confirmed and recorded once.
    server.setReply("dealCarIllegalinfoByOwn", code("9"));
    bool confirmed = false;
    WeizhangFinishNotice::send("OD0001", [&](const Value*, bool c) { confirmed = c; });
    ASSERT_TRUE(waitForSent("dealCarIllegalinfoByOwn", 3));
    // Code 9 still counts as confirmed, and the service's record of settled orders does not grow.
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(server.settledOrders(), std::vector<std::string>{"OD0001"});
}

TEST_F(DetailTest, ThePhotoShowsItsStateRetriesAndOpensFullScreen) {
    UserContext::getInstance()->setUserStar(std::string("4"));
    // Status 4 offers no retry: the tap sends nothing, and 100 ms are allowed for a request to
    // show up before counting.
    server.setReply("queryIllegalPicture", ok({{"status", "4"}}));
    auto detail = open("0");
    auto photo = detail->photoView();
    ASSERT_TRUE(photo);
    ASSERT_TRUE(waitForSent("queryIllegalPicture", 1));
    driver.settle();
    EXPECT_EQ(photo->statusLabel()->text(), localized("out_side_kestal"));
    driver.tap(photo->touchBtn());
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("queryIllegalPicture"), 1u);

    // Status 1 with a blank address cannot show a picture, so the view offers a retry and a tap
    // asks again.
    server.setReply("queryIllegalPicture", ok({{"status", "1"}, {"imgUrl", " "}}));
    photo = open("0")->photoView();
    ASSERT_TRUE(waitForSent("queryIllegalPicture", 2));
    driver.settle();
    EXPECT_EQ(photo->statusLabel()->text(), localized("photo_retry"));
    EXPECT_TRUE(photo->reloadable());
    server.setReply("queryIllegalPicture", ok({{"status", "1"}, {"imgUrl", server.baseUrl() + "/images/weizhang_photo_01.png"}}));
    driver.tap(photo->touchBtn());
    ASSERT_TRUE(waitForSent("queryIllegalPicture", 3));
    ASSERT_TRUE(waitFor([&] { return photo->photoView()->image() != nullptr; }));
    EXPECT_EQ(photo->statusLabel()->text(), "");
    // Once the image is there the same button opens the viewer; the count stays at 3.
    driver.tap(photo->touchBtn());
    EXPECT_TRUE(driver.findOfType<FullScreenImageViewer>());
    EXPECT_EQ(sent("queryIllegalPicture"), 3u);

    // A photo address that is not HTTPS is not fetched.
    server.setReply("queryIllegalPicture", ok({{"status", "1"}, {"imgUrl", "http://127.0.0.1/p.png"}}));
    photo = open("0")->photoView();
    ASSERT_TRUE(waitForSent("queryIllegalPicture", 4));
    driver.settle();
    EXPECT_EQ(photo->statusLabel()->text(), localized("photo_retry"));
    EXPECT_FALSE(photo->photoView()->image());
}

}  // namespace
