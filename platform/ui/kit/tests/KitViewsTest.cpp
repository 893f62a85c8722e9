/*
 * Checks the smaller kit pieces: overlays, counting labels, radio buttons, menus, a carousel,
 * refresh headers and footers, code images and key-value observing. View tests add the piece to a
 * root view, act through the driver or the API, then let time pass with advance() and layout
 * finish with settle() before reading frames and recorded callbacks. Timers follow the main run
 * loop's clock, so delays of seconds are stepped through by advance(). The code image and observer
 * tests need no window and compare plain values, with the expected symbols and sizes following
 * from the QR and Code 128 rules.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Driver.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/TableView.h"
#include "platform/ui/kit/CarouselView.h"
#include "platform/ui/kit/CodeImages.h"
#include "platform/ui/kit/CountingLabel.h"
#include "platform/ui/kit/KeyValueObserver.h"
#include "platform/ui/kit/PopupMenu.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RadioButton.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

namespace {

using platform::testing::advance;

// Supplies a white 320x568 root view, whose middle height of 284 and right edge of 320 appear in
// the expected positions below.
class KitTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        platform::testing::UiTest::SetUp();
        root = std::make_shared<View>(Rect(0, 0, 320, 568));
        root->setBackgroundColor(Color::white());
        window->addSubview(root);
    }
    std::shared_ptr<View> root;
};

TEST_F(KitTest, HudTextOnlyWithDetailsMarginOffsetAndDelayedHide) {
    auto hud = ProgressHUD::showHUDAddedToAnimated(root, true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setDetailsLabelText("网络不给力");
    hud->setDetailsLabelFont(Font::systemFontOfSize(12));
    hud->setMargin(10);
    hud->setYOffset(160);
    settle();
    EXPECT_EQ(ProgressHUD::HUDForView(root), hud);
    EXPECT_NE(driver.outline().find("网络不给力"), std::string::npos);
    Rect panel = hud->panel()->frame();
    Size text = hud->detailsLabel()->frame().size;
    EXPECT_DOUBLE_EQ(panel.height(), text.height + 20);  // the margin above and below, no indicator
    // The offset counts from the middle of the view: 284 + 160 = 444.
    EXPECT_NEAR(panel.midY(), 284 + 160, 1);
    // Only the details text was set, so the title label stays hidden and takes no height in the
    // panel.
    EXPECT_TRUE(hud->label()->isHidden());

    int hidden = 0;
    hud->setCompletionBlock([&] { ++hidden; });
    hud->hideAfterDelay(true, 3);
    // Stops just short of the 3 seconds to show that the panel is still there; the next step
    // passes them, at 3.1 in all, and settle() lets the hiding finish.
    advance(2.9);
    EXPECT_TRUE(hud->superview());
    advance(0.2);
    settle();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(hud->superview());
    // Returns false when the view has no panel left to hide.
    EXPECT_FALSE(ProgressHUD::hideHUDForViewAnimated(root, false));

    // Shown again before a hide ends: the showing wins.
    auto again = ProgressHUD::showHUDAddedToAnimated(root, false);
    // An animated hide does not end at once, so show() comes in while it is under way. The end of
    // that hide must then not remove the panel.
    again->hide(true);
    again->show(false);
    settle();
    EXPECT_TRUE(again->superview());
    EXPECT_EQ(ProgressHUD::hideAllHUDsForViewAnimated(root, false), 1u);
    EXPECT_FALSE(again->superview());
}

TEST_F(KitTest, CountingLabelCountsOnTheLoopClock) {
    auto label = std::make_shared<CountingLabel>(Rect(0, 0, 200, 30));
    root->addSubview(label);
    label->setFormat("%d个");
    label->setMethod(CountingMethod::Linear);
    bool done = false;
    label->setCompletionBlock([&] { done = true; });
    // Read before counting starts, so the elapsed time below covers at least the label's own
    // counting time.
    const auto started = RunLoop::main().now();
    label->countFromToWithDuration(0, 100, 2);
    // The first value is written at once, before the clock has moved.
    EXPECT_EQ(label->text(), "0个");
    advance(1.0);
    // The loop clock also moves with real time, which a loaded machine spends between the steps.
    const double elapsed = std::chrono::duration<double>(RunLoop::main().now() - started).count();
    // stoi reads the leading digits and stops at the unit that follows them.
    int midway = std::stoi(label->text());
    EXPECT_GE(midway, 45);
    // Counting 100 in 2 seconds is 50 a second, so the upper bound follows the time really spent:
    // 55 after 1.0 s, 65 after 1.2 s.
    EXPECT_LE(midway, 50 * elapsed + 5) << elapsed << " s on the loop clock";
    // Brings the total to at least 2.1 seconds, past the 2-second duration, so the last value and
    // the completion are due.
    advance(1.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(label->text(), "100个");
    EXPECT_FALSE(label->isCounting());

    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    // The value is a double, yet whole-number formats must work: 42.9 under %ld is cut to 42, not
    // rounded. A doubled percent sign prints one, and a format without a conversion comes out
    // unchanged.
    for (const Case& c : std::vector<Case>{{"%.2f元", 3.14159, "3.14元"}, {"%ld", 42.9, "42"}, {"%%%d", 7, "%7"},
                                           {"plain", 1, "plain"}}) {
        label->setFormat(c.format);
        EXPECT_EQ(label->textForValue(c.value), c.text) << c.format;
    }
}

TEST_F(KitTest, RadioGroupKeepsOneSelectedAndActionsSeeTheChoice) {
    auto group = std::make_shared<RadioButtonGroup>();
    std::vector<std::shared_ptr<RadioButton>> buttons;
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<RadioButton>(Rect(10, 10 + 50.0 * i, 200, 40));
        b->setTitleForState("option " + std::to_string(i));
        root->addSubview(b);
        group->addButton(b);
        buttons.push_back(b);
    }
    // Starts at -2 because -1 already means that nothing is selected; a handler that never ran can
    // then be told apart.
    long seenInAction = -2;
    // The handler reads the group during the tap itself, so the group must have updated its
    // selection before the button's own actions run.
    buttons[2]->addTargetActionForControlEvents([&](Control&) { seenInAction = group->selectedIndex(); },
                                                ControlEventTouchUpInside);
    std::vector<long> changes;
    group->onChange = [&](RadioButton&, long index) { changes.push_back(index); };
    EXPECT_EQ(group->selectedIndex(), -1);
    ASSERT_TRUE(driver.tapText("option 1"));
    ASSERT_TRUE(driver.tapText("option 2"));
    EXPECT_EQ(seenInAction, 2);
    ASSERT_TRUE(driver.tapText("option 2"));  // again: no change
    EXPECT_EQ(changes, (std::vector<long>{1, 2}));
    EXPECT_FALSE(buttons[1]->isSelected());
    // Selecting from code must keep the group in step as well: it takes over the new button and
    // clears the old one.
    buttons[0]->setSelected(true);
    EXPECT_EQ(group->selectedButton(), buttons[0]);
    EXPECT_FALSE(buttons[2]->isSelected());
}

TEST_F(KitTest, ARadioButtonsTitleIsMovedByItsInsetNotCutByIt) {
    auto b = std::make_shared<RadioButton>(Rect(10, 10, 200, 40));
    b->setTitleForState("按月缴费");
    root->addSubview(b);
    settle();
    // An empty result means the check found nothing wrong with the layout.
    EXPECT_TRUE(LayoutCheck::check(*b).empty());
    // Where the button ends, the title is cut, and the check sees it.
    b->setFrame(Rect(10, 10, 50, 40));
    settle();
    EXPECT_LE(b->titleLabel()->frame().maxX(), 50.01);
    EXPECT_FALSE(LayoutCheck::check(*b).empty());
}

PopupMenuItem item(const std::string& title) {
    PopupMenuItem i;
    i.title = title;
    return i;
}

TEST_F(KitTest, PopupMenuCallsBackWithTheEntryOrClosesWithout) {
    std::vector<std::string> chosen;
    // Opens the menu from a 44-point square near the top right corner, a place where the panel has
    // to go below and be kept inside the right edge.
    auto show = [&] {
        return PopupMenu::showMenuInViewFromRectMenuItems(
            root, Rect(270, 20, 44, 44), {item("绑定银行卡"), item("设置主卡"), item("关闭付款码")},
            [&](const PopupMenuItem& item, std::size_t) { chosen.push_back(item.title); });
    };
    auto menu = show();
    settle();
    EXPECT_TRUE(menu->pointsUp());
    // The square ends at 20 + 44 = 64, so a panel that points up starts there or lower.
    EXPECT_GE(menu->panel()->frame().y(), 64);
    EXPECT_LE(menu->panel()->frame().maxX(), 320);
    ASSERT_TRUE(driver.tapText("关闭付款码"));
    EXPECT_EQ(chosen, std::vector<std::string>{"关闭付款码"});
    EXPECT_FALSE(PopupMenu::current());

    show();
    settle();
    // A tap far from the panel closes the menu without calling back, so the list keeps its one
    // entry from before.
    ASSERT_TRUE(driver.tapAt({20, 500}));
    EXPECT_FALSE(PopupMenu::current());
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(KitTest, CarouselMovesOnByItsTimerWrapsAndReportsTaps) {
    auto carousel = std::make_shared<CarouselView>(Rect(0, 0, 320, 150));
    root->addSubview(carousel);
    std::vector<std::shared_ptr<View>> pages;
    for (int i = 0; i < 3; ++i) {
        auto l = std::make_shared<Label>();
        l->setText("page " + std::to_string(i));
        pages.push_back(l);
    }
    carousel->setItemViews(pages);
    carousel->setAutoScrollTimeInterval(3);
    std::vector<long> tapped;
    carousel->onSelect = [&](long i) { tapped.push_back(i); };
    settle();
    EXPECT_EQ(carousel->currentIndex(), 0);
    // Each turn passes one full interval. Four turns over three pages go through the wrap from 2
    // to 0 and one step beyond it, which shows that the timer goes on after wrapping.
    for (long expected : {1L, 2L, 0L, 1L}) {
        advance(3);
        settle();
        EXPECT_EQ(carousel->currentIndex(), expected);
        EXPECT_EQ(carousel->pageControl()->currentPage(), expected);
    }
    ASSERT_TRUE(driver.tap(carousel));
    // The tap reports the page in view at that moment, which is index 1 after the four steps
    // above.
    EXPECT_EQ(tapped, std::vector<long>{1});
    // Swiping left past the last page comes back to the first.
    carousel->scrollToIndexAnimated(2, false);
    ASSERT_TRUE(driver.swipe(carousel, Driver::Direction::Left));
    settle();
    EXPECT_EQ(carousel->currentIndex(), 0);

    // The dots at the right end 10 points before the edge, as wide as three dots.
    carousel->setPageControlAlignment(CarouselView::PageControlAlignment::Right);
    settle();
    // The left edge is 320 - 48 - 10 = 262, and the 20-point row sits at the bottom of the
    // 150-point carousel, at y = 130.
    EXPECT_EQ(carousel->pageControl()->frame(), Rect(320 - 48 - 10, 130, 48, 20));
}

TEST_F(KitTest, PullToRefreshAndLoadMore) {
    auto table = std::make_shared<ScrollView>(Rect(0, 0, 320, 500));
    table->setContentSize({320, 1000});
    root->addSubview(table);
    int refreshes = 0, loads = 0;
    // The block only counts; the header stays in its refreshing state until endRefreshing() is
    // called.
    auto header = RefreshHeader::headerWithRefreshingBlock([&] { ++refreshes; });
    header->setAutomaticallyChangeAlpha(true);
    header->attachTo(table);
    auto footer = RefreshFooter::footerWithRefreshingBlock([&] { ++loads; });
    footer->attachTo(table);
    settle();
    // With the automatic alpha on, the header is fully transparent while nothing is being pulled.
    EXPECT_DOUBLE_EQ(header->alpha(), 0);

    // A short pull does nothing; a long one refreshes and keeps the header in view.
    ASSERT_TRUE(driver.pullToRefresh(table, 20));
    EXPECT_EQ(refreshes, 0);
    ASSERT_TRUE(driver.pullToRefresh(table, 120));
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->isRefreshing());
    // While refreshing, the top inset grows by the header's height and the list rests at minus
    // that height, which is what keeps the header visible. Ending the refresh has to undo both.
    EXPECT_DOUBLE_EQ(table->contentInset().top, RefreshHeader::kHeight);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -RefreshHeader::kHeight);
    header->endRefreshing();
    settle();
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);

    // Starting at once, as screens do on their first load.
    header->beginRefreshing();
    settle();
    EXPECT_EQ(refreshes, 2);
    header->endRefreshing();
    settle();

    // Up past the end loads more, until there is no more.
    table->setContentOffset({0, 500});
    ASSERT_TRUE(driver.drag(table, {0, -120}, 20));
    settle();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(footer->isRefreshing());
    // Ends the running load and also blocks further ones, so the same drag leaves the count at 1
    // until the footer is reset.
    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->stateLabel()->text(), "没有更多了");
    table->setContentOffset({0, 500});
    ASSERT_TRUE(driver.drag(table, {0, -120}, 20));
    settle();
    EXPECT_EQ(loads, 1);
    footer->resetNoMoreData();
    EXPECT_EQ(footer->state(), RefreshState::Idle);
}

TEST_F(KitTest, TheLoadMoreFooterRidesBelowTheLastRowFromTheStartNotOverTheFirst) {
    auto list = std::make_shared<ScrollView>(Rect(0, 0, 320, 500));
    // The content is shorter than the list, 300 against 500, so the footer belongs right under the
    // content and not at the bottom of the view.
    list->setContentSize({320, 300});
    root->addSubview(list);
    auto footer = RefreshFooter::footerWithRefreshingBlock([] {});
    footer->attachTo(list);
    settle();
    EXPECT_EQ(footer->frame(), Rect(0, 300, 320, RefreshFooter::kHeight));
    // A page more of rows moves it down with the content's end, undragged.
    list->setContentSize({320, 900});
    settle();
    EXPECT_DOUBLE_EQ(footer->frame().y(), 900);
}

TEST(CodeImagesTest, QrModulesAndPicture) {
    auto modules = QRCodeImage::modulesForText("286519876543210987");
    ASSERT_TRUE(modules);
    // A version 2 symbol has 17 + 4 * 2 = 25 modules on each side.
    EXPECT_EQ(modules->size(), 25u);  // 18 bytes need version 2 at level L
    // The finder pattern's corner and its white ring.
    EXPECT_TRUE((*modules)[0][0]);
    EXPECT_FALSE((*modules)[1][1]);
    auto image = QRCodeImage::imageWithTextSize("286519876543210987", 300);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 300);
    // The picture adds 3 clear modules on each side, 31 across in all, so a module is 300 / 31 =
    // 9.68 pixels wide. Pixel 30 is then just inside the first dark module, while pixel 1 lies in
    // the margin.
    double m = 300.0 / (25 + 6);
    EXPECT_DOUBLE_EQ(image->colorAtPixel(1, 1).alpha, 0);                                  // margin
    EXPECT_DOUBLE_EQ(image->colorAtPixel(static_cast<int>(3 * m + 1), static_cast<int>(3 * m + 1)).alpha, 1);
    // Empty text gives no picture. 8000 bytes are more than the largest QR symbol can hold, 2953
    // at level L, so there are no modules either.
    EXPECT_FALSE(QRCodeImage::imageWithTextSize("", 300));
    EXPECT_FALSE(QRCodeImage::modulesForText(std::string(8000, 'x')));
}

TEST(CodeImagesTest, Code128SymbolsChecksumAndBars) {
    struct Case {
        std::string text;
        std::vector<int> symbols;
    };
    // An even run of digits uses set C, two digits a symbol; the other texts use set B, where a
    // value is the ASCII code less 32, so P is 48. The check symbol is the start value plus each
    // value times its position, modulo 103: for 123456, 105 + 12 + 2 * 34 + 3 * 56 = 353, which
    // leaves 44. 106 is the stop.
    for (const Case& c : std::vector<Case>{{"PJJ123C", {104, 48, 42, 42, 17, 18, 19, 35, 55, 106}},
                                           {"123456", {105, 12, 34, 56, 44, 106}},
                                           {"12345", {104, 17, 18, 19, 20, 21, 90, 106}}}) {
        SCOPED_TRACE(c.text);
        auto s = BarcodeImage::code128Symbols(c.text);
        ASSERT_TRUE(s);
        EXPECT_EQ(*s, c.symbols);
    }
    auto modules = BarcodeImage::code128Modules("123456");
    ASSERT_TRUE(modules);
    EXPECT_EQ(modules->size(), 11u * 5 + 13);  // five symbols of 11 modules, the stop of 13
    // A symbol starts with a bar and the stop pattern ends with one, so both ends are dark.
    EXPECT_TRUE(modules->front());
    EXPECT_TRUE(modules->back());
    // Characters outside the code's sets and empty text give no symbols.
    EXPECT_FALSE(BarcodeImage::code128Symbols("价格"));
    EXPECT_FALSE(BarcodeImage::code128Symbols(""));
    auto image = BarcodeImage::code128ImageWithText("123456");
    ASSERT_TRUE(image);
    // 68 modules of bars and 20 of margin, at 2 points each, make 176.
    EXPECT_DOUBLE_EQ(image->size().width, (11 * 5 + 13 + 20) * 2.0);
}

// A minimal observable object with one key; other keys read as an empty Value.
class Observed : public KeyValueObservable {
public:
    Value valueForKey(const std::string& key) const override { return key == "status" ? Value(status_) : Value(); }
    void setStatus(int s) {
        Value old = status_;
        // The new value is stored before the notice goes out, so whoever reads the key in response
        // sees the new value, while the old one travels with the notice. The notice is sent even
        // for an equal value.
        status_ = s;
        didChangeValueForKey("status", old);
    }

private:
    int status_ = 0;
};

TEST(KeyValueObserverTest, OldAndNewValuesUntilTheObserverGoes) {
    auto object = std::make_shared<Observed>();
    std::vector<std::pair<Value, Value>> seen;
    {
        KeyValueObserver observer;
        // The initial option calls the block at once with the current value, before any change;
        // that is the first of the three calls counted below.
        observer.observe(object, "status", [&](const Value& o, const Value& n) { seen.emplace_back(o, n); },
                         KeyValueObservingOptionInitial);
        object->setStatus(1);
        object->setStatus(1);  // no change, no call
        object->setStatus(2);
        EXPECT_TRUE(object->isObserved("status"));
    }
    // The observer has left its scope, which ends the observation, so this change adds no call.
    object->setStatus(3);
    EXPECT_FALSE(object->isObserved("status"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].second, 0);  // the initial call
    EXPECT_EQ(seen[1], std::make_pair(Value(0), Value(1)));
    EXPECT_EQ(seen[2], std::make_pair(Value(1), Value(2)));

    // An object that goes first is simply forgotten.
    KeyValueObserver observer;
    auto shortLived = std::make_shared<Observed>();
    observer.observe(shortLived, "status", [](const Value&, const Value&) {});
    // The object goes while the observer still has it registered; unobserveAll() must then cope
    // with the missing object and leave no observation behind.
    shortLived.reset();
    observer.unobserveAll();
    EXPECT_EQ(observer.observationCount(), 0u);
}

}  // namespace
