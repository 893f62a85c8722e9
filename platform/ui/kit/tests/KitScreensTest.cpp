/*
 * Drives four larger kit controls through simulated touches and typing: a pull-to-refresh table, a
 * tabbed pager, a month calendar and a growing text box. Small delegates record what each control
 * reports, and the tests compare those records with the control's own state and frames. Three
 * tests place their control in a plain root view, while the pager becomes the window's root
 * controller. Most layout checks come after settle(), so that they read frames at rest.
 */
#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/kit/CalendarMonthView.h"
#include "platform/ui/kit/GrowingTextView.h"
#include "platform/ui/kit/PullingRefreshTableView.h"
#include "platform/ui/kit/ViewPagerController.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

namespace {

// Gives each test a fresh white 320x568 view to hold its control; the expected positions below are
// worked out from frames placed in it.
class KitScreenTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        platform::testing::UiTest::SetUp();
        root = std::make_shared<View>(Rect(0, 0, 320, 568));
        root->setBackgroundColor(Color::white());
        window->addSubview(root);
    }
    std::shared_ptr<View> root;
};

// Serves as data source and pulling delegate at once and only counts the callbacks. It does not
// end a refresh by itself, so the test decides when loading is finished.
struct Rows : TableViewDataSource, PullingRefreshTableViewDelegate {
    long count = 30;
    int refreshes = 0, loads = 0;
    long tableViewNumberOfRowsInSection(TableView&, long) override { return count; }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView&, const IndexPath& p) override {
        auto c = std::make_shared<TableViewCell>();
        c->textLabel()->setText("row " + std::to_string(p.row));
        return c;
    }
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView&) override { ++refreshes; }
    void pullingTableViewDidStartLoading(PullingRefreshTableView&) override { ++loads; }
};

TEST_F(KitScreenTest, PullingTableReportsRefreshAndLoadingAndKnowsTheEnd) {
    auto rows = std::make_shared<Rows>();
    auto table = std::make_shared<PullingRefreshTableView>(Rect(0, 0, 320, 504));
    table->setDataSource(rows);
    table->setPullingDelegate(rows);
    root->addSubview(table);
    settle();
    ASSERT_TRUE(driver.pullToRefresh(table));
    EXPECT_EQ(rows->refreshes, 1);
    // The refresh lasts until the table is told that loading has finished; the callback returning
    // does not end it.
    table->tableViewDidFinishedLoading();
    settle();
    EXPECT_FALSE(table->header()->isRefreshing());

    // Puts the table at its lowest resting offset first, so the whole upward drag of 120 goes past
    // the end.
    table->setContentOffset({0, table->maximumContentOffset().y});
    ASSERT_TRUE(driver.drag(table, {0, -120}, 20));
    EXPECT_EQ(rows->loads, 1);
    // Marks the end with no call to finish the load before it, and the footer must go straight to
    // its final state. The same drag as above then leaves the count at 1.
    table->setReachedTheEnd(true);
    EXPECT_EQ(table->footer()->state(), RefreshState::NoMoreData);
    table->setContentOffset({0, table->maximumContentOffset().y});
    ASSERT_TRUE(driver.drag(table, {0, -120}, 20));
    EXPECT_EQ(rows->loads, 1);

    // Header only: no loading at the bottom.
    table->setReachedTheEnd(false);
    table->setHeaderOnly(true);
    table->setContentOffset({0, table->maximumContentOffset().y});
    ASSERT_TRUE(driver.drag(table, {0, -120}, 20));
    EXPECT_EQ(rows->loads, 1);
    // Starts a refresh from code, with no drag, and it still reaches the delegate.
    table->launchRefreshing();
    settle();
    EXPECT_EQ(rows->refreshes, 2);
}

// Acts as its own data source and delegate. It records each option the pager asks for together
// with the default offered, then answers with values of its own, so a test can check both the
// defaults and the effect of overriding them.
class Pager : public ViewPagerController, public ViewPagerDataSource, public ViewPagerDelegate {
public:
    std::size_t numberOfTabsForViewPager(ViewPagerController&) override { return 3; }
    std::shared_ptr<View> viewPagerViewForTabAtIndex(ViewPagerController&, std::size_t i) override {
        auto l = std::make_shared<Label>(Rect(0, 0, 60, 20));
        l->setText("tab " + std::to_string(i));
        return l;
    }
    std::shared_ptr<ViewController> viewPagerContentViewControllerForTabAtIndex(ViewPagerController&,
                                                                                std::size_t i) override {
        auto vc = std::make_shared<ViewController>();
        auto l = std::make_shared<Label>(Rect(0, 0, 200, 40));
        l->setText("content " + std::to_string(i));
        vc->view()->addSubview(l);
        // Counts the controllers handed out, which shows whether pages are made on demand or all
        // at the start.
        ++made;
        return vc;
    }
    void viewPagerDidChangeTabToIndex(ViewPagerController&, std::size_t i) override { changes.push_back(i); }
    double viewPagerValueForOptionWithDefault(ViewPagerController&, ViewPagerOption o, double value) override {
        asked.push_back({o, value});
        if (o == ViewPagerOption::TabHeight) return 36;
        // A third of the 320-point window, so the three tabs fill it exactly.
        if (o == ViewPagerOption::TabWidth) return 320.0 / 3;
        if (o == ViewPagerOption::TabOffset) return 0;
        // Options not named above keep the pager's default, as do colours for components other
        // than the tab bar.
        return value;
    }
    Color viewPagerColorForComponentWithDefault(ViewPagerController&, ViewPagerComponent c, Color color) override {
        return c == ViewPagerComponent::TabsView ? Color::rgb(1, 26, 65) : color;
    }
    std::vector<std::size_t> changes;
    std::vector<std::pair<ViewPagerOption, double>> asked;
    int made = 0;
};

TEST_F(KitScreenTest, PagerAsksItsDelegateAndSwitchesTabs) {
    // Takes the fixture's view out, as the pager is to be the screen here.
    root->removeFromSuperview();
    auto pager = std::make_shared<Pager>();
    pager->setDataSource(pager);
    pager->setDelegate(pager);
    window->setRootViewController(pager);
    settle();
    // Each option request carries the pager's default.
    auto defaultOf = [&](ViewPagerOption o) {
        for (auto& [opt, value] : pager->asked)
            if (opt == o) return value;
        return -1.0;
    };
    EXPECT_EQ(defaultOf(ViewPagerOption::TabHeight), 44);
    EXPECT_EQ(defaultOf(ViewPagerOption::TabOffset), 56);
    EXPECT_EQ(defaultOf(ViewPagerOption::TabWidth), 128);
    EXPECT_EQ(defaultOf(ViewPagerOption::TabLocation), 1);
    // The delegate's 36 wins over the default of 44.
    EXPECT_EQ(pager->tabsView()->frame().height(), 36);
    EXPECT_EQ(pager->tabsView()->backgroundColor(), Color::rgb(1, 26, 65));
    EXPECT_NE(driver.outline().find("content 0"), std::string::npos);
    EXPECT_EQ(pager->made, 1);  // pages are made when first shown

    ASSERT_TRUE(driver.tapText("tab 2"));
    ASSERT_EQ(pager->activeTabIndex(), 2u);
    EXPECT_EQ(pager->changes.back(), 2u);
    // The outline no longer lists the first page once another tab is showing.
    EXPECT_EQ(driver.outline().find("content 0"), std::string::npos);
    EXPECT_NE(driver.outline().find("content 2"), std::string::npos);
    // Two tab widths from the left, 2 * 106.67 = 213.33, as the delegate set the tab offset to 0.
    EXPECT_DOUBLE_EQ(pager->indicatorView()->frame().x(), 2 * 320.0 / 3);
    // Moving the content to the right brings back the page before it, from index 2 to 1.
    ASSERT_TRUE(driver.swipe(pager->contentView(), Driver::Direction::Right));
    EXPECT_EQ(pager->activeTabIndex(), 1u);
    // Reloading asks the data source again and must replace the tabs, not add three more.
    pager->reloadData();
    EXPECT_EQ(pager->numberOfTabs(), 3u);
}

TEST_F(KitScreenTest, CalendarWeeksDaysAndTaps) {
    // Weekdays count from Monday as 1 to Saturday as 6 in these cases: 1 January 1970 was a
    // Thursday, so 4.
    struct Case {
        int y, m, d, weekday;
    };
    for (const Case& c : std::vector<Case>{{1970, 1, 1, 4}, {2000, 2, 29, 2}, {2024, 5, 1, 3}, {2026, 12, 26, 6}}) {
        EXPECT_EQ(CalendarMonthView::weekdayOf(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;
    }
    // 2024 divides by 4 and is a leap year; 1900 divides by 100 but not by 400, so it is not.
    EXPECT_EQ(CalendarMonthView::daysInMonth(2024, 2), 29);
    EXPECT_EQ(CalendarMonthView::daysInMonth(1900, 2), 28);

    struct Taps : CalendarMonthViewDelegate {
        std::vector<CalendarDay> days;
        void calendarMonthViewDidSelectDay(CalendarMonthView&, const CalendarDay& d) override { days.push_back(d); }
    };
    auto taps = std::make_shared<Taps>();
    // The width of 315 gives seven columns of exactly 45 points, so column positions can be
    // compared directly.
    auto cal = std::make_shared<CalendarMonthView>(Rect(0, 0, 315, 300), 2024, 5, true);
    cal->setDelegate(taps);
    // The block is asked about a day and returns whether it can be chosen; here the fifth is
    // refused.
    cal->setDayEnabledBlock([](const CalendarDay& d) { return d.day != 5; });
    root->addSubview(cal);
    settle();
    // 1 May 2024 was a Wednesday: the third column when weeks start on Monday.
    EXPECT_DOUBLE_EQ(cal->buttonForDay(1)->frame().x(), 2 * 45.0);
    EXPECT_DOUBLE_EQ(cal->buttonForDay(6)->frame().x(), 0);  // Monday 6 May opens the second row
    ASSERT_TRUE(driver.tap(cal->buttonForDay(20)));
    // The tap itself succeeds even on a disabled day, so the evidence is the single recorded day
    // below.
    ASSERT_TRUE(driver.tap(cal->buttonForDay(5)));  // disabled: nothing
    ASSERT_EQ(taps->days.size(), 1u);
    EXPECT_EQ(taps->days[0], (CalendarDay{2024, 5, 20}));
    EXPECT_TRUE(cal->buttonForDay(20)->isSelected());
    ASSERT_TRUE(driver.tapText(">"));
    EXPECT_EQ(cal->month(), 6);
    EXPECT_EQ(cal->titleLabel()->text(), "2024年6月");
    // June has 30 days, so there is no button for a 31st and the lookup gives null.
    EXPECT_FALSE(cal->buttonForDay(31));
    // Changing the first weekday lays the month out again. 1 June 2024 was a Saturday and takes
    // the last column, so the 2nd starts a new row at x = 0.
    cal->setStartsOnMonday(false);
    settle();
    EXPECT_DOUBLE_EQ(cal->buttonForDay(2)->frame().x(), 0);  // Sunday 2 June
}

TEST_F(KitScreenTest, GrowingTextViewGrowsToItsLimitAndTellsItsDelegate) {
    // Keeps the heights announced before and after a change in separate lists, and lets the test
    // switch off the return key through allowReturn.
    struct Heights : GrowingTextViewDelegate {
        std::vector<double> will, did;
        bool allowReturn = true;
        void growingTextViewWillChangeHeight(GrowingTextView&, double h) override { will.push_back(h); }
        void growingTextViewDidChangeHeight(GrowingTextView&, double h) override { did.push_back(h); }
        bool growingTextViewShouldReturn(GrowingTextView&) override { return allowReturn; }
    };
    auto heights = std::make_shared<Heights>();
    auto grow = std::make_shared<GrowingTextView>(Rect(10, 500, 240, 36));
    grow->setDelegate(heights);
    // Without animation the frame has its final height at once, so it can be read straight after
    // typing or setText.
    grow->setAnimateHeightChange(false);
    grow->setPlaceholder("说点什么");
    grow->setMaxNumberOfLines(3);
    root->addSubview(grow);
    // Brings the given frame to the height of one line, the starting point for the comparisons
    // below.
    grow->refreshHeight();
    settle();
    double one = grow->frame().height();
    EXPECT_DOUBLE_EQ(one, grow->minHeight());
    EXPECT_FALSE(grow->placeholderLabel()->isHidden());

    // Tapping the inner text view gives it the focus, so the typed text goes there.
    ASSERT_TRUE(driver.tap(grow->internalTextView()));
    ASSERT_TRUE(driver.type("a\nb"));
    EXPECT_TRUE(grow->placeholderLabel()->isHidden());
    EXPECT_GT(grow->frame().height(), one);
    EXPECT_EQ(grow->frame().y(), 500);  // the top stays
    ASSERT_FALSE(heights->will.empty());
    // Both callbacks must carry the height that the frame ends up with.
    EXPECT_EQ(heights->will.back(), grow->frame().height());
    EXPECT_EQ(heights->did.back(), grow->frame().height());

    // Makes six lines against a limit of three: the height stops at its maximum and the text
    // scrolls inside instead.
    ASSERT_TRUE(driver.type("\nc\nd\ne\nf"));
    EXPECT_DOUBLE_EQ(grow->frame().height(), grow->maxHeight());
    EXPECT_TRUE(grow->internalTextView()->isScrollEnabled());

    // When the delegate refuses, the return key must not add a line break to the text.
    heights->allowReturn = false;
    std::string before = grow->text();
    ASSERT_TRUE(driver.type("\n"));
    EXPECT_EQ(grow->text(), before);
    // Emptying the text from code shrinks the box back to one line too.
    grow->setText("");
    EXPECT_DOUBLE_EQ(grow->frame().height(), one);
}

}  // namespace
