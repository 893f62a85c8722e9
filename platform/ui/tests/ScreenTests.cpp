// Screens: lifecycle, navigation, tabs, presenting, and the layout under the bars.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;
using platform::testing::UiTest;

namespace {
// Records its lifecycle calls as words.
class Recorder : public ViewController {
public:
    // The log belongs to the test and is kept as a bare pointer, so it must outlive the screen.
    // Several recorders can share one log, which is what makes the order of calls between screens
    // visible.
    explicit Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void viewDidLoad() override { log_->push_back(name_ + ".load"); }
    void viewWillAppear(bool) override { log_->push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_->push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_->push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_->push_back(name_ + ".didDisappear"); }
    void didReceiveMemoryWarning() override { log_->push_back(name_ + ".memory"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;
}  // namespace

// Adds nothing to UiTest; it gives these tests a group of their own, with window and driver coming
// from the base.
class Screens : public UiTest {
protected:
};

TEST_F(Screens, PushAndPopCallTheLifecycleInOrder) {
    Log log;
    auto a = std::make_shared<Recorder>("A", &log);
    auto b = std::make_shared<Recorder>("B", &log);
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    // Runs what is pending to its end, so the didAppear call has arrived before the log is
    // compared.
    driver.settle();
    EXPECT_EQ(log, (Log{"A.load", "A.willAppear", "A.didAppear"}));

    log.clear();
    nav->pushViewControllerAnimated(b, true);
    // Checked before settling on purpose. The will calls come at once, with the loading of the new
    // view ahead of them, while the did calls wait for the animation to end.
    EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear"}));
    driver.settle();
    EXPECT_EQ(log, (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(nav->topViewController(), b);
    // A covered screen stays on the stack, but its view is taken out of the window.
    EXPECT_FALSE(a->view()->window());

    log.clear();
    ASSERT_TRUE(driver.back());
    // The same pattern as the push with the roles changed: the leaving screen is told first in
    // both phases. B.load is missing because its view is already there.
    EXPECT_EQ(log, (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_FALSE(b->parentViewController());

    // The view loads only once however often the screen shows.
    log.clear();
    // Without animation both moves are complete when the calls return, so no settle is needed
    // before the log is read.
    nav->pushViewControllerAnimated(b, false);
    nav->popToRootViewControllerAnimated(false);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.load"), 0);
}

TEST_F(Screens, PopToAScreenSkipsTheOnesBetween) {
    Log log;
    auto a = std::make_shared<Recorder>("A", &log), b = std::make_shared<Recorder>("B", &log),
         c = std::make_shared<Recorder>("C", &log);
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    nav->pushViewControllerAnimated(b, false);
    nav->pushViewControllerAnimated(c, false);
    log.clear();
    // Gives back the screens that were taken off, here B and C. Calls go just to C, which was
    // showing, and to A, which will show; B was covered already and hears nothing.
    auto popped = nav->popToViewControllerAnimated(a, false);
    EXPECT_EQ(popped.size(), 2u);
    EXPECT_EQ(log, (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
    // A is on top by now, so there is nothing to take off and the result is empty.
    EXPECT_TRUE(nav->popToViewControllerAnimated(a, false).empty());
    // The stack keeps its last screen, and the null tells the caller that nothing was popped.
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);  // the root stays
}

TEST_F(Screens, AppearanceCallsTellAPushOrPopFromBeingCoveredOrUncovered) {
    // Records, at each appearance call, whether the screen is moving to or from the stack.
    class Mover : public ViewController {
    public:
        explicit Mover(Log* log) : log_(log) {}
        // The flag has to be read inside the call. It holds for the length of the transition and
        // is false again afterwards, as the checks after settle show.
        void viewWillAppear(bool) override { log_->push_back(isMovingToParentViewController() ? "to" : "shown"); }
        void viewWillDisappear(bool) override { log_->push_back(isMovingFromParentViewController() ? "from" : "covered"); }

    private:
        Log* log_;
    };
    Log a, b;
    auto first = std::make_shared<Mover>(&a), second = std::make_shared<Mover>(&b);
    auto nav = std::make_shared<NavigationController>(first);
    window->setRootViewController(nav);
    driver.settle();
    nav->pushViewControllerAnimated(second, true);
    driver.settle();
    // The push is over, so the flag must not linger; otherwise a later uncovering would look like
    // another push.
    EXPECT_FALSE(second->isMovingToParentViewController());
    ASSERT_TRUE(driver.back());
    EXPECT_FALSE(second->isMovingFromParentViewController());
    // The second round repeats push and pop without animation, so the flags are tested on both
    // ways through the stack.
    nav->pushViewControllerAnimated(second, false);
    nav->popToRootViewControllerAnimated(false);
    // The root was given to the stack when it was built, so even its first appearance counts as
    // shown and not as a push. After that each push of second covers it and each pop uncovers it.
    EXPECT_EQ(a, (Log{"shown", "covered", "shown", "covered", "shown"}));
    // Two pushes and two pops of the same screen, one pair animated and one not.
    EXPECT_EQ(b, (Log{"to", "from", "to", "from"}));
}

TEST_F(Screens, ChildScreenInANavigationViewGetsAppearanceAndFindsTheStack) {
    Log log;
    auto page = std::make_shared<Recorder>("Page", &log);
    auto nav = std::make_shared<NavigationController>(page);
    window->setRootViewController(nav);
    driver.settle();
    log.clear();
    auto child = std::make_shared<Recorder>("Child", &log);
    // The order is add the child, place its view, then report the move. The parent is on screen
    // already, so the child gets its load and both appearance calls without any settle.
    page->addChildViewController(child);
    page->view()->addSubview(child->view());
    child->didMoveToParentViewController(page.get());
    EXPECT_EQ(log, (Log{"Child.load", "Child.willAppear", "Child.didAppear"}));
    // The child was never pushed; it finds the stack through its parent.
    EXPECT_EQ(child->navigationController(), nav);
    EXPECT_EQ(child->appearState(), AppearState::Appeared);

    // When its parent is covered, the child disappears with it.
    log.clear();
    // The pushed screen is held by the stack alone. In both phases the parent is told before its
    // child.
    nav->pushViewControllerAnimated(std::make_shared<ViewController>(), false);
    EXPECT_EQ(log, (Log{"Page.willDisappear", "Child.willDisappear", "Page.didDisappear", "Child.didDisappear"}));
}

TEST_F(Screens, BackButtonTitleHidingAndBarItemsWithCustomViews) {
    auto a = std::make_shared<ViewController>();
    a->setTitle("首页");
    auto b = std::make_shared<ViewController>();
    b->setTitle("详情");
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    nav->pushViewControllerAnimated(b, false);
    driver.settle();
    EXPECT_TRUE(driver.findByText("详情"));
    // The back button carries the title of the screen it leads to, not of the one showing.
    EXPECT_EQ(nav->navigationBar()->backButton()->currentTitle(), "首页");
    // An item made from a view uses that very view. The checks below compare pointers, so a
    // wrapper around it or a copy would fail them.
    auto dotHolder = std::make_shared<View>(Rect{0, 0, 44, 44});
    auto item = std::make_shared<BarButtonItem>(dotHolder);
    b->navigationItem()->setRightBarButtonItem(item);
    b->navigationItem()->setHidesBackButton(true);
    driver.settle();
    EXPECT_EQ(item->view(), dotHolder);
    EXPECT_EQ(dotHolder->superview(), nav->navigationBar());
    // The button object remains, so it can be asked for its superview, but it hangs on nothing
    // while hidden.
    EXPECT_FALSE(nav->navigationBar()->backButton()->superview());
    // A screen's own subview of the bar survives the bar's layouts.
    auto mine = std::make_shared<View>(Rect{0, 0, 10, 10});
    mine->setTag(77);
    nav->navigationBar()->addSubview(mine);
    // The new title makes the bar lay itself out again. A layout that cleared all subviews and
    // rebuilt its own would lose the tagged view here.
    b->setTitle("新标题");
    driver.settle();
    EXPECT_EQ(nav->navigationBar()->viewWithTag(77), mine);
    EXPECT_TRUE(driver.findByText("新标题"));
}

TEST_F(Screens, TheBarTitleTakesTheRoomOfHiddenItemsAndMovesOffCentreBeforeItIsCut) {
    auto page = std::make_shared<ViewController>();
    const std::string title = "流量币兑换记录明细";
    page->setTitle(title);
    auto nav = std::make_shared<NavigationController>(page);
    window->setRootViewController(nav);
    // Makes a right-hand button of 44 by 44, hidden or not; the test later flips the flag on the
    // same object.
    auto item = [](bool hidden) {
        auto b = std::make_shared<Button>(Rect{0, 0, 44, 44});
        b->setTitleForState("分享");
        b->setTitleColorForState(Color::systemBlue());
        b->setHidden(hidden);
        return b;
    };
    auto back = std::make_shared<Button>(Rect{0, 0, 22, 22});
    back->setTitleForState("<");
    back->setTitleColorForState(Color::systemBlue());
    page->navigationItem()->setLeftBarButtonItems({std::make_shared<BarButtonItem>(back)});
    auto shown = item(false), hidden = item(true);
    // Both items stay in the list throughout. What changes is whether the second one's view is
    // hidden, and the bar must then give its room to the title.
    page->navigationItem()->setRightBarButtonItems(
        {std::make_shared<BarButtonItem>(shown), std::make_shared<BarButtonItem>(hidden)});
    driver.settle();
    auto label = nav->navigationBar()->titleLabel();
    // Asking with an empty size gives the width of the whole title. The frame must have this width
    // in both cases, which is how the test knows that nothing was cut.
    const double natural = label->sizeThatFits({}).width;
    struct Case {
        bool secondHidden;
        bool centred;
    };
    // With the second button hidden there is room to keep the title in the middle of the bar. With
    // both shown, the right side takes too much for that, so the title has to move off centre
    // while keeping its full width.
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.secondHidden);
        hidden->setHidden(c.secondHidden);
        // Asks for a new layout explicitly after the flag on the item's view has changed, so the
        // label's frame is computed afresh for this case.
        nav->navigationBar()->setNeedsLayout();
        driver.settle();
        Rect f = label->frame();
        EXPECT_DOUBLE_EQ(f.width(), natural);
        // 160 is the middle of the 320 point bar. Half a point of play allows for rounding, and
        // the result is compared with c.centred, so the second case fails if the title stays in
        // the middle.
        EXPECT_EQ(std::abs(f.center().x - 160) < 0.5, c.centred);
        EXPECT_GT(f.x(), back->frame().maxX());
        for (auto& b : {shown, hidden}) {
            // A hidden button keeps its frame, and the title may run over it. Just the visible
            // ones set a limit.
            if (!b->isHidden()) {
                EXPECT_LT(f.maxX(), b->frame().x());
            }
        }
        EXPECT_TRUE(LayoutCheck::check(*nav->navigationBar()).empty());
    }
}

// Back is a finger on the top left: what a screen shows there is tapped and
// does what the screen says; only where nothing shows there does it pop.
TEST_F(Screens, BackTapsWhatTheScreenShowsOnTheTopLeftOfItsBar) {
    // One value for each thing that can stand on the top left. The number printed by SCOPED_TRACE
    // is the position in this list, counted from 0, so OwnBar is 4.
    enum class Left { BarBack, LeftItem, HiddenLeftItem, PictureInAHolder, OwnBar, OwnBarOverAnother, Nothing };
    struct Case {
        Left left;
        bool popped;  // else the screen's own action ran and it stays
    };
    // Each round builds its own stack, button and counters, so a tap or a pop in one case cannot
    // be counted in another.
    for (Case c : {Case{Left::BarBack, true}, Case{Left::LeftItem, false}, Case{Left::HiddenLeftItem, true},
                   Case{Left::PictureInAHolder, false}, Case{Left::OwnBar, false}, Case{Left::OwnBarOverAnother, false},
                   Case{Left::Nothing, true}}) {
        SCOPED_TRACE(static_cast<int>(c.left));
        auto home = std::make_shared<ViewController>();
        auto page = std::make_shared<ViewController>();
        auto nav = std::make_shared<NavigationController>(home);
        window->setRootViewController(nav);
        nav->pushViewControllerAnimated(page, false);
        int tapped = 0;
        auto button = std::make_shared<Button>(Rect{0, 0, 44, 44});
        button->setImageForState(Image::named("back.png"));
        // Counts taps on the screen's own button. Exactly one of two things must happen per round:
        // this runs once and the page stays, or it does not run and the page is popped.
        button->addTargetActionForControlEvents([&](Control&) { ++tapped; }, ControlEventTouchUpInside);
        // Declared outside the switch because they are needed after it, to take the bars off the
        // navigation bar at the end of the round.
        std::shared_ptr<View> ownBar, barUnder;
        int tappedUnder = 0;
        switch (c.left) {
            // Nothing is set, so the navigation bar's own back button is what the finger meets.
            case Left::BarBack:
                break;
            case Left::LeftItem:
                page->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(button));
                break;
            case Left::HiddenLeftItem:
                // The item is there but its button cannot be seen, so it must not take the tap,
                // and the page is popped.
                button->setHidden(true);
                page->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(button));
                break;
            // The item's view is a plain holder that does nothing on a tap itself. The button lies
            // inside it beside an empty 10 point view, so the driver has to look within the holder
            // to find what can be tapped.
            case Left::PictureInAHolder: {
                auto holder = std::make_shared<View>(Rect{0, 0, 60, 44});
                holder->addSubview(std::make_shared<View>(Rect{0, 0, 10, 44}));
                holder->addSubview(button);
                page->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(holder));
                break;
            }
            case Left::OwnBar:
                // A bar of the screen's own laid over the navigation bar; its title takes no taps.
                page->navigationItem()->setHidesBackButton(true);
                ownBar = std::make_shared<View>(Rect{0, 0, 320, 44});
                ownBar->addSubview(button);
                nav->navigationBar()->addSubview(ownBar);
                break;
            case Left::OwnBarOverAnother: {
                // The bar of the screen under it left on the navigation bar: the finger meets the front one.
                page->navigationItem()->setHidesBackButton(true);
                barUnder = std::make_shared<View>(Rect{0, 0, 320, 44});
                auto under = std::make_shared<Button>(Rect{0, 0, 44, 44});
                under->setImageForState(Image::named("back.png"));
                under->addTargetActionForControlEvents([&](Control&) { ++tappedUnder; }, ControlEventTouchUpInside);
                barUnder->addSubview(under);
                nav->navigationBar()->addSubview(barUnder);
                ownBar = std::make_shared<View>(Rect{0, 0, 320, 44});
                ownBar->addSubview(button);
                // Added after barUnder and so drawn in front of it. Both buttons cover the same 44
                // points, and tappedUnder staying at 0 proves that the front one got the tap.
                nav->navigationBar()->addSubview(ownBar);
                break;
            }
            case Left::Nothing:
                // Neither a back button nor an item shows. The driver is still expected to leave
                // the page in this case, so popped is true.
                page->navigationItem()->setHidesBackButton(true);
                break;
        }
        driver.settle();
        ASSERT_TRUE(driver.back()) << driver.lastFailure();
        EXPECT_EQ(nav->topViewController(), c.popped ? home : page);
        EXPECT_EQ(tapped, c.popped ? 0 : 1);
        EXPECT_EQ(tappedUnder, 0);
        if (ownBar) ownBar->removeFromSuperview();
        if (barUnder) barUnder->removeFromSuperview();
    }
}

// A control that shows only a picture is listed and tapped by the picture's
// name; one with a title, and a picture that takes no taps, by nothing more.
TEST_F(Screens, AControlWithoutTextIsNamedAndTappedByItsPicture) {
    auto page = std::make_shared<ViewController>();
    window->setRootViewController(page);
    // One counter for each control that could answer, so a tap that lands on the wrong one is seen
    // as well as one that is lost.
    int backs = 0, closes = 0, titled = 0;
    auto back = std::make_shared<Button>(Rect{10, 30, 44, 44});
    back->setImageForState(Image::named("back.png"));
    back->addTargetActionForControlEvents([&](Control&) { ++backs; }, ControlEventTouchUpInside);
    // A picture laid inside a view that takes taps.
    auto close = std::make_shared<View>(Rect{60, 30, 44, 44});
    close->addSubview(std::make_shared<ImageView>(Image::named("webClosed.png")));
    close->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++closes; }));
    // Has the same picture as close, but a title too. It must go by its title, so a tap on the
    // picture's name must leave titled at 0.
    auto ok = std::make_shared<Button>(Rect{110, 30, 80, 44});
    ok->setTitleForState("确定");
    ok->setImageForState(Image::named("webClosed.png"));
    ok->addTargetActionForControlEvents([&](Control&) { ++titled; }, ControlEventTouchUpInside);
    // Shows the same picture as the back button but has neither an action nor a recognizer, so it
    // must not compete for the name.
    auto plain = std::make_shared<ImageView>(Image::named("back.png"));
    plain->setFrame({200, 30, 44, 44});
    // A panel that a tap closes is not named by an icon among its texts.
    auto panel = std::make_shared<View>(Rect{0, 100, 320, 200});
    auto icon = std::make_shared<ImageView>(Image::named("webClosed.png"));
    icon->setFrame({10, 10, 20, 20});
    auto note = std::make_shared<Label>(Rect{40, 10, 200, 20});
    note->setText("说明");
    panel->addSubview(icon);
    panel->addSubview(note);
    // The recognizer has no action. It is there to make the panel a view that takes taps, which
    // together with the icon might wrongly earn it the picture's name.
    panel->addGestureRecognizer(std::make_shared<TapGestureRecognizer>());
    for (auto& v : std::vector<std::shared_ptr<View>>{back, close, ok, plain, panel}) page->view()->addSubview(v);
    driver.settle();
    const std::string outline = driver.outline();
    EXPECT_NE(outline.find("Button (10,30,44,44) [picture \"back.png\"]"), std::string::npos) << outline;
    EXPECT_NE(outline.find("View (60,30,44,44) [picture \"webClosed.png\"]"), std::string::npos) << outline;
    // The line break straight after the title is part of the check: it proves that no picture mark
    // follows. The next two checks use it in the same way for the plain picture and the panel.
    EXPECT_NE(outline.find("Button (110,30,80,44) \"确定\"\n"), std::string::npos) << outline;
    EXPECT_NE(outline.find("ImageView (200,30,44,44)\n"), std::string::npos) << outline;
    EXPECT_NE(outline.find("View (0,100,320,200)\n"), std::string::npos) << outline;
    ASSERT_TRUE(driver.tapText("back.png")) << driver.lastFailure();
    // Three views show this picture: close, ok and the icon in the panel. The tap has to reach
    // close, the one that is named by it.
    ASSERT_TRUE(driver.tapText("webClosed.png")) << driver.lastFailure();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(titled, 0);
    back->setHidden(true);
    // The plain image view with the same picture is still visible, yet the tap must fail and not
    // fall to it. The message names the hidden button, so the reader learns why.
    EXPECT_FALSE(driver.tapText("back.png"));
    EXPECT_EQ(driver.lastFailure(), "Button \"back.png\" is hidden");
}

// A picture without a name (downloaded, or made in code) is marked by its
// pixels: two items' pictures differ in the outline, the same pixels read
// alike, and a named picture keeps its name alone.
TEST_F(Screens, APictureWithoutANameIsMarkedByItsPixels) {
    auto page = std::make_shared<ViewController>();
    window->setRootViewController(page);
    // Encodes a plain colour as PNG and decodes it again. The result is a new image object without
    // a name on each call, so equal digests can come from equal pixels and not from a shared
    // object.
    auto tile = [](Color colour, Size size = {40, 30}) {
        auto image = Image::imageWithColor(colour, size);
        Bytes png = image->pngData();  // as it comes from a server
        return Image::imageWithData(png);
    };
    struct Case {
        const char* what;
        ImagePtr image;
    };
    // Read by index below: 0 and 2 have the same pixels, 1 differs in colour, 3 in width by one
    // point, and 4 has a name. Changing the order breaks those checks.
    const Case cases[] = {
        {"red", tile(Color(1, 0, 0, 1))},
        {"blue", tile(Color(0, 0, 1, 1))},
        {"red again", tile(Color(1, 0, 0, 1))},
        {"red, wider", tile(Color(1, 0, 0, 1), {41, 30})},
        {"named", Image::named("back.png")},
    };
    std::vector<std::shared_ptr<ImageView>> views;
    for (const auto& c : cases) {
        auto view = std::make_shared<ImageView>(c.image);
        // Views are stacked 40 points apart by their index, so the fifth, the named one, is at y
        // 160, which the outline check relies on.
        view->setFrame({0, 40.0 * double(views.size()), 40, 30});
        page->view()->addSubview(view);
        views.push_back(view);
    }
    auto button = std::make_shared<Button>(Rect{100, 0, 40, 30});
    // A background image, not the image of a state, so this also covers the second place where a
    // button can hold a picture.
    button->setBackgroundImageForState(cases[1].image);
    page->view()->addSubview(button);
    driver.settle();
    std::vector<std::string> digests;
    for (auto& v : views) digests.push_back(Driver::pictureDigest(*v));
    // The mark is eight characters long, short enough to stand in a line of the outline.
    EXPECT_EQ(digests[0].size(), 8u);
    EXPECT_NE(digests[0], digests[1]) << "two colours";
    EXPECT_EQ(digests[0], digests[2]) << "the same pixels decoded twice";
    EXPECT_NE(digests[0], digests[3]) << "another size";
    // Empty means no mark: the name is enough. The outline line for this view accordingly ends
    // right after its frame.
    EXPECT_EQ(digests[4], "") << "a named picture";
    // The mark depends on the picture and not on the kind of view: the button reads the same as
    // the image view with the blue tile.
    EXPECT_EQ(Driver::pictureDigest(*button), digests[1]);
    const std::string outline = driver.outline();
    EXPECT_NE(outline.find("ImageView (0,0,40,30) [pixels " + digests[0] + "]\n"), std::string::npos) << outline;
    EXPECT_NE(outline.find("ImageView (0,160,40,30)\n"), std::string::npos) << outline;
    EXPECT_NE(outline.find("Button (100,0,40,30) [pixels " + digests[1] + "]"), std::string::npos) << outline;
    // A view given another picture is read anew.
    views[0]->setImage(cases[1].image);
    // The view had the red mark a moment ago. If the digest were remembered per view and not per
    // picture, the old one would come back here.
    EXPECT_EQ(Driver::pictureDigest(*views[0]), digests[1]);
}

// Words under a clear button (a band that takes its line's taps) are tapped
// through it; words under a button that shows something are covered.
TEST_F(Screens, WordsUnderAClearButtonAreTappedThroughIt) {
    auto page = std::make_shared<ViewController>();
    window->setRootViewController(page);
    struct Case {
        const char* words;
        // Changes one thing about the band above the words. The first case leaves it clear; the
        // others give it a title, a background or an image, each of which alone is enough to cover
        // the words.
        std::function<void(Button&)> look;
        bool reached;
    };
    const Case cases[] = {
        {"一行字", [](Button&) {}, true},
        {"有标题", [](Button& b) { b.setTitleForState("按钮"); }, false},
        {"有底色", [](Button& b) { b.setBackgroundColor(Color(1, 1, 1, 1)); }, false},
        {"有图片", [](Button& b) { b.setImageForState(Image::named("back.png")); }, false},
    };
    int row = 0, taps = 0;
    for (const auto& c : cases) {
        // Row 0 has its label from y 40 to 60 and its band from 30 to 70, so the band covers the
        // label whole. Rows are 60 apart, which leaves 20 points between bands and keeps the cases
        // from touching.
        auto label = std::make_shared<Label>(Rect{20, 40.0 + 60 * row, 200, 20});
        label->setText(c.words);
        auto band = std::make_shared<Button>(Rect{0, 30.0 + 60 * row, 320, 40});
        c.look(*band);
        band->addTargetActionForControlEvents([&](Control&) { ++taps; }, ControlEventTouchUpInside);
        page->view()->addSubview(label);
        // Added after the label, so the band lies in front of it and is what a finger meets first.
        page->view()->addSubview(band);
        ++row;
    }
    driver.settle();
    driver.setCoverPatience(0);  // a covered view is refused at once
    for (const auto& c : cases) {
        const int before = taps;
        EXPECT_EQ(driver.tapText(c.words), c.reached) << c.words;
        // The words are what the driver looks for, but the band's action is what counts the tap.
        // One more tap in the clear case shows that the band got it; in the refused cases no tap
        // may be sent at all.
        EXPECT_EQ(taps - before, c.reached ? 1 : 0) << c.words;
        // rfind with position 0 can match at the start alone, so this asks whether the message
        // begins with the given words. What follows them is left open.
        if (!c.reached) EXPECT_EQ(driver.lastFailure().rfind("Label \"" + std::string(c.words) + "\" is covered by Button", 0), 0u)
                            << driver.lastFailure();
    }
}

TEST_F(Screens, SwipeFromTheLeftEdgeGoesBack) {
    auto a = std::make_shared<ViewController>();
    auto b = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    nav->pushViewControllerAnimated(b, false);
    driver.settle();
    nav->interactivePopGestureRecognizer()->setEnabled(false);
    // Starts 5 points from the left edge and ends at 200 of 320, past the middle. The last point
    // is given twice, so the finger rests before it lifts. With the recognizer off, even this full
    // swipe must leave the page.
    driver.dragAlong({{5, 300}, {60, 300}, {160, 300}, {200, 300}, {200, 300}});
    EXPECT_EQ(nav->topViewController(), b);
    nav->interactivePopGestureRecognizer()->setEnabled(true);
    // A delegate that says no keeps the screen; one that answers nothing lets it go.
    class Refuse : public GestureRecognizerDelegate {
    public:
        bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
    };
    // Held in a local so that the delegate is alive during the drag, whether or not the recognizer
    // keeps it.
    auto refuse = std::make_shared<Refuse>();
    nav->interactivePopGestureRecognizer()->setDelegate(refuse);
    driver.dragAlong({{5, 300}, {60, 300}, {160, 300}, {200, 300}, {200, 300}});
    EXPECT_EQ(nav->topViewController(), b);
    // The base class itself, with nothing overridden, so its default answers apply. The same drag
    // as before now has to pop the page.
    auto silent = std::make_shared<GestureRecognizerDelegate>();
    nav->interactivePopGestureRecognizer()->setDelegate(silent);
    driver.dragAlong({{5, 300}, {60, 300}, {160, 300}, {200, 300}, {200, 300}});
    EXPECT_EQ(nav->topViewController(), a);
    // A drag that starts away from the edge is no swipe back.
    nav->pushViewControllerAnimated(b, false);
    // Covers 200 points, slightly more than the swipe that worked, but begins at 100. The distance
    // is not what is missing, so the starting point decides.
    driver.dragAlong({{100, 300}, {160, 300}, {260, 300}, {300, 300}, {300, 300}});
    EXPECT_EQ(nav->topViewController(), b);
}

TEST_F(Screens, StatusBarFollowsTheScreenThatAsks) {
    class Light : public ViewController {
    public:
        StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }
        bool prefersStatusBarHidden() const override { return hidden; }
        // Changed by the test from outside. The new value has no effect on the application until
        // an update is asked for.
        bool hidden = false;
    };
    auto light = std::make_shared<Light>();
    auto nav = std::make_shared<NavigationController>(light);
    window->setRootViewController(nav);
    // The stack has no style of its own here and answers with that of the screen on top.
    EXPECT_EQ(nav->preferredStatusBarStyle(), StatusBarStyle::LightContent);
    light->setNeedsStatusBarAppearanceUpdate();
    EXPECT_EQ(Application::sharedApplication().statusBarStyle(), StatusBarStyle::LightContent);
    light->hidden = true;
    light->setNeedsStatusBarAppearanceUpdate();
    EXPECT_TRUE(Application::sharedApplication().isStatusBarHidden());
    // A hidden status bar takes no room: its frame is the empty rectangle.
    EXPECT_EQ(Application::sharedApplication().statusBarFrame(), Rect());
    // The application is one shared object, so its bar is shown again and the default style
    // restored; otherwise both would carry over into whatever runs next.
    light->hidden = false;
    light->setNeedsStatusBarAppearanceUpdate();
    Application::sharedApplication().setStatusBarStyle(StatusBarStyle::Default);
}

TEST_F(Screens, ExtendedLayoutDecidesWhereTheContentStarts) {
    auto under = std::make_shared<ViewController>();
    auto below = std::make_shared<ViewController>();
    below->setEdgesForExtendedLayout(RectEdgeNone);
    auto nav = std::make_shared<NavigationController>(under);
    window->setRootViewController(nav);
    driver.settle();
    // By default the view reaches under the bars and fills the whole 320 by 568 screen.
    EXPECT_EQ(under->view()->frame(), Rect(0, 0, 320, 568));
    nav->pushViewControllerAnimated(below, false);
    driver.settle();
    // With no extended edges the view starts below the bars, which take 64 points, and 568 - 64 =
    // 504 are left.
    EXPECT_EQ(below->view()->frame(), Rect(0, 64, 320, 504));

    // A table filling a screen under the bar gets the bar's height as inset.
    auto list = std::make_shared<ViewController>();
    auto table = std::make_shared<TableView>(Rect{0, 0, 320, 568});
    list->view()->addSubview(table);
    nav->pushViewControllerAnimated(list, false);
    driver.settle();
    EXPECT_EQ(table->contentInset().top, 64);
    // The inset alone would leave the first row under the bar. The offset moves by the same 64
    // points, so the content starts at its lower edge.
    EXPECT_EQ(table->contentOffset().y, -64);
    // The first true hides the bar and the second animates it, so the result is read after
    // settling.
    nav->setNavigationBarHiddenAnimated(true, true);
    driver.settle();
    EXPECT_TRUE(nav->navigationBar()->isHidden());
}

namespace {
// A screen whose view is a table of numbered rows, made as screens make theirs.
class RowsScreen : public ViewController, public TableViewDataSource {
public:
    void viewDidLoad() override {
        // Made from the bounds the view has while loading, which need not be its final size. The
        // flexible width and height set next let the table follow when the view is fitted between
        // the bars.
        table = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
        table->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
        // shared_from_this works here because the screen is already held by a shared pointer when
        // its view loads; in a constructor it would throw. The table gets a weak pointer, as the
        // screen owns the table and a strong one back would keep both alive for good.
        table->setDataSource(std::weak_ptr<TableViewDataSource>(std::static_pointer_cast<RowsScreen>(shared_from_this())));
        view()->addSubview(table);
    }
    long tableViewNumberOfRowsInSection(TableView&, long) override { return 12; }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView& t, const IndexPath& p) override {
        auto cell = t.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("row " + std::to_string(p.row));
        return cell;
    }
    // Null until viewDidLoad has run, so tests read it after the screen has been shown.
    std::shared_ptr<TableView> table;
};
}  // namespace

TEST_F(Screens, ATableUnderANavigationBarAndATabBarScrollsItsLastRowAboveTheTabBar) {
    // The navigation bar's translucency changes how the screen under it may be laid out. What the
    // user sees must be the same, so both rounds share all the expected numbers.
    for (bool opaqueBar : {false, true}) {
        SCOPED_TRACE(opaqueBar ? "opaque navigation bar" : "translucent navigation bar");
        auto rows = std::make_shared<RowsScreen>();
        auto nav = std::make_shared<NavigationController>(rows);
        nav->navigationBar()->setTranslucent(!opaqueBar);
        auto tabs = std::make_shared<TabBarController>();
        // The second screen is a filler, so that there is more than one tab.
        tabs->setViewControllers({nav, std::make_shared<ViewController>()});
        window->setRootViewController(tabs);
        driver.settle();
        auto table = rows->table;
        // The table reaches under the tab bar, so its bottom inset is the 49 points which that bar
        // covers.
        EXPECT_EQ(table->contentInset().bottom, 49);
        // Asks for more than the twelve rows can give, so the table stops at its end, where the
        // last row should just clear the tab bar.
        ASSERT_TRUE(driver.scroll(table, {0, 2000}));
        driver.settle();
        auto last = table->cellForRowAtIndexPath({0, 11});
        ASSERT_TRUE(last);
        // Converting to a null view gives window coordinates, which can be compared with the bar's
        // frame. The row's own frame is in the table's content and moves with the offset.
        double bottom = last->convertRectToView(last->bounds(), nullptr).maxY();
        EXPECT_NEAR(bottom, tabs->tabBar()->frame().minY(), 0.5);
        // The first row comes back below the bar, not under it.
        driver.scroll(table, {0, -4000});
        driver.settle();
        auto first = table->cellForRowAtIndexPath({0, 0});
        ASSERT_TRUE(first);
        // 64 is the lower edge of the navigation bar in the window. A top inset that was missing,
        // or counted twice in the opaque round, would show up here.
        EXPECT_NEAR(first->convertRectToView(first->bounds(), nullptr).minY(), 64, 0.5);
    }
}

TEST_F(Screens, TabsSwitchScreensAndItemsCarryBadges) {
    Log log;
    auto one = std::make_shared<Recorder>("One", &log);
    auto two = std::make_shared<Recorder>("Two", &log);
    one->setTitle("首页");
    two->setTitle("我的");
    auto tabs = std::make_shared<TabBarController>();
    // One sits inside a stack and Two stands alone, so the calls are seen to reach a screen both
    // through another container and directly.
    tabs->setViewControllers({std::make_shared<NavigationController>(one), two});
    window->setRootViewController(tabs);
    driver.settle();
    // Two is absent: the view of a tab that has not been chosen is not even loaded.
    EXPECT_EQ(log, (Log{"One.load", "One.willAppear", "One.didAppear"}));
    two->tabBarItem()->setBadgeValue("3");
    log.clear();
    ASSERT_TRUE(driver.tab(1));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    // Unlike a push, the two screens do not take turns: the old one finishes leaving before the
    // new one loads its view.
    EXPECT_EQ(log, (Log{"One.willDisappear", "One.didDisappear", "Two.load", "Two.willAppear", "Two.didAppear"}));
    EXPECT_NE(driver.outline().find("[selected badge 3]"), std::string::npos);
    // A red dot hangs on the item's view.
    auto dot = std::make_shared<View>(Rect{40, 2, 8, 8});
    // The item's view belongs to the tab bar, and the dot has to stay visible through the bar's
    // next layout.
    two->tabBarItem()->view()->addSubview(dot);
    driver.settle();
    EXPECT_TRUE(Driver::isVisible(*dot));
    EXPECT_TRUE(one->navigationController());
    // One was not given to the tab controller itself, so it has to find it through the stack that
    // holds it.
    EXPECT_EQ(one->tabBarController(), tabs);
}

TEST_F(Screens, PresentingAndDismissing) {
    Log log;
    auto base = std::make_shared<Recorder>("Base", &log);
    window->setRootViewController(base);
    driver.settle();
    log.clear();
    auto modal = std::make_shared<Recorder>("Modal", &log);
    bool presented = false, dismissed = false;
    base->presentViewControllerAnimatedCompletion(modal, true, [&] { presented = true; });
    // The completion waits for the animation, so it must not have run when the call returns.
    EXPECT_FALSE(presented);
    driver.settle();
    EXPECT_TRUE(presented);
    EXPECT_EQ(base->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), base);
    // Here the arriving screen is told first in both phases, the other way round from a push. On
    // dismissal the leaving screen goes first again.
    EXPECT_EQ(log, (Log{"Modal.load", "Modal.willAppear", "Base.willDisappear", "Modal.didAppear", "Base.didDisappear"}));
    // The window looks through the chain of presentations and names the front screen, though its
    // root is still base.
    EXPECT_EQ(window->visibleViewController(), modal);
    log.clear();
    modal->dismissViewControllerAnimatedCompletion(true, [&] { dismissed = true; });
    driver.settle();
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(base->presentedViewController());
    EXPECT_EQ(log, (Log{"Modal.willDisappear", "Base.willAppear", "Modal.didDisappear", "Base.didAppear"}));

    // Over the current context the presenter stays and hears nothing.
    auto overlay = std::make_shared<Recorder>("Over", &log);
    overlay->setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
    overlay->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    log.clear();
    base->presentViewControllerAnimatedCompletion(overlay, true);
    driver.settle();
    // The log holds nothing from Base, neither now nor at the end of the animation, because its
    // view remains in the window behind the overlay.
    EXPECT_EQ(log, (Log{"Over.load", "Over.willAppear", "Over.didAppear"}));
    EXPECT_TRUE(base->view()->window());
}

TEST_F(Screens, AScreenDismissedWhileItsPresentationStillMovesLeavesThePresenterOnScreen) {
    Log log;
    auto base = std::make_shared<Recorder>("Base", &log);
    window->setRootViewController(base);
    settle();
    for (bool animatedDismissal : {false, true}) {
        auto modal = std::make_shared<Recorder>("Modal", &log);
        bool presented = false;
        base->presentViewControllerAnimatedCompletion(modal, true, [&] { presented = true; });
        // Comes right after the presentation, with no settle between, so the modal is still on its
        // way in. The end of that first animation must not take the presenter's view away after
        // the dismissal has put it back.
        modal->dismissViewControllerAnimatedCompletion(animatedDismissal);
        settle();
        // The interrupted presentation still has to report that it is done, or a caller waiting
        // for its completion would hang. The settle above is also what lets that block run while
        // the local it writes to exists.
        EXPECT_TRUE(presented) << animatedDismissal;
        EXPECT_FALSE(base->presentedViewController()) << animatedDismissal;
        // Compared inside EXPECT_TRUE, so a failure prints the kind of dismissal and not the two
        // pointers.
        EXPECT_TRUE(base->view()->window() == window) << animatedDismissal;
        EXPECT_FALSE(modal->view()->window()) << animatedDismissal;
        EXPECT_TRUE(window->visibleViewController() == base) << animatedDismissal;
    }
}

TEST_F(Screens, AScreenIsInTransitionWhileAPushPopPresentationOrDismissalMovesIt) {
    Log log;
    auto a = std::make_shared<Recorder>("A", &log), b = std::make_shared<Recorder>("B", &log);
    auto modal = std::make_shared<Recorder>("Modal", &log);
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    settle();
    EXPECT_FALSE(ViewController::anyInTransition());
    // The order matters, as each move starts from where the last one ended: pop needs the pushed
    // b, a presents once it is on top again, and dismiss needs the presented modal.
    const std::vector<std::pair<const char*, std::function<void()>>> moves{
        {"push", [&] { nav->pushViewControllerAnimated(b, true); }},
        {"pop", [&] { nav->popViewControllerAnimated(true); }},
        {"present", [&] { a->presentViewControllerAnimatedCompletion(modal, true); }},
        {"dismiss", [&] { modal->dismissViewControllerAnimatedCompletion(true); }},
    };
    for (const auto& [name, move] : moves) {
        move();
        EXPECT_TRUE(ViewController::anyInTransition()) << name;
        // Holds for all four moves, so the stack also counts as moving when it is one of its
        // screens that presents or is dismissed.
        EXPECT_TRUE(nav->isInTransition()) << name;
        settle();
        EXPECT_FALSE(ViewController::anyInTransition()) << name;
    }
    // Without animation nothing is ever between two screens.
    nav->pushViewControllerAnimated(b, false);
    // Checked without a settle: a push that is not animated is finished when it returns.
    EXPECT_FALSE(ViewController::anyInTransition());
}

TEST_F(Screens, MemoryWarningsReachEveryScreen) {
    Log log;
    auto a = std::make_shared<Recorder>("A", &log);
    auto b = std::make_shared<Recorder>("B", &log);
    auto tabs = std::make_shared<TabBarController>();
    // B is two containers deep and in a tab that is not selected, so the warning has to be passed
    // down to screens that are not showing.
    tabs->setViewControllers({a, std::make_shared<NavigationController>(b)});
    window->setRootViewController(tabs);
    log.clear();
    driver.memoryWarning();
    // Exactly one, so a screen that can be reached by more than one way must not be told twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.memory"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.memory"), 1);
}

TEST_F(Screens, ARaisedTabPictureReachesPastTheScreenOnlyWhereItsItemSaysSo) {
    auto raised = std::make_shared<ViewController>();
    raised->tabBarItem()->setImage(Image::imageWithColor(Color::white(), {40, 40}));
    // The first and third values are equal and opposite, so the picture is shifted by 6 points and
    // keeps its size of 40 by 40.
    raised->tabBarItem()->setImageInsets({6, 0, -6, 0});
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({std::make_shared<ViewController>(), raised});
    window->setRootViewController(tabs);
    driver.settle();
    auto offscreen = [] {
        int n = 0;
        // The comparison adds 1 for each problem of this kind, so other findings do not disturb
        // the count. No view is passed to check here, unlike in the test of the bar title.
        for (auto& p : LayoutCheck::check()) n += p.kind == "offscreen";
        return n;
    };
    EXPECT_EQ(offscreen(), 1);
    // The permission is given to this one item together with a reason in words. The picture itself
    // has not moved, so the change from 1 finding to 0 comes from the permission alone.
    raised->tabBarItem()->setImageLayoutIntents(LayoutCheck::MayLeaveScreen, "raised above the bar");
    driver.settle();
    EXPECT_EQ(offscreen(), 0);
}
