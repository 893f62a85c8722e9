/*
 * Runs the shared menu and the shared two-column picker through a simulated screen, with the
 * Driver supplying taps and time. A test hangs an anchor on the root screen's view, shows a
 * chooser beside it, lets the slide settle, then checks geometry, rows and what the listeners
 * recorded. Both choosers come from Instance(), so delegates and texts can outlast one showing.
 * The picker also reads a column setting from the shared Session, which has to be set before a row
 * is picked and is cleared at the end of the test.
 */
#include "QuorinPlugIn/base/DropMenuView.h"
#include "QuorinPlugIn/base/DropPickerView.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/Driver.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/UiTest.h"

namespace {

struct MenuListener : DropMenuViewDelegate {
    std::vector<std::uint64_t> taps;
    void DropMenuViewDidTapViewToShowAtIndex(DropMenuView&, const std::shared_ptr<platform::View>&, std::uint64_t i) override {
        taps.push_back(i);
    }
};

struct PickerListener : DropPickerViewDelegate {
    std::vector<std::int64_t> asked;
    std::vector<std::string> reports;
    // The answer carries the row number, so a test can tell which request filled a column: row 5
    // gives 城5a and 城5b.
    std::vector<std::string> dropPickerViewDidTap(std::int64_t row) override {
        asked.push_back(row);
        return {"城" + std::to_string(row) + "a", "城" + std::to_string(row) + "b"};
    }
    // Both report callbacks write to one list, so their order is tested too. A slash marks the
    // report by text, a comma the report by index.
    void DropPickerViewDidTapAtProvinceAtCity(DropPickerView&, const std::string& a, const std::string& b) override {
        reports.push_back(a + "/" + b);
    }
    void DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(DropPickerView&, const std::shared_ptr<platform::View>&,
                                                                 std::uint64_t a, std::uint64_t b) override {
        reports.push_back(std::to_string(a) + "," + std::to_string(b));
    }
};

}  // namespace

class ChoosersTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        screen = std::make_shared<platform::ViewController>();
        window->setRootViewController(screen);
        driver.settle();
    }
    // y is the anchor's centre, not its top: 284 gives an anchor from 264 to 304, and 100 gives
    // one from 80 to 120.
    std::shared_ptr<platform::View> anchorAt(double y) {
        auto anchor = std::make_shared<platform::View>(platform::Rect{20, y - 20, 280, 40});
        screen->view()->addSubview(anchor);
        return anchor;
    }
    std::shared_ptr<platform::ViewController> screen;
};

TEST_F(ChoosersTest, MenuSlidesFromTheAnchorAndReportsAfterItsSlide) {
    auto menu = DropMenuView::Instance();
    EXPECT_EQ(DropMenuView::Instance(), menu);
    auto listener = std::make_shared<MenuListener>();
    // Set once; the later ShowTexts calls in this test rely on the menu keeping this delegate.
    menu->setDelegate(listener);
    // Exactly at half the menu view's height: upward.
    auto anchor = anchorAt(284);
    menu->ShowTexts(anchor, {"你的出生地？", "你母亲的名字？", "你的小学？", "你的爱好？"});
    EXPECT_TRUE(menu->opensUpward());
    EXPECT_EQ(menu->superview(), screen->view());
    driver.settle();
    EXPECT_EQ(menu->tvMenu()->numberOfRowsInSection(0), 4);
    // The container sits against the anchor's top edge.
    EXPECT_DOUBLE_EQ(menu->viewContainer()->frame().maxY(), anchor->frame().minY());
    ASSERT_TRUE(driver.tapRow(menu->tvMenu(), platform::IndexPath{0, 1}));
    // No wait is needed here, because the Driver's tap also runs the closing slide to its end.
    EXPECT_EQ(listener->taps, (std::vector<std::uint64_t>{1}));
    menu->ShowTexts(anchor, {"你的出生地？", "你母亲的名字？", "你的小学？", "你的爱好？"});
    driver.settle();
    listener->taps.clear();
    // Calling the table callback directly leaves the slide unfinished, which a tap through the
    // Driver would not.
    menu->tableViewDidSelectRowAtIndexPath(*menu->tvMenu(), platform::IndexPath{0, 2});
    // The loop's clock alone (the Driver would run the slide to its end).
    platform::RunLoop::main().advanceClock(std::chrono::milliseconds(250));
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(listener->taps.empty());  // not before the slide has ended
    driver.wait(DropMenuView::kSlide);
    EXPECT_EQ(listener->taps, (std::vector<std::uint64_t>{2}));
    EXPECT_EQ(menu->superview(), nullptr);
    EXPECT_TRUE(menu->isHidden());

    // An anchor high up: downward, and a tap outside closes without a choice.
    menu->ShowTexts(anchorAt(100), {"a", "b"});
    EXPECT_FALSE(menu->opensUpward());
    driver.settle();
    EXPECT_DOUBLE_EQ(menu->viewContainer()->frame().minY(), 120);
    ASSERT_TRUE(driver.tapAt({160, 540}));
    driver.wait(DropMenuView::kSlide);
    EXPECT_EQ(menu->superview(), nullptr);
    // The 2 is left from the earlier choice, as the list was not cleared before this showing. A
    // report from the outside tap would add a second entry.
    EXPECT_EQ(listener->taps, (std::vector<std::uint64_t>{2}));  // nothing more from the tap outside
}

TEST_F(ChoosersTest, ProvincePickerAsksForTheSecondColumnAndReportsBoth) {
    auto picker = DropPickerView::Instance();
    auto listener = std::make_shared<PickerListener>();
    // Zero-based number of the column that the delegate's answer replaces. With 1, picking a
    // province refills the cities.
    Session::Instance()->nReloadPickerViewComponent = 1;
    std::vector<std::string> provinces;
    for (int i = 0; i < 8; ++i) provinces.push_back("省" + std::to_string(i));
    // The second column starts with the texts for row 0, so the later change to row 5's texts can
    // only come from the delegate.
    picker->showDelegateFirstTextsSecondTextsBInit(anchorAt(300), listener, provinces, {"城0a", "城0b"}, true);
    driver.settle();
    EXPECT_EQ(picker->frame(), screen->view()->bounds());
    EXPECT_DOUBLE_EQ(picker->viewDownContain()->frame().maxY(), screen->view()->bounds().height());
    // pickRow takes the row before the column, so this is row 5 of the first column.
    ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), 5, 0));
    EXPECT_EQ(listener->asked, (std::vector<std::int64_t>{5}));
    EXPECT_EQ(picker->maSecondTexts(), (std::vector<std::string>{"城5a", "城5b"}));
    // The title must come from the replaced list, row 1 of column 1; the opening texts would give
    // 城0b.
    EXPECT_EQ(picker->pickerViewTitleForRowForComponent(*picker->menuPickerView(), 1, 1), "城5b");
    ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), 1, 1));
    EXPECT_EQ(listener->asked.size(), 1u);  // the second column asks nothing
    ASSERT_TRUE(driver.tapText("确定"));
    driver.wait(DropPickerView::kSlide);
    // Confirming reports twice, first the two texts and then the two row numbers. 省5 with 城5b are
    // rows 5 and 1.
    EXPECT_EQ(listener->reports, (std::vector<std::string>{"省5/城5b", "5,1"}));
    EXPECT_EQ(picker->superview(), nullptr);
    // The Session is shared by the whole process, so the column setting would otherwise carry over
    // into later tests.
    Session::Instance()->clear();
}

TEST_F(ChoosersTest, MonthPickerReplacesTheFirstColumnAndCancelReportsNothing) {
    auto picker = DropPickerView::Instance();
    auto listener = std::make_shared<PickerListener>();
    // With 0 the answer replaces the very column that was picked. Row 2 turns the months into 城2a
    // and 城2b, while the years stay as they were given.
    Session::Instance()->nReloadPickerViewComponent = 0;
    picker->showDelegateFirstTextsSecondTextsBInit(anchorAt(300), listener, {"01", "02", "03"}, {"2024", "2025"}, false);
    driver.settle();
    ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), 2, 0));
    EXPECT_EQ(picker->maFirstTexts(), (std::vector<std::string>{"城2a", "城2b"}));
    EXPECT_EQ(picker->maSecondTexts(), (std::vector<std::string>{"2024", "2025"}));
    ASSERT_TRUE(driver.tapText("取消"));
    driver.wait(DropPickerView::kSlide);
    // A row was picked before the cancel, so this shows that a pick alone reports nothing.
    EXPECT_TRUE(listener->reports.empty());
    EXPECT_EQ(picker->superview(), nullptr);
    Session::Instance()->clear();
}
