#include <gtest/gtest.h>

#include "features/vehicles/coach/CarDingdanDetailViewController.h"
#include "features/vehicles/coach/CarShopIndexViewController.h"
#include "app/widgets/KZLinkLabel.h"
#include "features/vehicles/coach/tests/CoachTicketTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

using namespace platform;
using coachtest::CoachTest;

namespace {

class CoachSearchTest : public CoachTest {
protected:
    // Shows a new screen and returns once its city request is answered, so the tests start with a
    // departure city in place. The count of 1 fits the first screen of a test alone; a second one
    // has to wait for 2. EXPECT is used because gtest's ASSERT macros need a function returning
    // void.
    std::shared_ptr<CarShopIndexViewController> open() {
        auto screen = show(std::make_shared<CarShopIndexViewController>());
        EXPECT_TRUE(waitForRequests("queryalldepartcitys", 1));
        return screen;
    }
    // Leaves after the tap without waiting for the reply, so a caller waits for the request
    // itself. Text already in the field is not cleared here, which is why later searches empty it
    // first.
    void query(const std::shared_ptr<CarShopIndexViewController>& screen, const std::string& destination) {
        driver.tap(screen->endTextField());
        driver.type(destination);
        driver.tap(driver.findByTag(CarShopIndexViewController::kQueryTag));
    }
    void tapDay(const std::shared_ptr<CarShopIndexViewController>& screen, int day) {
        driver.tap(driver.findByTag(CarShopIndexViewController::kDateTag));
        // A failed ASSERT in a helper leaves the helper but not the test that called it; here it
        // keeps the next line from using a null calendar.
        ASSERT_TRUE(screen->calendar());
        driver.tap(screen->calendar()->buttonForDay(day));
    }
};

TEST_F(CoachSearchTest, TheFirstCityIsChosenAndTheListOpensOnlyWithMoreThanOne) {
    auto screen = open();
    EXPECT_EQ(screen->title(), platform::localized("life_module_kydp"));
    EXPECT_EQ(screen->nameBusstation()->text(), "南城");
    EXPECT_EQ(screen->departCityId(), "3601");
    driver.tap(driver.findByTag(CarShopIndexViewController::kDepartureTag));
    ASSERT_FALSE(screen->stationListView()->isHidden());
    // Row 1 is the second city, so both the shown name and the id sent with later queries have to
    // change, and the list has to close.
    driver.tapRow(screen->stationListView(), {0, 1});
    EXPECT_EQ(screen->nameBusstation()->text(), "西岭");
    EXPECT_EQ(screen->departCityId(), "3604");
    EXPECT_TRUE(screen->stationListView()->isHidden());

    // The reply is swapped before the second screen is made, since a screen asks for its cities as
    // it opens. With one city there is nothing to choose, and the tap must leave the list hidden.
    server.setReply("queryalldepartcitys",
                    {{"resultCode", "0"}, {"resultList", Value::array({{{"cityname", "南城"}, {"tyid", "3601"}}})}});
    auto single = std::make_shared<CarShopIndexViewController>();
    single->setTitleFromLast("客运");
    show(single);
    // The second request overall: the first screen made one already.
    ASSERT_TRUE(waitForRequests("queryalldepartcitys", 2));
    EXPECT_EQ(single->title(), "客运");
    driver.tap(driver.findByTag(CarShopIndexViewController::kDepartureTag));
    EXPECT_TRUE(single->stationListView()->isHidden());
}

TEST_F(CoachSearchTest, TheQueryChecksItsInputsAndOpensRunsThePickerOrAMessage) {
    auto screen = open();
    driver.tap(driver.findByTag(CarShopIndexViewController::kQueryTag));
    EXPECT_TRUE(toastShows("life_tran_pls_input_dest_station"));
    // An empty destination has to be stopped on the screen, before a request goes out.
    EXPECT_TRUE(sent("queryterminalstations").empty());
    letToastsGo();

    query(screen, "东湖");  // two stations hold it
    ASSERT_TRUE(waitForRequests("queryterminalstations", 1));
    ASSERT_FALSE(screen->carView()->isHidden());
    EXPECT_EQ(screen->carNameStationView()->numberOfRowsInSection(0), 2);
    driver.tapRow(screen->carNameStationView(), {0, 1});
    driver.settle();
    auto runs = top<CarDingdanDetailViewController>();
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->title(), "东湖北站");
    EXPECT_TRUE(screen->carView()->isHidden());
    ASSERT_TRUE(waitForRequests("querybuslines", 1));
    // The run query joins three choices: the station picked in row 1, the departure city taken by
    // default and the day the fixture stopped the clock on.
    auto lines = sent("querybuslines").back().content;
    EXPECT_EQ(lines["ecode"], "DH02");
    EXPECT_EQ(lines["tyid"], "3601");
    EXPECT_EQ(lines["date"], "2015-03-07");
    driver.back();

    screen->endTextField()->setText("");
    query(screen, "东湖客运");  // one station
    // One match skips the picker, so the runs are on top without a row being tapped.
    ASSERT_TRUE(waitForRequests("queryterminalstations", 2));
    ASSERT_TRUE(top<CarDingdanDetailViewController>());
    EXPECT_EQ(top<CarDingdanDetailViewController>()->title(), "东湖客运站");
    driver.back();

    screen->endTextField()->setText("");
    query(screen, "西湖");  // none
    ASSERT_TRUE(waitForRequests("queryterminalstations", 3));
    EXPECT_TRUE(toastShows("life_tran_not_query_dest_station"));
    // With no match the search screen itself has to stay on top, not a run list without rows.
    EXPECT_EQ(top<CarShopIndexViewController>(), screen);
}

// The two requests encode the same name differently. In the station query "/" and "?" stay as they
// are; in the run query they become %2F and %3F, while "&" stays plain in both. The Chinese
// characters are percent-encoded as UTF-8 in both, 东 as %E4%B8%9C.
TEST_F(CoachSearchTest, TheDestinationTravelsUrlEncodedAndTheRunsAskForItComponentEncoded) {
    server.setReply("queryterminalstations",
                    {{"resultCode", "0"}, {"resultList", Value::array({{{"ename", "东/站?&"}, {"ecode", "X1"}}})}});
    auto screen = open();
    query(screen, "东/站?&");
    ASSERT_TRUE(waitForRequests("queryterminalstations", 1));
    EXPECT_EQ(sent("queryterminalstations")[0].content["stationname"], "%E4%B8%9C/%E7%AB%99?&");
    ASSERT_TRUE(waitForRequests("querybuslines", 1));
    const auto lines = sent("querybuslines")[0].content;
    EXPECT_EQ(lines["ename"], "%E4%B8%9C%2F%E7%AB%99%3F&");
    EXPECT_EQ(lines["scode"], "");
}

TEST_F(CoachSearchTest, ThePastIsRefusedOnTheCalendarAndADayShowsWithItsWeekday) {
    // Set before the screen opens, because the day shown at first comes from the clock. The last
    // day of a year makes the next month fall in another year as well.
    setToday("2015-12-31");
    auto screen = open();
    EXPECT_EQ(screen->timeLabel()->text(), "2015-12-31   " + platform::localized("label_thursday"));

    tapDay(screen, 30);
    EXPECT_TRUE(toastShows("life_tran_pls_choose_right_dest"));
    // Having a superview is how the test tells an open calendar from a closed one; a refused day
    // must leave it open and the old choice unchanged.
    EXPECT_TRUE(screen->calendarView()->superview());
    EXPECT_EQ(screen->selectTimeStr(), "2015-12-31");
    letToastsGo();

    screen->calendar()->showNextMonth();
    driver.tap(screen->calendar()->buttonForDay(1));
    EXPECT_FALSE(screen->calendarView()->superview());
    EXPECT_EQ(screen->timeLabel()->text(), "2016-01-01   " + platform::localized("label_friday"));
    EXPECT_EQ(screen->selectTimeStr(), "2016-01-01");
    EXPECT_TRUE(screen->calendar()->startsOnMonday());

    driver.tap(driver.findByTag(CarShopIndexViewController::kDateTag));
    // The calendar still stands on January from the last choice, so one step back reaches
    // December. The 31st is today, which shows that the limit refuses earlier days but not today
    // itself.
    screen->calendar()->showPreviousMonth();
    driver.tap(screen->calendar()->buttonForDay(31));  // the calendar is kept; today is taken
    EXPECT_EQ(screen->selectTimeStr(), "2015-12-31");
}

TEST_F(CoachSearchTest, OnlyAPhoneNumberOfTheTipsIsDialled) {
    auto screen = open();
    const auto& links = screen->tipsLabel()->links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].text, "0791-88886666");
    // Taken before the tapping, so that the growth of the list shows a new call and URLs opened
    // earlier do not count.
    const auto opened = Application::sharedApplication().openedURLs().size();
    // Tap each point of the label until one lands on the number.
    auto label = screen->tipsLabel();
    bool dialled = false;
    for (double y = 2; y < label->bounds().height() && !dialled; y += 4)
        for (double x = 2; x < label->bounds().width() && !dialled; x += 6) {
            auto index = label->characterIndexAtPoint({x, y});
            // The range is half open: the character at end() is already past the number. Points
            // over no character or over other text are passed by without a tap.
            if (!index || *index < links[0].range.location || *index >= links[0].range.end()) continue;
            // The point is in the label's own coordinates; converting to a null view gives window
            // coordinates, which the driver taps in.
            driver.tapAt(label->convertPointToView({x, y}, nullptr));
            dialled = waitFor([&] { return Application::sharedApplication().openedURLs().size() > opened; });
        }
    ASSERT_TRUE(dialled);
    EXPECT_EQ(Application::sharedApplication().openedURLs().back(), "tel:0791-88886666");

    // Shows where a number begins and ends: four digits are too few, "+86 " is left out of the
    // link while the digits after it are kept, and a hyphen and a closing "#" belong to it. An
    // address keeps its query.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"call 0791-88886666 now", {"0791-88886666"}},
        {"1234 is short", {}},
        {"see https://example.test/a?b=1 and +86 13800000000", {"https://example.test/a?b=1", "13800000000"}},
        {"拨打12345-678#", {"12345-678#"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const auto& link : KZLinkLabel::detectLinks(c.first)) found.push_back(link.text);
        EXPECT_EQ(found, c.second) << c.first;
    }
}

}  // namespace
