/*
 * Drives the merchant home tab through a simulated user and a test server, then checks what it
 * sends, shows and opens. A test sets the server's reply, shows the tab, waits until the expected
 * number of page requests has been answered, and reads the sections, requests and navigation
 * stack. Page requests come in two regions: "1" asks for the main sections, and "2" for
 * supplementary ones once the main reply has brought sections. User state, settings, toasts and
 * the camera status are reached through shared objects, so a test sets what it depends on before
 * the step that reads it. The request totals build on one another, since showing the tab already
 * sends two main requests.
 */
#include <gtest/gtest.h>

#include "app/UserLocation.h"
#include "shell/AppManager.h"
#include "platform/foundation/PercentEscaping.h"
#include "app/widgets/EMAsyncImageView.h"
#include "shell/MyWebViewController.h"
#include "features/merchants/BusinessShakeViewController.h"
#include "features/merchants/MerchantLinks.h"
#include "features/merchants/ScanViewController.h"
#include "features/merchants/SectionType102TableViewCell.h"
#include "features/merchants/SectionType103TableViewCell.h"
#include "features/merchants/SectionType104TableViewCell.h"
#include "features/merchants/tests/MerchantTestSupport.h"
#include "platform/device/camera/AVCaptureDevice.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

using namespace platform;
using merchanttest::byRegion;
using merchanttest::item;
using merchanttest::localized;
using merchanttest::page;
using merchanttest::section;

namespace {

class TabTest : public merchanttest::MerchantTest {
protected:
    // The base set-up runs first, so that the time-out scale written here is the one in force when
    // a test shows the tab.
    void SetUp() override {
        MerchantTest::SetUp();
        // These tests count the page requests and wait out no time-out; with the
        // shortened one (250 ms) a loaded machine sent a stalled request twice.
        platform::Settings::shared().set("transport.timeout_scale", 1.0);
    }
    // The tab on a page of the given main sections and no supplementary ones.
    std::shared_ptr<Bussiness4ViewController> showPage(const Value& infos) {
        // The reply has to be in place before the tab is shown, because the tab asks for its page
        // at once. The empty second page keeps supplementary sections out of the indexes and
        // counts a test checks.
        server.setReply(Bussiness4ViewController::kPageType, byRegion(page(infos), page(Value::array())));
        return showTab();
    }
    // Brings the section's only row to the top and lets the layout settle before asking the table
    // for its cell. The result is null when the row has no cell or its cell is of another class,
    // so callers assert on it before using it.
    template <class Cell>
    std::shared_ptr<Cell> cellAt(Bussiness4ViewController& tab, long section) {
        auto table = tab.mTableview();
        table->scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath{section, 0}, TableViewScrollPosition::Top, false);
        settle();
        return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(IndexPath{section, 0}));
    }
    // Reads the types from the tab's own section list, in the order it holds them, so a test can
    // compare content and order in one step.
    std::vector<std::string> shownTypes(const Bussiness4ViewController& tab) {
        std::vector<std::string> types;
        for (const auto& s : tab.mainArray()) types.push_back(s.sectionType());
        return types;
    }
};

TEST_F(TabTest, AFirstLoadReportsThePositionOnceAndShowsEverySectionOnceInOrder) {
    // The position is stored before the tab is shown, as the report belongs to the first load.
    storePosition();
    auto tab = showTab();

    // The report is not part of the page exchange that showTab waits for, so it is polled for
    // separately. Expecting exactly one also covers the two main requests at start: they do not
    // lead to two reports.
    ASSERT_TRUE(waitFor([&] { return sent(Bussiness4ViewController::kLocationType) == 1; }));
    for (const auto& m : server.decoded())
        if (m.msgType == Bussiness4ViewController::kLocationType) {
            EXPECT_EQ(m.fields["longitude"], "120.125000");
            EXPECT_EQ(m.fields["latitude"], "30.250000");
            EXPECT_TRUE(DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(m.fields["createTime"].get<std::string>()));
        }
    // Two main requests at start, each answered with sections and followed by one supplementary.
    EXPECT_EQ(pageRequests("1").size(), 2u);
    EXPECT_EQ(pageRequests("2").size(), 2u);
    EXPECT_EQ(pageRequests("1")[0].fields["cityCode"], "0571");
    // The fixture: one main section of each type 101..116 by "sort", then the two supplementary ones.
    std::vector<std::string> expected;
    // Sixteen main types, 101 to 116, and two supplementary ones give the 18 table sections
    // checked below. Type 116 appears twice because supplementary sections are appended without
    // being merged with a main section of the same type, and they keep their place at the end.
    for (int t = 101; t <= 116; ++t) expected.push_back(std::to_string(t));
    expected.push_back("116");
    expected.push_back("114");
    EXPECT_EQ(shownTypes(*tab), expected);
    EXPECT_EQ(tab->mTableview()->numberOfSections(), 18);
    EXPECT_FALSE(tab->mTableview()->isHidden());
    EXPECT_TRUE(tab->noneView()->isHidden());
}

TEST_F(TabTest, AOneCharacterNumberSendsNoPositionButStillAsksForThePage) {
    // The number is replaced before the tab is shown. Its length holds back only the position
    // report; both main page requests still go out.
    signIn("1");
    showTab();
    EXPECT_EQ(sent(Bussiness4ViewController::kLocationType), 0u);
    EXPECT_EQ(pageRequests("1").size(), 2u);
}

TEST_F(TabTest, TheUserFieldsOfBothRegions) {
    auto user = UserContext::getInstance();
    struct Case {
        const char* isONet;
        const char* main;
        const char* supplementary;
    };
    // The value depends on both the flag and the region. "0" gives "0" for the main region and "1"
    // for the supplementary one, "1" gives the reverse, and a blank or empty flag gives "0" for
    // both.
    for (const Case& c : std::initializer_list<Case>{{"0", "0", "1"}, {"1", "1", "0"}, {" ", "0", "0"}, {"", "0", "0"}}) {
        user->setIsONet(std::string(c.isONet));
        EXPECT_EQ(Bussiness4ViewController::regSource(*user, "1"), c.main) << "'" << c.isONet << "'";
        EXPECT_EQ(Bussiness4ViewController::regSource(*user, "2"), c.supplementary) << "'" << c.isONet << "'";
    }
    // With neither star nor points set, the separator is still sent, so the field keeps its
    // two-part form.
    EXPECT_EQ(Bussiness4ViewController::userInfo(*user), "|");
    user->setUserStar(std::string("3"));
    user->setJifen(std::string("120.5"));
    user->setIsONet(std::string("1"));
    showTab();
    // Checks the same rule on the requests really sent: with the flag at "1", region "1" carries
    // "1" and region "2" carries "0".
    for (const auto& m : pageRequests()) {
        EXPECT_EQ(m.fields["userInfo"], "3|120.5");
        EXPECT_EQ(m.fields["regSource"], m.fields["region"] == "1" ? "1" : "0");
    }
}

TEST_F(TabTest, SectionTypesAndPlacesReadAsWrittenAndSectionsWithoutItemsAreLeftOut) {
    // The type and the place are given as JSON numbers here, and must read the same as when they
    // come as text: 113 becomes "113", and 2 sorts it last.
    Value numbered = section(113, {item(1)});
    numbered["sectionType"] = 113;
    numbered["sort"] = 2;
    Value unplaced = section(110, {item(1)});
    unplaced["sort"] = "x";  // no number: first
    // A "models" value that is text and not a list counts as having no items, so this section is
    // dropped just as the empty 105 is.
    Value oddItems = section(111, {item(1)});
    oddItems["models"] = "none";
    // Five sections go in and three come out: 105 and 111 fall away, and the rest are ordered 110,
    // 101, 113 whatever order they were sent in.
    auto tab = showPage(Value::array({numbered, section(101, {item(1)}), section(105, Value::array()), oddItems, unplaced}));
    ASSERT_EQ(tab->mainArray().size(), 3u);
    const struct {
        const char* type;
        double height;
    } shown[] = {{"110", 265}, {"101", 194}, {"113", 335}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tab->mainArray()[i].sectionType(), shown[i].type) << i;
        EXPECT_NEAR(tab->getTableviewHeight(long(i)), shown[i].height, 1e-9) << i;
    }
}

TEST_F(TabTest, RowHeightsAtThreeHundredSeventyFivePoints) {
    Value five = Value::array();
    for (int i = 1; i <= 5; ++i) five.push_back(item(i));
    auto tab = showPage(Value::array({section(101, {item(1)}, 1), section(113, {item(1)}, 2), section(115, five, 3),
                                      section(110, {item(1)}, 4), section(111, {item(1)}, 5), section(105, {item(1)}, 6),
                                      section(102, {item(1)}, 7, "4"), section(102, {item(1)}, 8, "3"),
                                      section(999, {item(1)}, 9, "4"), section(999, {item(1)}, 10, "1")}));
    // The last argument of section adds a gap to the row: "4" adds 10, "3" adds nothing and "1"
    // adds 5. Type 102 therefore measures 108.58 with "4" and 98.58 with "3". Type 999 has no
    // height of its own, so only the gap is left, 10 or 5, yet the section stays in the list.
    const std::vector<double> heights{194, 335, 596, 265, 265, 160, 98.58 + 10, 98.58, 10, 5};
    ASSERT_EQ(tab->mainArray().size(), heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i)
        EXPECT_NEAR(tab->getTableviewHeight(long(i)), heights[i], 1e-9) << tab->mainArray()[i].sectionType();
    // Section 2 is the 115 with five items. Asking the table for its rectangle shows that the
    // layout uses the computed height too.
    EXPECT_NEAR(tab->mTableview()->rectForRowAtIndexPath(IndexPath{2, 0}).height(), 596, 1e-9);
}

TEST_F(TabTest, TilesFollowTheirSortAndATapReportsThePositionReceived) {
    // The items are sent as b, c, a with places 2, 3, 1, so display order and received order
    // differ for each tile. Tile 0 shows a, whose received index is 2.
    auto tab = showPage(Value::array({section(102, {item(2, "b"), item(3, "c"), item(1, "a")})}));
    auto cell = cellAt<SectionType102TableViewCell>(*tab, 0);
    ASSERT_TRUE(cell);
    // There are four tiles whatever the number of items; with three items the last one stays
    // without an image address.
    ASSERT_EQ(cell->buttonArray().size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(cell->tileImage(i)->imageUrl(), "https://127.0.0.1:1/images/" + std::string(1, char('a' + i)) + ".png");
    EXPECT_EQ(cell->tileImage(3)->imageUrl(), std::nullopt);
    ASSERT_TRUE(driver.tap(cell->buttonArray()[0]));
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), "a");  // the item sent third, at index 2
    EXPECT_EQ(web->webUrl(), "https://127.0.0.1/merchant/a.html");
    EXPECT_TRUE(web->hidesBottomBarWhenPushed());
    EXPECT_TRUE(waitFor([&] { return traced("8", "102"); }));

    // The empty fourth tile reports an index outside the list: nothing opens.
    nav->popToRootViewControllerAnimated(false);
    settle();
    // The cell is fetched again after returning to the tab, so the tap goes to the one now on
    // screen.
    cell = cellAt<SectionType102TableViewCell>(*tab, 0);
    ASSERT_TRUE(driver.tap(cell->buttonArray()[3]));
    // One controller on the stack means that only the root is there and nothing was pushed.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(TabTest, TheShakeLinkOpensMerchantShakeOnlyFromTypeOneHundredFour) {
    const std::string shake = Bussiness4ViewController::kShakeLink;
    // This address merely contains the shake link, in its query. It goes to a type 102 section,
    // where it must open as an ordinary web page.
    const std::string carrying = "https://127.0.0.1/merchant/go.html?next=" + shake;
    auto tab = showPage(Value::array({section(104, {item(1, "shake", shake)}, 1), section(102, {item(1, "web", carrying)}, 2),
                                      section(102, {item(1, "plain", "http://127.0.0.1/merchant/x.html")}, 3)}));
    ASSERT_TRUE(driver.tap(cellAt<SectionType104TableViewCell>(*tab, 0)->buttonArray()[0]));
    auto opened = top<BusinessShakeViewController>();
    ASSERT_TRUE(opened);
    // The JSON text is parsed before it is compared, so the check does not depend on spacing or
    // key order.
    EXPECT_EQ(PelixBaseViewController::dictionaryWithJsonString(opened->exchangeJsonString()), (Value{{"cityCode", "0571"}}));
    EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
    // Opening the shake screen leaves two traces, one for the tile's section type and one for the
    // shake itself. They arrive on their own time, hence the wait.
    EXPECT_TRUE(waitFor([&] { return traced("8", "104") && traced("5", "5"); }));

    nav->popToRootViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(driver.tap(cellAt<SectionType102TableViewCell>(*tab, 1)->buttonArray()[0]));
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(PelixBaseViewController::dictionaryWithJsonString(web->exchangeJsonString()),
              (Value{{"webTitle", "web"}, {"webUrl", carrying}}));

    // A plain-HTTP link is not opened in the container that shares the session.
    nav->popToRootViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(driver.tap(cellAt<SectionType102TableViewCell>(*tab, 2)->buttonArray()[0]));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(TabTest, AFailedPageShowsTheEmptyViewWhoseButtonAsksAgain) {
    server.setReply(Bussiness4ViewController::kPageType, page(Value::array(), "-1"));
    // Only two answers are awaited: a failed main reply is not followed by a supplementary
    // request, so the two main requests at start are all there is.
    auto tab = showTab(2);
    EXPECT_TRUE(toasted(localized("service_busy_plz_try_later")));
    EXPECT_FALSE(tab->noneView()->isHidden());
    EXPECT_TRUE(tab->mTableview()->isHidden());

    // Sections without items: the empty view, no toast, no supplementary request.
    ToastCenter::defaultCenter().reset();
    server.setReply(Bussiness4ViewController::kPageType,
                    page(Value::array({section(102, Value::array()), section(101, Value::object())})));
    auto refresh = std::dynamic_pointer_cast<Button>(driver.findByTag(Bussiness4ViewController::kRefreshTag));
    ASSERT_TRUE(refresh);
    ASSERT_TRUE(driver.tap(refresh));
    // The button sends a single main request, the third in all. With no usable section in the
    // reply no supplementary one follows, so waiting for more than three would not end well.
    ASSERT_TRUE(waitUntilAnswered(*tab, 3));
    EXPECT_EQ(pageRequests("1").size(), 3u);
    EXPECT_TRUE(pageRequests("2").empty());
    EXPECT_TRUE(ToastCenter::defaultCenter().messages().empty());
    EXPECT_FALSE(tab->noneView()->isHidden());

    // Another code shows the server's message.
    server.setReply(Bussiness4ViewController::kPageType, page(Value::array(), "7"));
    ASSERT_TRUE(driver.tap(refresh));
    ASSERT_TRUE(waitUntilAnswered(*tab, 4));
    EXPECT_TRUE(toasted("失败了"));
}

TEST_F(TabTest, ChoosingACityAsksForItsPageUnlessItIsShownAlready) {
    auto tab = showTab();
    // The count is taken once the first load is over, so that the checks below measure only what
    // choosing a city adds.
    const std::size_t before = pageRequests().size();
    ASSERT_TRUE(driver.tap(tab->cityButton()));
    ASSERT_FALSE(tab->cityTableView()->isHidden());
    ASSERT_TRUE(driver.tapRow(tab->cityTableView(), IndexPath{0, 0}));  // the city shown
    EXPECT_TRUE(tab->cityTableView()->isHidden());
    // Gives a stray request time to reach the server before the count is compared; without this
    // the check could pass too early.
    settle();
    EXPECT_EQ(pageRequests().size(), before);

    ASSERT_TRUE(driver.tap(tab->cityButton()));
    ASSERT_TRUE(driver.tapRow(tab->cityTableView(), IndexPath{0, 4}));
    // A new city costs two requests, one main and one for the supplementary sections.
    ASSERT_TRUE(waitUntilAnswered(*tab, before + 2));
    EXPECT_EQ(pageRequests("1").back().fields["cityCode"], "0574");
    EXPECT_EQ(tab->cityCode(), "0574");
    EXPECT_EQ(tab->cityButton()->currentTitle(), tab->areaArray()[4]["cityname"]);
    // The choice is also written to the shared user location, beyond the tab's own button and
    // code.
    EXPECT_EQ(AppManager::defaultManager()->userLocation()->selectedCityName(), tab->areaArray()[4]["cityname"]);
}

TEST_F(TabTest, SearchSendsTheTypedWordAndOpensTheResultPage) {
    auto tab = showTab();
    ASSERT_TRUE(driver.tap(tab->searchButton()));
    ASSERT_TRUE(tab->searchView()->superview());
    auto go = std::dynamic_pointer_cast<Button>(driver.findByTag(Bussiness4ViewController::kSearchButtonTag));
    ASSERT_TRUE(go);
    // With an empty field the tap sends nothing, and the overlay stays up for the typing that
    // follows.
    ASSERT_TRUE(driver.tap(go));  // nothing typed
    settle();
    EXPECT_EQ(sent(Bussiness4ViewController::kSearchType), 0u);

    ASSERT_TRUE(driver.type("火锅"));
    ASSERT_TRUE(driver.tap(go));
    ASSERT_TRUE(waitFor([&] { return top<MyWebViewController>() != nullptr; }));
    for (const auto& m : server.decoded())
        if (m.msgType == Bussiness4ViewController::kSearchType) {
            EXPECT_EQ(m.fields["type"], "1");
            EXPECT_EQ(m.fields["keyword"], "火锅");
        }
    auto web = top<MyWebViewController>();
    EXPECT_EQ(web->webTitle(), localized("business_shake_search_result_title"));
    EXPECT_EQ(web->webUrl(), "https://127.0.0.1:18443/merchant/search.html");
    EXPECT_FALSE(tab->searchView()->superview());

    // A reply without an address opens an empty container; a failure keeps the overlay.
    nav->popToRootViewControllerAnimated(false);
    server.setReply(Bussiness4ViewController::kSearchType,
                    Value{{"msgType", "searchMerchantProductRsp"}, {"content", {{"resultCode", "0"}}}});
    settle();
    ASSERT_TRUE(driver.tap(tab->searchButton()));
    // Nothing is typed this time. As an empty word would send nothing, the page opening below also
    // shows that the earlier word is still in the field.
    ASSERT_TRUE(driver.tap(go));
    ASSERT_TRUE(waitFor([&] { return top<MyWebViewController>() != nullptr; }));
    EXPECT_EQ(top<MyWebViewController>()->webUrl(), "");

    nav->popToRootViewControllerAnimated(false);
    server.setReply(Bussiness4ViewController::kSearchType,
                    Value{{"msgType", "searchMerchantProductRsp"}, {"content", {{"resultCode", "-1"}}}});
    settle();
    ASSERT_TRUE(driver.tap(tab->searchButton()));
    ASSERT_TRUE(driver.tap(go));
    // A failure pushes no screen to wait for, so the toast is the sign that the reply has been
    // handled.
    ASSERT_TRUE(waitFor([&] { return toasted(localized("service_busy_plz_try_later")); }));
    EXPECT_TRUE(tab->searchView()->superview());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(TabTest, TheOrdersButtonOpensTheMallWithTheTerminalIdAndTheScanButtonAsksForTheCamera) {
    auto tab = showTab();
    ASSERT_TRUE(driver.tap(tab->orderButton()));
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), localized("perferential_record"));
    const std::string prefix = MerchantLinks::mallPage(1) + "?terminalId=";
    // The address must start with the prefix before it is cut: substr throws when the start lies
    // past the end of the string.
    ASSERT_EQ(web->webUrl().rfind(prefix, 0), 0u);
    // The terminal id travels encrypted and then percent-escaped, so it is undone in the reverse
    // order: unescape first, then decrypt with the key from the settings. The check is on the
    // recovered plain text.
    auto cipher = platform::PercentEscaping::unescape(web->webUrl().substr(prefix.size()));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(UserContext::getInstance()->TripleDESEncryptOrDecryptEncryptOrDecryptKey(
                  *cipher, 1, Settings::shared().string("merchants.mall_link_key")),
              "13800000000");

    nav->popToRootViewControllerAnimated(false);
    settle();
    // A denied camera leads to an alert, and confirming it leaves the stack at the root. Once the
    // status is authorized, the same button pushes the scan screen.
    AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusDenied);
    ASSERT_TRUE(driver.tap(tab->scanButton()));
    EXPECT_TRUE(driver.findByText(localized("business_camera_auth")));
    ASSERT_TRUE(driver.answerAlert(localized("confirm")));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusAuthorized);
    ASSERT_TRUE(driver.tap(tab->scanButton()));
    EXPECT_TRUE(top<ScanViewController>());
    // The status is set through a static call and would outlive this test, so it is put back to
    // undetermined.
    AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusNotDetermined);
}

TEST_F(TabTest, ScrollingDownFadesTheTopBarIn) {
    auto tab = showTab();
    EXPECT_EQ(tab->topBanner()->backgroundColor()->alpha, 0);
    // The fade distance scales with the screen width: 375 * 300 / 750 is 150 points, and the
    // integer division loses nothing. Scrolling 75 points gives an alpha of about 0.5, and 150
    // points gives exactly 1.
    const double fade = 375 * 300 / 750;
    ASSERT_TRUE(driver.scroll(tab->mTableview(), Point{0, fade / 2}));
    EXPECT_NEAR(tab->topBanner()->backgroundColor()->alpha, 0.5, 0.05);
    ASSERT_TRUE(driver.scroll(tab->mTableview(), Point{0, fade}));
    EXPECT_EQ(tab->topBanner()->backgroundColor()->alpha, 1);
}

TEST_F(TabTest, AFailedSupplementaryPageIsSilentAndTheMainSectionsStay) {
    // The failed reply carries a section on purpose: the result code decides, so its 116 must not
    // show up after the main sections.
    Value failed = page(Value::array({section(116, {item(1)})}), "-1");
    server.setReply(Bussiness4ViewController::kPageType,
                    byRegion(page(Value::array({section(102, {item(1)}), section(114, {item(1)}, 2)})), failed));
    auto tab = showTab();
    EXPECT_TRUE(ToastCenter::defaultCenter().messages().empty());
    EXPECT_EQ(shownTypes(*tab), (std::vector<std::string>{"102", "114"}));
    EXPECT_EQ(tab->mTableview()->numberOfSections(), 2);
}

TEST_F(TabTest, TheTickerRestsWhileTheTabIsHidden) {
    auto tab = showTab();
    // In the fixture's order 101, 102, 103, section 2 holds the type 103 ticker.
    auto ticker = cellAt<SectionType103TableViewCell>(*tab, 2);
    ASSERT_TRUE(ticker && ticker->scroller());
    EXPECT_TRUE(ticker->scroller()->isTimerRunning());
    // Pushing another screen hides the tab, which stops the ticker's timer and brings the
    // navigation bar back. Going back reverses both.
    ASSERT_TRUE(driver.tap(tab->orderButton()));
    ASSERT_TRUE(top<MyWebViewController>());
    EXPECT_FALSE(ticker->scroller()->isTimerRunning());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    ASSERT_TRUE(driver.back());
    EXPECT_TRUE(ticker->scroller()->isTimerRunning());
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // Returning does not ask for the page again.
    EXPECT_EQ(pageRequests().size(), 4u);
}

TEST_F(TabTest, PullingTheListDownAsksForThePageAgain) {
    auto tab = showTab();
    ASSERT_TRUE(driver.pullToRefresh(tab->mTableview()));
    // The first load accounts for four requests, and the pull adds one main and one supplementary,
    // making six.
    ASSERT_TRUE(waitUntilAnswered(*tab, 6));
    EXPECT_EQ(pageRequests("1").size(), 3u);
    // Still 18 and not 36: a reload replaces the earlier sections, including the appended
    // supplementary ones.
    EXPECT_EQ(tab->mainArray().size(), 18u);
    EXPECT_FALSE(tab->mTableview()->header()->isRefreshing());  // ended by the supplementary reply
}

}  // namespace
