/*
 * Walks the booking screens from the home screen to the date chooser and the station list, using a
 * scripted server, a pinned clock and simulated taps. Replies must be set before the home screen
 * opens, because it asks for the star days on opening. A chosen day travels back to the home
 * screen as a notification, which some tests post themselves to skip the chooser. The selected car
 * and the user's star level are shared state that the screens read.
 */
#include <gtest/gtest.h>

#include "features/vehicles/calendar/GYZCalendar.h"
#include "features/vehicles/calendar/GYZCalendarCollectionCell.h"
#include "features/vehicles/calendar/GYZCalendarMonthHeaderView.h"
#include "features/vehicles/calendar/GYZCalendarView.h"
#include "features/vehicles/inspection/AnnualInspectionDateChooseViewController.h"
#include "features/vehicles/inspection/AnnualInspectionViewController.h"
#include "features/vehicles/inspection/CheckStationListViewController.h"
#include "features/vehicles/inspection/InspectionSupport.h"
#include "features/vehicles/tests/VehicleTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using namespace platform;
using namespace vehicletest;

namespace {

// Adds ten hours to the calendar's date, so that the pinned time is not on the edge of the day.
// The date must exist, since the result is dereferenced unchecked.
Date at(int y, int m, int d) { return *GYZCalendar::dateWithYearMonthDay(y, m, d) + 10 * 3600.0; }

class BookingTest : public VehicleTest {
protected:
    // The clock is released here so that a pinned day does not carry over into the next test.
    void TearDown() override {
        Clock::release();
        VehicleTest::TearDown();
    }
    // The clock is pinned before the screen is made, because what the screens offer depends on
    // today. Waiting for the request and then settling lets the star days arrive before a test
    // goes on.
    std::shared_ptr<AnnualInspectionViewController> openHome(Date today) {
        Clock::setNow(today);
        manager()->selectedCar = car();
        auto home = std::make_shared<AnnualInspectionViewController>();
        home->setMyCarBean(manager()->selectedCar);
        show(home);
        EXPECT_TRUE(waitForSent("queryStarDay", 1));
        driver.settle();
        return home;
    }
    std::shared_ptr<AnnualInspectionDateChooseViewController> openChooser(
        const std::shared_ptr<AnnualInspectionViewController>& home) {
        // Tag 2 is the date button and tag 1, used further down, the city button. The cast is
        // unchecked, so the tags must keep pointing at buttons.
        driver.tap(std::static_pointer_cast<Button>(home->view()->viewWithTag(2)));
        driver.settle();
        return top<AnnualInspectionDateChooseViewController>();
    }
    // The cell of a day of the month shown in `section`.
    static IndexPath dayPath(const GYZCalendarView& calendar, long section, unsigned day) {
        const auto& month = calendar.calendarMonth()[std::size_t(section)];
        for (std::size_t i = 0; i < month.size(); ++i)
            if (month[i].style != GYZCalendarModel::kFiller && month[i].day == day) return {section, long(i)};
        return {section, -1};
    }
    std::shared_ptr<GYZCalendarCollectionCell> cell(const GYZCalendarView& calendar, long section, unsigned day) {
        auto cv = calendar.collectionView();
        const IndexPath p = dayPath(calendar, section, day);
        // The cell has to be scrolled into view and laid out first, since a collection view holds
        // cells for what is visible and may have none for other paths.
        cv->scrollToItemAtIndexPathAtScrollPositionAnimated(p, CollectionViewScrollPosition::None, false);
        cv->layoutIfNeeded();
        return std::dynamic_pointer_cast<GYZCalendarCollectionCell>(cv->cellForItemAtIndexPath(p));
    }
};

// Type "1" goes to the star days and "0" to the holidays. The rows with type "2" and with no type
// must end up in neither list.
TEST_F(BookingTest, StarDaysAreAskedForTheCapitalAndAppointHandsTheWindowOn) {
    server.setReply("queryStarDay", ok({{"resultList",
                                         {{{"dayType", "1"}, {"starDay", "20160205"}},
                                          {{"dayType", "0"}, {"starDay", "20160208"}},
                                          {{"dayType", "2"}, {"starDay", "20160209"}},
                                          {{"starDay", "20160210"}}}}}));
    auto home = openHome(at(2016, 1, 29));
    EXPECT_EQ(fieldsOf("queryStarDay")["areaId"], InspectionSupport::cities().at(0).second);
    EXPECT_EQ(*home->vipDaysArray(), std::vector<std::string>{"20160205"});
    EXPECT_EQ(*home->holidayDaysArray(), std::vector<std::string>{"20160208"});
    EXPECT_EQ(home->cityNameLabel()->text(), localized("text_tessary"));

    // No day has been chosen yet, so the button shows a message and the home screen stays on top.
    driver.tap(home->nextButton());
    EXPECT_TRUE(toasted(localized("msg_pls_select_appoint_date")));
    EXPECT_EQ(nav->topViewController(), home);

    // Today, then the expected start and end of the window. The start is two days ahead, so
    // January 29 gives January 31 and December 30 crosses into the new year. The end in these
    // cases is the last day of the month after today's: February 29 in a leap year, March 31,
    // January 31.
    const std::tuple<Date, const char*, const char*> cases[] = {
        {at(2016, 1, 29), "2016-01-31", "2016-02-29"},
        {at(2016, 2, 29), "2016-03-02", "2016-03-31"},
        {at(2016, 12, 30), "2017-01-01", "2017-01-31"},
    };
    for (const auto& c : cases) {
        // From the second round on, the station list of the previous round is still on top and
        // must be removed.
        nav->popToViewControllerAnimated(home, false);
        driver.settle();
        // The home screen stays the same while the clock moves, so the expected windows hold only
        // if they are worked out at the tap and not when the screen was opened.
        Clock::setNow(std::get<0>(c));
        // The posted day is the same in all rounds, which shows that it reaches the list as it is,
        // independent of the window.
        NotificationCenter::defaultCenter().post(kDateChooseResult, nullptr, Value{{kDateChoose, "2016-03-03"}});
        driver.tap(home->nextButton());
        driver.settle();
        auto list = top<CheckStationListViewController>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->startDay(), std::get<1>(c));
        EXPECT_EQ(list->endDay(), std::get<2>(c));
        EXPECT_EQ(list->dataStr(), "2016-03-03");
        EXPECT_EQ(list->vipDaysArray(), home->vipDaysArray());  // the same list
        // Compares pointers: the list must hold the manager's own car object, not an equal copy.
        EXPECT_EQ(list->myCarBean(), manager()->selectedCar);
    }
}

TEST_F(BookingTest, AChosenCityIsSentToTheListButTheStarDaysStayTheCapitals) {
    auto home = openHome(at(2016, 3, 15));
    const auto cities = InspectionSupport::cities();
    ASSERT_EQ(cities.size(), 11u);
    driver.tap(std::static_pointer_cast<Button>(home->view()->viewWithTag(1)));
    driver.settle();
    ASSERT_FALSE(home->cityTableView()->isHidden());
    EXPECT_EQ(home->cityTableView()->frame().height(), 280);
    // A tap beside the list closes it and keeps the city.
    driver.tapAt(home->view()->convertPointToView({10, 400}, nullptr));
    EXPECT_TRUE(home->cityTableView()->isHidden());
    EXPECT_EQ(home->selectedCity(), 0);

    // The tap beside the list closed it, so it has to be opened again before a row can be picked.
    driver.tap(std::static_pointer_cast<Button>(home->view()->viewWithTag(1)));
    driver.settle();
    // The row number is the city's index, so row 2 must select the third entry of cities().
    ASSERT_TRUE(driver.tapRow(home->cityTableView(), {0, 2}));
    EXPECT_TRUE(home->cityTableView()->isHidden());
    EXPECT_EQ(home->selectedCity(), 2);
    EXPECT_EQ(home->cityNameLabel()->text(), localized(cities[2].first));
    NotificationCenter::defaultCenter().post(kDateChooseResult, nullptr, Value{{kDateChoose, "2016-03-21"}});
    driver.tap(home->nextButton());
    driver.settle();
    auto list = top<CheckStationListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->cityCode(), cities[2].second);
    EXPECT_EQ(fieldsOf("getInspectStationInfo")["areaId"], cities[2].second);
    // Still the one request from opening the screen: choosing another city does not fetch the star
    // days again.
    EXPECT_EQ(sent("queryStarDay"), 1u);
}

// Today is Saturday, April 30, so section 0 is April and section 1 is May. May 1 is a Sunday,
// which puts the star days on Saturday the 7th and Tuesday the 10th, and the holiday on Tuesday
// the 3rd.
TEST_F(BookingTest, TheChooserShowsTwoMonthsAndHandsBackAnOpenDay) {
    server.setReply("queryStarDay", ok({{"resultList",
                                         {{{"dayType", "1"}, {"starDay", "20160507"}},
                                          {{"dayType", "1"}, {"starDay", "20160510"}},
                                          {{"dayType", "0"}, {"starDay", "20160503"}}}}}));
    auto home = openHome(at(2016, 4, 30));
    auto chooser = openChooser(home);
    ASSERT_TRUE(chooser);
    auto calendar = chooser->calendar();
    ASSERT_EQ(calendar->calendarMonth().size(), 2u);
    auto cv = calendar->collectionView();
    cv->layoutIfNeeded();
    auto header = driver.findOfType<GYZCalendarMonthHeaderView>();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->masterLabel()->text(), "2016年4月");

    // May 1 is tomorrow across the month boundary, and its cell shows a word instead of the
    // number.
    auto tomorrow = cell(*calendar, 1, 1);
    ASSERT_TRUE(tomorrow);
    EXPECT_EQ(tomorrow->dayLabel()->text(), localized("weizhang_tommorow"));
    // Without lunar labels the number fills the cell.
    auto open = cell(*calendar, 1, 2);
    EXPECT_EQ(open->dayLabel()->text(), "2");
    EXPECT_EQ(open->dayLabel()->frame().height(), open->frame().height());
    EXPECT_EQ(open->chineseCalendar()->text(), "");
    auto star = cell(*calendar, 1, 7);
    EXPECT_FALSE(star->vipImage()->isHidden());
    EXPECT_EQ(star->vipImage()->frame().maxY(), star->frame().height());

    // The header of the month being scrolled stays at the top until the next one pushes it out.
    auto headerOf = [&](const std::string& title) -> std::shared_ptr<View> {
        for (const auto& v : cv->subviews())
            if (auto h = std::dynamic_pointer_cast<GYZCalendarMonthHeaderView>(v))
                if (h->masterLabel()->text() == title && !h->isHidden()) return h;
        return nullptr;
    };
    const double nextHeader = cv->collectionViewLayout()
                                  ->layoutAttributesForSupplementaryViewOfKindAtIndexPath(
                                      CollectionElementKindSectionHeader, {1, 0})
                                  ->frame.y();
    // The first offset has April's header resting at the top. At the second, May's header is 30
    // below the top, so April's must sit at nextHeader - 75, which is 45 above the visible edge.
    for (double offset : {200.0, nextHeader - 30}) {
        cv->setContentOffset({0, offset});
        cv->layoutIfNeeded();
        auto april = headerOf("2016年4月");
        ASSERT_TRUE(april) << offset;
        EXPECT_DOUBLE_EQ(april->frame().y(), std::min(offset, nextHeader - 75)) << offset;
    }
    // Scrolls back to the start so that the taps below begin from a known position.
    cv->setContentOffset({0, 0});
    cv->layoutIfNeeded();

    // Unavailable, holiday, weekend and filler days call nothing.
    for (const IndexPath& p : {dayPath(*calendar, 1, 1), dayPath(*calendar, 1, 3), dayPath(*calendar, 1, 8),
                               IndexPath{1, long(calendar->calendarMonth()[1].size()) - 1}}) {
        // May 1 is tomorrow, May 3 the holiday and May 8 a Sunday. The assertion makes sure that
        // the tap itself landed, so staying on the chooser means the day was refused and not
        // missed.
        ASSERT_TRUE(driver.tapItem(cv, p));
        EXPECT_EQ(nav->topViewController(), chooser);
    }
    // With level 3 the star day May 10 is refused with a message, while the ordinary May 31 is
    // accepted and leads back to the home screen.
    UserContext::getInstance()->setUserStar(std::string("3"));
    ASSERT_TRUE(driver.tapItem(cv, dayPath(*calendar, 1, 10)));
    EXPECT_TRUE(toasted(localized("msg_not_choose_star_day")));
    EXPECT_EQ(nav->topViewController(), chooser);
    ASSERT_TRUE(driver.tapItem(cv, dayPath(*calendar, 1, 31)));
    driver.settle();
    EXPECT_EQ(nav->topViewController(), home);
    EXPECT_EQ(home->pubNameLabel()->text(), "2016-05-31");

    // The chosen day is preselected next time; a level-4 user takes a star day on a Saturday.
    UserContext::getInstance()->setUserStar(std::string("4"));
    chooser = openChooser(home);
    EXPECT_EQ(chooser->hasDateStr(), "2016-05-31");
    // Reopening gives a new chooser, so the calendar has to be fetched again; the old pointer
    // belongs to the closed screen.
    calendar = chooser->calendar();
    EXPECT_EQ(calendar->calendarMonth()[1][std::size_t(dayPath(*calendar, 1, 31).row)].style,
              GYZCalendarModel::kSelected);
    ASSERT_TRUE(driver.tapItem(calendar->collectionView(), dayPath(*calendar, 1, 7)));
    driver.settle();
    EXPECT_EQ(home->pubNameLabel()->text(), "2016-05-07");
}

// Going back without a choice on Friday, April 29 fills in May 1, although that is a Sunday.
TEST_F(BookingTest, BackFromTheChooserTakesTheDayAfterTomorrowOnlyTheFirstTime) {
    auto home = openHome(at(2016, 4, 29));  // the day after tomorrow is a Sunday
    auto chooser = openChooser(home);
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(driver.tap(chooser->backButton()));
    driver.settle();
    EXPECT_EQ(home->pubNameLabel()->text(), "2016-05-01");
    // A day other than May 1 is needed here: the clock has not moved, so the default would again
    // be May 1 and a second overwrite would go unnoticed.
    NotificationCenter::defaultCenter().post(kDateChooseResult, nullptr, Value{{kDateChoose, "2016-05-04"}});
    chooser = openChooser(home);
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(driver.tap(chooser->backButton()));
    driver.settle();
    EXPECT_EQ(home->pubNameLabel()->text(), "2016-05-04");
}

// Needs no fixture, as it just creates the screens. The two detail screens have no header included
// here, so the registered name is the sole link to them; renaming a class without its registration
// shows up here, with the name in the message.
TEST(InspectionScreensTest, AreFoundByName) {
    for (const char* name : {"AnnualInspectionViewController", "AnnualInspectionDateChooseViewController",
                             "CheckStationListViewController", "CheckStationDetailViewController",
                             "CheckStationOrderedDetailViewController"})
        EXPECT_TRUE(ClassRegistry::shared().makeViewController(name)) << name;
}

}  // namespace
