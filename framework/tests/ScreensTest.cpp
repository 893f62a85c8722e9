/*
 * Shows the framework's screens in a test window and checks what a user would see of them. The
 * tests post keyboard notifications, switch sub pages and answer alerts by button title, then
 * compare frames, counters and exit statuses. Small subclasses and delegates count their
 * callbacks, which tells a reused page from a new one and a retry from a first attempt. The
 * startup tests launch an application delegate before they show a page, and record exit requests
 * so that an exit button does not end the test process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "framework/DavedAlertMgr.h"
#include "framework/DavedBaseAppDelegate.h"
#include "framework/DavedBaseViewController.h"
#include "framework/DavedLoadingBar.h"
#include "framework/DavedMultiSubViewController.h"
#include "framework/DavedService.h"
#include "framework/DavedStartupViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

class Screens : public platform::testing::UiTest {
protected:
    // A keyboard notification with a begin frame of that height.
    static void keyboard(const char* name, double height) {
        // The frame stands at the foot of a 320 by 568 screen: a height of 216 puts its top at y =
        // 352.
        Value info{{KeyboardFrameBeginUserInfoKey, toValue(Rect{{0, 568 - height}, {320, height}})}};
        NotificationCenter::defaultCenter().post(name, nullptr, info);
    }
};

TEST_F(Screens, TheEditedFieldMovesOutOfTheKeyboardsWay) {
    auto page = std::make_shared<DavedBaseViewController>();
    window->setRootViewController(page);
    settle();
    double screen = Screen::mainScreen().applicationFrame().size.height;  // 548
    auto moved = std::make_shared<View>(Rect{{0, 0}, {320, screen}});
    page->view()->addSubview(moved);
    page->setMovedView(moved);
    auto field = std::make_shared<TextField>(Rect{{0, 0}, {200, 40}});
    // Differs from -1, which movedTag() gives while nothing has moved, so the tag shows which
    // field caused the move.
    field->setTag(7);
    moved->addSubview(field);

    // Its bottom lies 100 points above the keyboard's top: no move.
    field->setFrame({{0, screen - 216 - 100 - 40}, {200, 40}});
    // The page learns of the edited field here, before the keyboard appears. In the view's 548
    // points the keyboard starts at 548 - 216 = 332, and the field ends at 232.
    page->textFieldDidBeginEditing(*field);
    keyboard(KeyboardDidShowNotification, 216);
    EXPECT_EQ(page->movedTag(), -1);
    EXPECT_EQ(page->keyboardSize().height, 216);
    EXPECT_EQ(moved->frame().origin.y, 0);

    // Covered by 50 points: up by 50, and down by 50 when the keyboard hides.
    field->setFrame({{0, screen - 216 + 50 - 40}, {200, 40}});
    // The field now spans 342 to 382 and the keyboard starts at 332. The notification alone makes
    // the page measure again; editing is not announced a second time.
    keyboard(KeyboardDidShowNotification, 216);
    EXPECT_EQ(page->movedTag(), 7);
    EXPECT_FLOAT_EQ(page->movedDistance(), 50);
    EXPECT_EQ(moved->frame().origin.y, -50);
    keyboard(KeyboardDidHideNotification, 216);
    EXPECT_EQ(moved->frame().origin.y, 0);
    EXPECT_EQ(page->movedDistance(), 0);

    // A scroll view whose offset dropped meanwhile keeps it; the distance is cleared all the same.
    auto scroll = std::make_shared<ScrollView>(Rect{{0, 0}, {320, screen}});
    // Content taller than the frame leaves room to scroll, since a scroll view is moved by its
    // content offset and not by its frame.
    scroll->setContentSize({320, 2000});
    page->view()->addSubview(scroll);
    page->setMovedView(scroll);
    auto inner = std::make_shared<TextField>(Rect{{0, screen - 100}, {200, 40}});
    scroll->addSubview(inner);
    page->textFieldDidBeginEditing(*inner);
    keyboard(KeyboardDidShowNotification, 216);
    ASSERT_GT(page->movedDistance(), 0);
    double distance = page->movedDistance();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, distance);
    // Stands for a user scrolling back while the keyboard is up. Taking the full distance off now
    // would leave the offset at -10.
    scroll->setContentOffset({0, distance - 10});
    keyboard(KeyboardDidHideNotification, 216);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, distance - 10);
    EXPECT_EQ(page->movedDistance(), 0);

    // Off screen, the page no longer listens.
    page->viewWillDisappear(false);
    // The inner field is still covered, so a page that handled this notification would report a
    // distance above 0.
    keyboard(KeyboardDidShowNotification, 216);
    EXPECT_EQ(page->movedDistance(), 0);
}

// Shows and hides are paired by a count: the covered view loses its touches while the bar is up
// and gets them back when the count returns to 0.
TEST_F(Screens, LoadingBarCountsItsShowsAndGivesTouchesBack) {
    auto covered = std::make_shared<View>(Rect{{0, 0}, {320, 400}});
    window->addSubview(covered);
    auto shared = std::make_shared<DavedLoadingBar>();
    shared->show(covered);
    shared->show(covered);
    EXPECT_FALSE(covered->isUserInteractionEnabled());
    EXPECT_EQ(shared->superview(), covered);
    EXPECT_EQ(shared->frame().size, (Size{320, 400}));
    EXPECT_EQ(shared->indicator()->center(), (Point{160, 200}));
    shared->hide();
    EXPECT_EQ(shared->superview(), covered);  // one show still stands
    shared->hide();
    EXPECT_FALSE(shared->superview());
    EXPECT_TRUE(covered->isUserInteractionEnabled());
    // A hide without a show must not take the count to -1, or the next show would only bring it
    // back to 0.
    shared->hide();
    EXPECT_EQ(shared->showCount(), 0);
    shared->setDisplayStyle("gray");
    EXPECT_EQ(shared->indicator()->style(), ActivityIndicatorViewStyle::Gray);
    // The style name is matched by case: "GRAY" is unknown and gives White, rather than keeping
    // the Gray set just before.
    shared->setDisplayStyle("GRAY");
    EXPECT_EQ(shared->indicator()->style(), ActivityIndicatorViewStyle::White);
}

TEST_F(Screens, AlertManagerShowsATaggedAlertWithAtMostTwoOtherButtons) {
    auto alert = DavedAlertMgr::showTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        42, "标题", "内容", {}, std::string("取消"), {"一", "二", "三"});
    EXPECT_EQ(alert->tag(), 42);
    EXPECT_TRUE(alert->isVisible());
    // The cancel button and two of the three other titles: "二" is last, at index 2, and "三" is
    // dropped.
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "二");
    EXPECT_TRUE(Driver().answerAlert("取消"));
}

// Supplies pages 0 and 1 and answers a higher index with null, as a delegate that has no such
// page.
class Pages : public DavedMultiSubViewDelegate {
public:
    std::shared_ptr<ViewController> createSubViewController(long index) override {
        // Counted before the index is checked, so a refused request counts too.
        ++made;
        if (index > 1) return nullptr;
        return std::make_shared<ViewController>();
    }
    void subviewWillSwitchParent(ViewController&, DavedMultiSubViewController&) override { ++switches; }
    int made = 0, switches = 0;
};

TEST_F(Screens, SubPagesAreMadeOnceAndSwitched) {
    auto container = std::make_shared<DavedMultiSubViewController>();
    auto pages = std::make_shared<Pages>();
    container->setDelegate(pages);
    auto content = std::make_shared<View>(Rect{{0, 64}, {320, 400}});
    container->view()->addSubview(content);
    // Set before the container enters the window, because appearing already places page 0 in this
    // view.
    container->setContentView(content);
    EXPECT_EQ(container->currentSubViewIndex(), -1);
    window->setRootViewController(container);
    settle();
    EXPECT_EQ(container->currentSubViewIndex(), 0);  // shown on appearing
    auto first = container->subCtls().at(0);
    // The page fills the content view in that view's own coordinates, so its origin is 0 and not
    // 64.
    EXPECT_EQ(first->view()->frame(), (Rect{{0, 0}, {320, 400}}));
    container->switchSubCtl(0);
    EXPECT_EQ(pages->made, 1);
    container->switchSubCtl(1);
    EXPECT_EQ(content->subviews().size(), 1u);
    EXPECT_FALSE(first->view()->superview());
    container->switchSubCtl(0);
    EXPECT_EQ(container->subCtls().at(0), first);  // reused
    EXPECT_EQ(pages->made, 2);
    // Four showings were asked for, the one on appearing included, but page 0 was once requested
    // while already on screen, which leaves three switches.
    EXPECT_EQ(pages->switches, 3);
    container->switchSubCtl(5);  // the delegate has none: nothing changes
    EXPECT_EQ(container->currentSubViewIndex(), 0);
    EXPECT_EQ(first->view()->superview(), content);
}

// A startup page whose result the test chooses. The code and the counters are atomic, so they can
// be used by the test even while initApp runs on another thread.
class Startup : public DavedStartupViewController {
public:
    long long initApp(std::string& message) override {
        ++inits;
        // Without a text the message stays as the caller passed it in.
        if (!text.empty()) message = text;
        return code;
    }
    void onInitComplete() override { ++completes; }
    void updateApp() override { ++updates; }
    // The test reaches this with code 1234; a false answer ends in exit status -2.
    bool processInitResult(long long) override { return accept; }
    std::atomic<long long> code{0};
    std::string text;
    bool accept = true;
    std::atomic<int> inits{0}, completes{0}, updates{0};
};

class StartupScreens : public Screens {
protected:
    void SetUp() override {
        Screens::SetUp();
        // The lock lets an exit be requested on one thread while the test reads the list on
        // another.
        ProcessExit::setHandler([this](int status) {
            std::lock_guard lock(mutex);
            exits_.push_back(status);
        });
        app = std::make_shared<DavedBaseAppDelegate>();
        Application::sharedApplication().setDelegate(app);
        app->applicationDidFinishLaunchingWithOptions(Application::sharedApplication(), nullptr);
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture does. The service
        // is ended while its delegate is still installed.
        ProcessExit::setHandler(nullptr);
        app->davedService()->endService();
        Application::sharedApplication().setDelegate(nullptr);
        Screens::TearDown();
    }
    std::shared_ptr<Startup> start(long long code, std::string text = {}) {
        auto page = std::make_shared<Startup>();
        // Code and text are set before the page enters the window, because showing it starts
        // initApp.
        page->code = code;
        page->text = std::move(text);
        window->setRootViewController(page);
        EXPECT_TRUE(platform::testing::waitFor([&] { return page->inits > 0; }));
        settle();
        return page;
    }
    // Waits for an alert and gives the last one in the list, or null when none came in time, so
    // callers assert the result first.
    std::shared_ptr<AlertView> alert() {
        platform::testing::waitFor([] { return !AlertView::visibleAlerts().empty(); });
        auto alerts = AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    std::vector<int> exits() {
        std::lock_guard lock(mutex);
        return exits_;
    }
    std::mutex mutex;
    std::vector<int> exits_;
    std::shared_ptr<DavedBaseAppDelegate> app;
};

TEST_F(StartupScreens, InstallsTheNavigationControllerAndCompletes) {
    auto page = start(0);
    ASSERT_TRUE(app->mMainNav());
    EXPECT_TRUE(app->mMainNav()->isNavigationBarHidden());
    ASSERT_TRUE(platform::testing::waitFor([&] { return page->completes == 1; }));
}

TEST_F(StartupScreens, CodesShowTheirAlertsAndTheAnswersDecide) {
    auto update = start(DavedStartupViewController::kNewVersion);
    auto prompt = alert();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->tag(), 9997);
    EXPECT_EQ(prompt->title(), "温馨提示");
    EXPECT_EQ(prompt->message(), "！");  // the message as the step left it
    // Declining the optional update does not stop the startup: it completes.
    ASSERT_TRUE(Driver().answerAlert("取消"));
    EXPECT_EQ(update->completes, 1);

    auto retry = start(DavedStartupViewController::kInitFailed, "");
    retry->text = "";
    ASSERT_TRUE(alert());
    ASSERT_TRUE(Driver().answerAlert("重试"));
    // The first run came from start(), the second from the retry button on the same page. The code
    // is unchanged, so the alert comes back.
    ASSERT_TRUE(platform::testing::waitFor([&] { return retry->inits == 2; }));
    ASSERT_TRUE(alert());
    ASSERT_TRUE(Driver().answerAlert("退出"));
    EXPECT_EQ(exits(), (std::vector<int>{-1}));

    auto retired = start(DavedStartupViewController::kVersionRetired, "停用了");
    auto stop = alert();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->message(), "停用了");
    EXPECT_EQ(stop->numberOfButtons(), 1);
    ASSERT_TRUE(Driver().answerAlert("退出"));
    // Statuses add up over the test: the first -1 is from the failed start above, the second from
    // this alert.
    EXPECT_EQ(exits(), (std::vector<int>{-1, -1}));

    auto must = start(DavedStartupViewController::kMustUpdate);
    // This code calls updateApp without an answer from the user.
    EXPECT_EQ(must->updates, 1);

    auto odd = start(1234);
    EXPECT_EQ(exits().size(), 2u);
    // While accept was true the unknown code added no exit. Running the step again on the same
    // page with false gives -2, distinct from the -1 of the exit button.
    odd->accept = false;
    odd->doInitApp();
    ASSERT_TRUE(platform::testing::waitFor([&] { return exits().size() == 3; }));
    EXPECT_EQ(exits().back(), -2);
}

}  // namespace
