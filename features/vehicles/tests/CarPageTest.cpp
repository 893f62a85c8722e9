/*
 * Tests the entry page of the violation services with its car and licence tabs: the type list, the
 * query form, the list of bound cars, and the state in which the services are switched off. The
 * fixture scripts the 8.24.1 reply with two vehicle types; open() shows the entry and waits for
 * that request and the bound-car list, because tests read bindCarArray() right away. Typed input
 * then runs through the form into getCarDetailinfo, and the reply decides between a toast and the
 * violation list. A test that needs another 8.24.1 answer sets it before open().
 */
#include <gtest/gtest.h>

#include "features/vehicles/tests/VehicleTestSupport.h"
#include "features/vehicles/violations/CarManagerViewController.h"
#include "features/vehicles/violations/DriverLicenseViewController.h"
#include "features/vehicles/violations/OfflineWeizhangViewController.h"
#include "features/vehicles/violations/WeizhangListNewViewController.h"
#include "features/vehicles/violations/WeizhangNewViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using namespace platform;
using namespace vehicletest;

namespace {

class CarPageTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // Two vehicle types and no notice over the page, unless a test says otherwise.
        server.setReply("8.24.1", ok({{"resultList",
                                       {{{"carType", "02"}, {"carTypeName", "小型车辆"}},
                                        {{"carType", "01"}, {"carTypeName", "大型车辆"}}}}}));
    }
    std::shared_ptr<WeizhangNewViewController> open(const std::string& title = "") {
        auto entry = std::make_shared<WeizhangNewViewController>();
        // An empty title leaves the page to its own localized one.
        if (!title.empty()) entry->setTitleFromLast(title);
        show(entry);
        EXPECT_TRUE(waitForSent("8.24.1", 1));
        EXPECT_TRUE(waitForSent("getBindingCarinfo", 1));
        driver.settle();
        return entry;
    }
    void typeInto(const std::shared_ptr<TextField>& field, const std::string& text) {
        EXPECT_TRUE(driver.tap(field)) << driver.lastFailure();
        driver.type(text);
        driver.pressReturn();  // the keyboard would cover the query button
    }
};

TEST_F(CarPageTest, TheEntryHasTwoTabsAndItsPagesAreFoundByName) {
    server.setReply("8.24.1", ok());
    auto entry = open();
    EXPECT_EQ(entry->title(), localized("illegal_title"));
    EXPECT_EQ(entry->MENU_BUTTON_WIDTH(), 160);
    // The line is inset by 20 on both sides of the 160 wide button: 160 - 2 * 20 = 120.
    EXPECT_EQ(entry->lineView()->frame(), (Rect{20, 38, 120, 0.5}));
    EXPECT_FALSE(entry->offLineWeizhangManager());  // the tab list names two pages
    EXPECT_TRUE(entry->licenseManager()->isSubView());
    for (const char* name : {"WeizhangNewViewController", "CarManagerViewController", "DriverLicenseViewController",
                             "OfflineWeizhangViewController", "OfflineWeizhangDetailViewController",
                             "OfflineWeizhangListViewController", "WeizhangListNewViewController",
                             "WeizhangDetailViewController", "WeizhangCarDetailNewViewController",
                             "WeizhangAlreadyHandledViewController", "WeizhangAgreeContentViewController",
                             "WeizhangServiceTipsViewController"})
        EXPECT_TRUE(ClassRegistry::shared().makeViewController(name)) << name;
    // A title handed over before the view is built takes the place of illegal_title.
    auto titled = std::make_shared<WeizhangNewViewController>();
    titled->setTitleFromLast(std::string("违章查缴"));
    titled->view();
    EXPECT_EQ(titled->title(), "违章查缴");
}

TEST_F(CarPageTest, SwitchedOffServicesGreyEveryPagesButton) {
    // Code 20 is the answer that sets serviceDisabled, here with a message of blanks.
    server.setReply("8.24.1", code("20", "  "));
    int posted = 0;
    NotificationCenter::defaultCenter().addObserver(kWeizhangDisabledNotify, [&](const Notification&) { ++posted; },
                                                    this);
    // The penalty page is no tab of the entry, so it is built by itself, and before open(), so
    // that it is there when the notification goes out.
    auto penalty = std::make_shared<OfflineWeizhangViewController>();
    penalty->view();
    auto entry = open();
    // The observer writes to the local counter, so it is removed before the test ends; the owner
    // given at registration finds it.
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    ASSERT_TRUE(manager()->serviceDisabled);
    EXPECT_EQ(posted, 1);
    for (const auto& button : {entry->carManager()->nextButton(), entry->licenseManager()->bindButton(),
                               penalty->queryFadanButton()}) {
        EXPECT_EQ(button->currentTitle(), localized("life_btn_maintaining"));
        EXPECT_FALSE(button->isUserInteractionEnabled());
    }
    // The greyed button keeps its query tag although its title has changed.
    EXPECT_EQ(entry->carManager()->nextButton()->tag(), CarManagerViewController::kQueryButtonTag);
    // Off for the page's life: no bound-car request, no licence request, listed cars do not open.
    entry->carManager()->requestBindedCarList();
    entry->licenseManager()->requestBindedLicense();
    // A tenth of a second gives a request sent by mistake time to show up; both counts stay at the
    // one from opening.
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("getBindingCarinfo"), 1u);
    EXPECT_EQ(sent("getBindingLisenceinfo"), 1u);
    ASSERT_GT(entry->carManager()->bindCarArray().size(), 0u);
    driver.tapRow(entry->carManager()->accountTableview(), {0, 0});
    // A tapped car would push a page; one controller means that the entry is still alone.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(CarPageTest, TheFormCapitalisesLimitsAndTrimsWhatItSends) {
    // With no types in the reply the built-in one remains, which is the 02 sent below.
    server.setReply("8.24.1", ok({{"resultList", Value::array()}}));
    auto page = open()->carManager();
    driver.tap(page->typeButton());
    EXPECT_FALSE(page->dropDownMenu() && page->dropDownMenu()->superview());  // only the built-in type

    // The plate is checked first and the engine number second, each with its own toast; the query
    // goes out once both are filled.
    driver.tapText(localized("query"));
    EXPECT_TRUE(toasted(localized("pls_input_carnum")));
    typeInto(page->haopaihaomaField(), " a123 ");
    driver.tapText(localized("query"));
    EXPECT_TRUE(toasted(localized("pls_input_enginenum")));
    typeInto(page->numberField(), "b7x390");
    EXPECT_EQ(page->numberField()->text(), "B7X390");
    server.setReply("getCarDetailinfo", ok({{"resultList", Value::array()}}));
    driver.tapText(localized("query"));
    const Value fields = fieldsOf("getCarDetailinfo");
    // Typed as a123 with a blank at either end: the form capitalises it and trims the blanks
    // before sending.
    EXPECT_EQ(fields["carNum"], "A123");
    EXPECT_EQ(fields["carType"], "02");
    EXPECT_EQ(fields["engineNum"], "B7X390");
    EXPECT_TRUE(waitForToast(localized("search_failed")));

    page->haopaihaomaField()->setText("");
    // Eleven letters are typed and the limit is ten: the k is dropped and the rest stays.
    typeInto(page->haopaihaomaField(), "abcdefghijk");
    EXPECT_EQ(page->haopaihaomaField()->text(), "ABCDEFGHIJ");
    page->haopaihaomaField()->setText("");
    driver.tap(page->haopaihaomaField());
    driver.paste("ABCDEFGHIJKL");  // a whole paste too long for the field is dropped
    EXPECT_EQ(page->haopaihaomaField()->text(), "");
}

TEST_F(CarPageTest, ThePickedTypeIsSentAndAListedPlateOpensTheListedCar) {
    auto page = open()->carManager();
    ASSERT_EQ(page->bindCarArray().size(), 2u);
    driver.tap(page->typeButton());
    ASSERT_TRUE(page->dropDownMenu() && page->dropDownMenu()->superview());
    // Row 1 is the second type of the scripted reply, code 01.
    driver.tapRow(page->dropDownMenu()->tableView(), {0, 1});
    EXPECT_EQ(page->zhongleiLabel()->text(), "大型车辆");
    EXPECT_FALSE(page->dropDownMenu()->superview());
    // In capitals this is the plate of the first listed car. The page then selects the list's own
    // record, not a new one made from the form, so isBinding is already true.
    typeInto(page->haopaihaomaField(), "a12345");
    typeInto(page->numberField(), "B7X390");
    driver.tapText(localized("query"));
    EXPECT_EQ(fieldsOf("getCarDetailinfo")["carType"], "01");
    ASSERT_TRUE(waitFor([&] { return top<WeizhangListNewViewController>() != nullptr; }));
    EXPECT_EQ(manager()->selectedCar, page->bindCarArray()[0]);
    EXPECT_TRUE(manager()->selectedCar->isBinding);
}

TEST_F(CarPageTest, RowsShowOwnerAndPlateAndALongPressUnbinds) {
    auto page = open()->carManager();
    ASSERT_EQ(page->bindCarArray().size(), 2u);
    EXPECT_EQ(page->bindCarArray()[1]->carStatus, "A");  // "carStatus" replaces "status" ("G")
    EXPECT_TRUE(driver.findByText("李雷"));
    EXPECT_TRUE(driver.findByText("李"));
    auto row = page->accountTableview()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.longPress(row, 1.2));
    ASSERT_TRUE(driver.answerAlert(localized("dialog_ok")));
    EXPECT_EQ(fieldsOf("deleteCarinfo")["carNum"], "A12345");
    // A successful unbinding makes the page ask for the list again; opening it was request 1.
    EXPECT_TRUE(waitForSent("getBindingCarinfo", 2));
    EXPECT_TRUE(waitForToast(localized("delete_success")));
    // The list asked again is the service's: the car unbound is gone from it.
    ASSERT_TRUE(waitFor([&] { return page->bindCarArray().size() == 1u; }));
    EXPECT_EQ(page->bindCarArray()[0]->carNum.value_or(""), "B66Q88");

    clearToasts();
    // A failed list request keeps the rows already loaded: still 1 car.
    server.setReply("getBindingCarinfo", code("9"));
    page->requestBindedCarList();
    EXPECT_TRUE(waitForToast(localized("msg_binding_car_request_failed")));
    EXPECT_EQ(page->bindCarArray().size(), 1u);
}

// A car unbound on another device meanwhile is refused by the service with its
// words; the page's row stays until its list is asked again.
TEST_F(CarPageTest, ACarUnboundElsewhereIsRefusedWithTheServicesWords) {
    auto page = open()->carManager();
    ASSERT_EQ(page->bindCarArray().size(), 2u);
    ASSERT_EQ(askFromAnotherDevice("deleteCarinfo", {{"carNum", "A12345"}}).value("resultCode", ""), "0");
    auto row = page->accountTableview()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.longPress(row, 1.2));
    ASSERT_TRUE(driver.answerAlert(localized("dialog_ok")));
    EXPECT_EQ(fieldsOf("deleteCarinfo")["carNum"], "A12345");
    EXPECT_TRUE(waitForToast("该车辆未绑定，无需解除绑定"));
    EXPECT_FALSE(toasted(localized("delete_success")));
    // Unlike a successful unbinding, a refusal does not fetch the list, so both rows stay although
    // the service now has one car fewer.
    EXPECT_EQ(sent("getBindingCarinfo"), 1u);
    EXPECT_EQ(page->bindCarArray().size(), 2u);
    EXPECT_TRUE(driver.findByText("李雷"));
}

}  // namespace
