/*
 * Runs the district screen in a navigation controller against a local test server and checks what
 * it asks for, shows and opens. showDistrict() brings the screen up and waits for its page
 * request, cellAt() scrolls a row into view, and openedPage() returns the web page on top and pops
 * it, so that the next tap meets the district screen again. Without a reply set by the test, the
 * server answers with its fixture page.
 */
#include <gtest/gtest.h>

#include "app/widgets/EMAsyncImageView.h"
#include "shell/MyWebViewController.h"
#include "features/merchants/BusinessShakeViewController.h"
#include "features/merchants/BusinessViewController.h"
#include "features/merchants/MerchantButton.h"
#include "features/merchants/MerchantCityTable.h"
#include "features/merchants/MerchantLinks.h"
#include "features/merchants/ScanViewController.h"
#include "features/merchants/TopMerchantCell.h"
#include "features/merchants/tests/MerchantTestSupport.h"
#include "platform/device/camera/AVCaptureDevice.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

using namespace platform;
using merchanttest::localized;

namespace {

// Image and address are built from the name, so a picture or a page can be traced to its entry.
Value entry(const std::string& name) {
    return {{"img", "https://127.0.0.1:1/images/" + name + ".png"}, {"name", name}, {"address", "https://127.0.0.1/merchant/" + name + ".html"}};
}

// The message type comes from the same class that names the request's reply, so the two cannot
// drift apart. The lists are taken by value and moved in.
Value districtReply(Value top, Value mid, Value tail, const std::string& resultCode = "0") {
    return {{"msgType", GetMerchantMainPageInfoNew2::replyType},
            {"content", {{"resultCode", resultCode}, {"topList", std::move(top)}, {"midList", std::move(mid)}, {"tailList", std::move(tail)}}}};
}

class DistrictTest : public merchanttest::MerchantTest {
protected:
    // pages is the total number of page requests expected so far, not the number still to come.
    std::shared_ptr<BusinessViewController> showDistrict(std::size_t pages = 1) {
        auto screen = std::dynamic_pointer_cast<BusinessViewController>(
            AppManager::defaultManager()->getInstanceWithClassName(BusinessViewController::kClassName));
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
        // functions that return void.
        EXPECT_TRUE(screen);
        nav = MyNavigationController::create(screen);
        window->setRootViewController(nav);
        settle();
        EXPECT_TRUE(waitForSent(BusinessViewController::kPageType, pages));
        // The wait above ends once the request is sent; this gives the reply time to reach the
        // table.
        settle();
        return screen;
    }
    TableViewCellPtr cellAt(BusinessViewController& d, long section, long row) {
        // A table has cells only for rows in view, so the row is scrolled there first, without
        // animation, to be in place when asked for.
        d.tableview()->scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath{section, row}, TableViewScrollPosition::Top, false);
        settle();
        return d.tableview()->cellForRowAtIndexPath(IndexPath{section, row});
    }
    std::shared_ptr<MyWebViewController> openedPage() {
        auto web = top<MyWebViewController>();
        // With another kind of screen on top the result is null and nothing is popped. A popped
        // page stays usable, since the returned pointer still owns it.
        if (web) {
            nav->popViewControllerAnimated(false);
            settle();
        }
        return web;
    }
};

TEST_F(DistrictTest, TheFixturesPageAndWhatEachPartOpens) {
    auto district = showDistrict();
    // A fresh screen asks for the first city of the table.
    EXPECT_EQ(messages(BusinessViewController::kPageType)[0].fields["cityCode"], MerchantCityTable::current().citycodeArray()[0]);
    EXPECT_FALSE(district->tableview()->isHidden());
    EXPECT_TRUE(district->noneView()->isHidden());
    // One header row and three categories; row 0 is the header and row N category N.
    ASSERT_EQ(district->tableview()->numberOfRowsInSection(2), 4);
    ASSERT_TRUE(district->scroller());
    EXPECT_EQ(district->scroller()->imageArray().size(), 3u);
    EXPECT_TRUE(district->scroller()->isTimerRunning());

    // Banner pictures count from 1, so this is the second one.
    district->EScrollerViewDidClicked(2);
    auto web = openedPage();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), "美食节");

    auto tiles = cellAt(*district, 1, 0);
    ASSERT_TRUE(tiles);
    // The null entry marks the tile that opens the shake screen instead of a web page.
    const char* expected[] = {"今日特价", nullptr, "新店开业", "积分兑换"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Tile i has tag 10 + i and its picture 30 + i, so neither lookup can hit the other.
        auto picture = std::dynamic_pointer_cast<EMAsyncImageView>(tiles->contentView()->viewWithTag(30 + i));
        ASSERT_TRUE(picture && picture->imageUrl());
        ASSERT_TRUE(driver.tap(tiles->contentView()->viewWithTag(10 + i)));
        if (expected[i]) {
            auto page = openedPage();
            ASSERT_TRUE(page);
            EXPECT_EQ(page->webTitle(), expected[i]);
        } else {
            auto shake = top<BusinessShakeViewController>();
            ASSERT_TRUE(shake);
            EXPECT_EQ(shake->cityCode(), district->cityCode());
            // openedPage() pops web pages only, so this screen is popped by hand.
            nav->popViewControllerAnimated(false);
            settle();
        }
    }

    ASSERT_TRUE(driver.tapRow(district->tableview(), IndexPath{2, 0}));
    web = openedPage();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), localized("title_select_good_juan"));
    // The location may be unknown. Both keys then stay in the address with empty values, and since
    // whole strings are compared, the order of the parameters counts too.
    auto location = AppManager::defaultManager()->userLocation();
    EXPECT_EQ(web->webUrl(), MerchantLinks::mallPage(3) + "?terminalId=" + *MerchantLinks::terminalId("13800000000") +
                                 "&cityCode=" + district->cityCode() + "&x=" + (location ? location->longitude() : "") +
                                 "&y=" + (location ? location->latitude() : ""));

    // A category row outside its goods buttons.
    auto row = cellAt(*district, 2, 2);
    ASSERT_TRUE(row);
    // The cell's picture starts at 15, 10, so the point 5, 5 lies in the margin and reaches the
    // row itself. It is converted to window coordinates, which tapAt() takes.
    ASSERT_TRUE(driver.tapAt(row->convertPointToView(Point{5, 5}, nullptr)));
    web = openedPage();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), "休闲娱乐");
    auto category = std::dynamic_pointer_cast<TopMerchantCell>(cellAt(*district, 2, 3));
    ASSERT_TRUE(category);
    ASSERT_TRUE(driver.tap(category->merchantButton02()));
    web = openedPage();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), "美发套餐");
    // Category 3, goods 2: the button's own page opens and not the one of its row.
    EXPECT_EQ(web->webUrl(), "https://127.0.0.1:18446/merchant/good32.html");
}

TEST_F(DistrictTest, OneMidEntrySpansTheTileRowAndNoCategoriesShowNoHeader) {
    // The second top entry has no img and must be left out, one mid entry has the tile row to
    // itself, and the tail list is empty.
    server.setReply(BusinessViewController::kPageType,
                    districtReply(Value::array({entry("甲"), Value{{"name", "无图"}, {"address", "https://127.0.0.1/x.html"}}}),
                                  Value::array({entry("乙")}), Value::array()));
    auto district = showDistrict();
    EXPECT_EQ(district->topImageList().size(), 1u);
    // The header goes with the categories: no rows at all, rather than one.
    EXPECT_EQ(district->tableview()->numberOfRowsInSection(2), 0);
    auto tiles = cellAt(*district, 1, 0);
    ASSERT_TRUE(tiles);
    auto first = tiles->contentView()->viewWithTag(10);
    // The sum is done in whole numbers: 5625 / 32 gives 175, and the fraction is dropped.
    EXPECT_EQ(first->frame(), (Rect{0, 0, 375, 375 * 15 / 32}));
    EXPECT_EQ(first->viewWithTag(30)->frame().center(), first->bounds().center());
    // The unused tiles are hidden, not removed, so their tags still find them.
    for (int i = 11; i <= 13; ++i) EXPECT_TRUE(tiles->contentView()->viewWithTag(i)->isHidden());
    ASSERT_TRUE(driver.tap(first));
    auto web = openedPage();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), "乙");
    // The banner picture opens the entry it belongs to.
    district->EScrollerViewDidClicked(1);
    web = openedPage();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), "甲");
}

TEST_F(DistrictTest, TheCityListSendsAgainOnlyForAnotherCity) {
    auto district = showDistrict();
    const MerchantCityTable cities = MerchantCityTable::current();
    // Row 2 is picked below, so at least three cities are needed.
    ASSERT_GT(cities.size(), 2u);
    ASSERT_TRUE(driver.tap(district->cityButton()));
    EXPECT_FALSE(district->cityTableView()->isHidden());
    // City 0 is already the chosen one: the tap closes the list and must send nothing.
    ASSERT_TRUE(driver.tapRow(district->cityTableView(), IndexPath{0, 0}));
    EXPECT_TRUE(district->cityTableView()->isHidden());
    // A request that should not come cannot be waited for, so the loop runs a while to let a wrong
    // one show up before the count.
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent(BusinessViewController::kPageType), 1u);

    ASSERT_TRUE(driver.tap(district->cityButton()));
    ASSERT_TRUE(driver.tapRow(district->cityTableView(), IndexPath{0, 2}));
    // The second request, at index 1, must carry the new city's code.
    ASSERT_TRUE(waitForSent(BusinessViewController::kPageType, 2));
    EXPECT_EQ(messages(BusinessViewController::kPageType)[1].fields["cityCode"], cities.citycodeArray()[2]);
    EXPECT_EQ(district->cityButton()->currentTitle(), cities.citynameArray()[2]);
    EXPECT_EQ(district->selectAreaIndex(), 2);
}

TEST_F(DistrictTest, NoReplyShowsTheNoDataViewAndItsButtonAsksAgainASecondLater) {
    // A 503 stands for a reply that brings no page.
    server.setRawReply(BusinessViewController::kPageType, sandbox::Reply::text(503, "unavailable"));
    auto district = showDistrict();
    ASSERT_TRUE(waitFor([&] { return !district->noneView()->isHidden(); }));
    EXPECT_TRUE(district->tableview()->isHidden());
    // Drops the failing reply before the retry, so the server's own page answers it.
    server.clearReplies();
    ASSERT_TRUE(driver.tap(driver.findByTag(BusinessViewController::kRefreshTag)));
    // Still one request right after the tap: the button asks only after a delay, which the wait
    // below covers.
    EXPECT_EQ(sent(BusinessViewController::kPageType), 1u);
    driver.wait(1);
    ASSERT_TRUE(waitForSent(BusinessViewController::kPageType, 2));
    settle();
    EXPECT_FALSE(district->tableview()->isHidden());
    EXPECT_TRUE(district->noneView()->isHidden());
}

TEST_F(DistrictTest, TheOrdersAndScanButtons) {
    auto district = showDistrict();
    ASSERT_TRUE(driver.tap(district->soundButton()));
    auto web = openedPage();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), localized("perferential_record"));
    EXPECT_EQ(web->webUrl(), *MerchantLinks::mallPageWithTerminalId(1));

    // The status is set through a static call, so the one screen can be tried with the camera
    // denied and then allowed.
    AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusDenied);
    ASSERT_TRUE(driver.tap(district->rightButton()));
    EXPECT_TRUE(driver.findByText(localized("business_camera_auth")));
    ASSERT_TRUE(driver.answerAlert(localized("confirm")));
    // Only the district screen is on the stack, so the denied tap opened nothing behind the alert.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusAuthorized);
    ASSERT_TRUE(driver.tap(district->rightButton()));
    EXPECT_TRUE(top<ScanViewController>());
}

}  // namespace
