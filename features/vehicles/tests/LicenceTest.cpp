/*
 * Exercises the driving-licence page against a scripted test server, from the code-to-text mapping
 * through querying, binding and unbinding. Each fixture test sets the reply to
 * getBindingLisenceinfo, opens the page, then acts through the driver and compares three things:
 * the views, the requests that went out, and the state shared through the manager and UserContext.
 * A reply has to be set before the action that triggers its request. The mapping test is a plain
 * TEST because it calls a static method and needs neither page nor server.
 */
#include <gtest/gtest.h>

#include "features/vehicles/tests/VehicleTestSupport.h"
#include "features/vehicles/violations/DriverLicenseViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

using namespace platform;
using namespace vehicletest;

namespace {

class LicenceTest : public VehicleTest {
protected:
    // Showing the page sends the first query, so the reply is set first. settle() then lets the
    // answer reach the views, and callers can read them at once. EXPECT is used because a gtest
    // ASSERT cannot return from a non-void function.
    std::shared_ptr<DriverLicenseViewController> open(const Value& first) {
        server.setReply("getBindingLisenceinfo", first);
        auto page = show(std::make_shared<DriverLicenseViewController>());
        EXPECT_TRUE(waitForSent("getBindingLisenceinfo", 1));
        driver.settle();
        return page;
    }
};

TEST(LicenceStateTest, OnlyTheListedCodesHaveAText) {
    EXPECT_EQ(DriverLicenseViewController::stateWithString(std::string("Z")), localized("car_state_other"));
    EXPECT_EQ(DriverLicenseViewController::stateWithString(std::string("S")), localized("car_state_16"));
    // These convert to false instead of giving a blank text. Matching is exact: a lower-case
    // letter, a two-letter code and the empty string all miss.
    for (const char* code : {"F", "O", "Q", "HZ", "a", ""})
        EXPECT_FALSE(DriverLicenseViewController::stateWithString(std::string(code))) << code;
    EXPECT_FALSE(DriverLicenseViewController::stateWithString(std::nullopt));
}

TEST_F(LicenceTest, TheFirstRequestReportsNoFailureLaterOnesDo) {
    auto page = open(code("9"));
    // The same kind of failure that raises a toast further down stays silent on the opening query,
    // and the binding form is simply offered.
    EXPECT_FALSE(toasted(localized("msg_getting_license_failed")));
    EXPECT_FALSE(page->bindJiashizhengView()->isHidden());
    server.setReply("getBindingLisenceinfo", ok());  // "0" without a list
    page->requestBindedLicense();
    EXPECT_TRUE(waitForToast(localized("msg_getting_license_failed")));
    EXPECT_EQ(UserContext::getInstance()->lisenceIsHave(), "YES");
    clearToasts();
    // For code "-2" the message sent by the server is shown, not the localized one.
    server.setReply("getBindingLisenceinfo", code("-2", "系统繁忙"));
    page->requestBindedLicense();
    EXPECT_TRUE(waitForToast("系统繁忙"));
}

TEST_F(LicenceTest, BindingSendsTheFieldsAsTypedAndShowsTheBoundLicence) {
    auto page = open(ok({{"resultList", Value::array()}}));
    EXPECT_FALSE(page->bindJiashizhengView()->isHidden());
    driver.tap(page->jiashizhenghaoField());
    // Blanks alone count as no licence number, so the tap ends in a prompt to enter one.
    driver.type("   ");
    driver.tapText(localized("now_bind_carlicense"));
    EXPECT_TRUE(toasted(localized("pls_input_carlicense_num")));
    // The surrounding spaces are deliberate: the request must carry them unchanged.
    page->jiashizhenghaoField()->setText(" 3601 ");
    driver.tap(page->danganbianhaoField());
    // Twenty-four digits are typed and the field keeps the first twenty, which is also what the
    // request carries.
    driver.type("123456789012345678901234");
    EXPECT_EQ(page->danganbianhaoField()->text(), "12345678901234567890");
    server.setReply("addLisenceinfo", ok());
    // This has to be in place before the tap, since a successful binding makes the page query the
    // licence again.
    server.setReply("getBindingLisenceinfo",
                    ok({{"resultList", {{{"name", "李雷"}, {"idStatus", "HZ"}, {"bindid", "LB9"}}}}}));
    driver.tapText(localized("now_bind_carlicense"));
    const Value fields = fieldsOf("addLisenceinfo");
    EXPECT_EQ(fields["id"], " 3601 ");
    EXPECT_EQ(fields["recordNum"], "12345678901234567890");
    ASSERT_TRUE(waitForSent("getBindingLisenceinfo", 2));
    driver.settle();
    EXPECT_TRUE(toasted(localized("msg_bind_success")));
    EXPECT_TRUE(page->bindJiashizhengView()->isHidden());
    EXPECT_EQ(page->jiazhaoNameLabel()->text(), "李雷");
    // "HZ" is a code without a text, so the label is empty and does not show the raw code.
    EXPECT_EQ(page->jiazhaoStatusLabel()->text(), "");
    EXPECT_EQ(manager()->license, page->mBindLicense());
    EXPECT_FALSE(manager()->needUpdateLicense);
    page->requestBindedLicense();  // known and fresh: nothing is asked
    // The pause gives an unwanted third query time to arrive. The two counted are the one on
    // opening and the one after binding.
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("getBindingLisenceinfo"), 2u);
}

TEST_F(LicenceTest, CancellingTheBindingShowsTheFormAgain) {
    auto page = open(ok({{"resultList", {{{"name", "李雷"}, {"idStatus", "Z"}, {"bindid", "LB0001"}}}}}));
    ASSERT_TRUE(page->bindJiashizhengView()->isHidden());
    EXPECT_EQ(page->jiazhaoStatusLabel()->text(), localized("car_state_other"));
    driver.tap(page->unBindButton());
    // The deletion is looked for only after the alert is confirmed, and it must name the bindid of
    // the listed licence.
    ASSERT_TRUE(driver.answerAlert(localized("dialog_ok")));
    EXPECT_EQ(fieldsOf("deleteLisenceinfo")["bindid"], "LB0001");
    ASSERT_TRUE(waitForToast(localized("msg_unbind_success")));
    EXPECT_FALSE(page->bindJiashizhengView()->isHidden());
    EXPECT_TRUE(page->hasBindJiashizhengView()->isHidden());
    EXPECT_EQ(UserContext::getInstance()->lisenceIsHave(), "NO");
    // Page and manager refer to the same licence while it is bound, so unbinding has to clear it
    // in both.
    EXPECT_FALSE(manager()->license);
    EXPECT_FALSE(page->mBindLicense());
}

}  // namespace
