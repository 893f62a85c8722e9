/*
 * Checks how interface files, JSON descriptions of views, are loaded and tied to C++ objects.
 * Set-up writes a screen as text into a temporary bundle; loading it builds the views, fills the
 * outlets that classes offer through declareConnections, and routes taps to the actions offered
 * there. View classes that a file names must be registered first, which the suite does once for
 * BarView. The tests follow the result through a window and a driver that taps by text, or break
 * one name in the text and expect a matching exception. The last test reuses the same root view
 * inside a storyboard scene.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibViewController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

namespace {

// A bar view with outlets of its own, as the plug-in's bar views are.
class BarView : public View, public InterfaceBindable {
public:
    const char* className() const override { return "BarView"; }
    // The strings are what a file must match, not the C++ member names. The outlets are handed
    // over as the members themselves, so that the loader can fill them after this call has
    // returned.
    void declareConnections(InterfaceConnections& c) override {
        c.outlet("lblTitle", lblTitle);
        c.outlet("btnBack", btnBack);
        c.action("flash", [this] { ++flashes; });
    }
    // Records more than the call itself: awoken turns true only if lblTitle was bound by then,
    // which lets the tests prove that outlets are filled before the view wakes.
    void awakeFromNib() override { awoken = lblTitle != nullptr; }
    std::shared_ptr<Label> lblTitle;
    // Weak, because the view tree already keeps the button alive; lock() gives null before binding
    // and after the button is gone.
    std::weak_ptr<Button> btnBack;
    bool awoken = false;
    int flashes = 0;
};

class PayScreen : public NibViewController {
public:
    using NibViewController::NibViewController;
    const char* className() const override { return "PayScreen"; }
    // The parameter of each lambda fixes what may send the action: nextAction: takes a Control,
    // TapAction: a gesture recogniser, and a mismatch fails the load. An outlet may also be a
    // constraint, as viewConstraintHeight is, and labels gathers several objects in the order the
    // file lists their ids.
    void declareConnections(InterfaceConnections& c) override {
        c.outlet("bar", bar);
        c.outlet("nextUIButton", nextUIButton);
        c.outlet("panel", panel);
        c.outlet("viewConstraintHeight", viewConstraintHeight);
        c.outletCollection("labels", labels);
        c.action("nextAction:", [this](Control& sender) { nextSender = &sender, ++nexts; });
        c.action("TapAction:", [this](GestureRecognizer&) { ++taps; });
    }
    // Counts the calls, so that a test can tell one load from a repeated one.
    void viewDidLoad() override { ++loads; }
    std::shared_ptr<BarView> bar;
    std::weak_ptr<Button> nextUIButton;
    std::weak_ptr<View> panel;
    std::weak_ptr<LayoutConstraint> viewConstraintHeight;
    std::vector<std::shared_ptr<Label>> labels;
    Control* nextSender = nullptr;
    int nexts = 0, taps = 0, loads = 0;
};

// A screen that offers its members by their entries.
class EntryScreen : public NibViewController {
public:
    using NibViewController::NibViewController;
    const char* className() const override { return "EntryScreen"; }
    // Gives member pointers without names; the names come from the PLATFORM_INTERFACE_ACTION lines
    // below. The four members cover four shapes: a Control by reference, a Control by pointer, a
    // gesture recogniser, and no argument.
    void declareConnections(InterfaceConnections& c) override {
        c.outlet("nextUIButton", nextUIButton);
        c.action<&EntryScreen::nextAction>(this);
        c.action<&EntryScreen::requestCode>(this);
        c.action<&EntryScreen::tapped>(this);
        c.action<&EntryScreen::refresh>(this);
    }
    void nextAction(Control& sender) { nextSender = &sender; }
    void requestCode(Control* sender) { codeSender = sender; }
    void tapped(GestureRecognizer&) { ++taps; }
    void refresh() { ++refreshes; }
    std::weak_ptr<Button> nextUIButton;
    Control* nextSender = nullptr;
    Control* codeSender = nullptr;
    int taps = 0, refreshes = 0;
};

// Ids tie the parts together: outlets map names to ids, constraints refer to views by id, and
// ownerOutlet binds to the loading owner. Left-out fields have defaults: panel's left gives no
// toAttribute or constant and meets root's left at 0, and Next's action gives no event yet answers
// a tap. The Back action names bar as its target, so it goes there and not to the owner. The
// misnamed-connections test replaces exact snippets of this text, spacing included, so change both
// together.
const char* kScreen = R"({
  "objects": [{
    "class": "View", "id": "root", "frame": [0, 0, 320, 568],
    "properties": {"backgroundColor": "#F8F8F8"},
    "gestures": [{"class": "TapGestureRecognizer", "selector": "TapAction:"}],
    "subviews": [
      {"class": "BarView", "id": "bar", "frame": [0, 0, 320, 44], "ownerOutlet": "bar",
       "outlets": {"lblTitle": "title", "btnBack": "back"},
       "subviews": [
         {"class": "Label", "id": "title", "frame": [60, 0, 200, 44],
          "properties": {"text": "Pay", "textAlignment": "center", "font": {"size": 17, "weight": "bold"}}},
         {"class": "Button", "id": "back", "frame": [0, 0, 44, 44], "properties": {"title": "Back"},
          "actions": [{"event": "touchUpInside", "selector": "flash", "target": "bar"}]}]},
      {"class": "View", "id": "panel", "ownerOutlet": "panel"},
      {"class": "Button", "id": "next", "ownerOutlet": "nextUIButton",
       "properties": {"title": {"normal": "Next", "disabled": "Wait"}, "enabled": true},
       "actions": [{"selector": "nextAction:"}]},
      {"class": "Label", "id": "a", "frame": [0, 500, 100, 20], "properties": {"text": "A"}},
      {"class": "Label", "id": "b", "frame": [100, 500, 100, 20], "properties": {"text": "B"}}
    ],
    "constraints": [
      {"item": "panel", "attribute": "top", "toItem": "bar", "toAttribute": "bottom"},
      {"item": "panel", "attribute": "left", "toItem": "root"},
      {"item": "panel", "attribute": "right", "toItem": "root"},
      {"item": "panel", "attribute": "height", "constant": 200, "ownerOutlet": "viewConstraintHeight"},
      {"item": "next", "attribute": "top", "toItem": "panel", "toAttribute": "bottom", "constant": 10},
      {"item": "next", "attribute": "centerX", "toItem": "root"},
      {"item": "next", "attribute": "width", "constant": 280},
      {"item": "next", "attribute": "height", "constant": 44}
    ]
  }],
  "ownerOutlets": {"view": "root", "labels": ["a", "b"]}
})";

}  // namespace

// Pairs each member with the name that files use for it, which may differ freely: requestCode
// answers to requestSMSCodeAction:. These lines stand between the two anonymous namespace blocks,
// so keep them outside when moving code.
PLATFORM_INTERFACE_ACTION(&EntryScreen::nextAction, "nextAction:")
PLATFORM_INTERFACE_ACTION(&EntryScreen::requestCode, "requestSMSCodeAction:")
PLATFORM_INTERFACE_ACTION(&EntryScreen::tapped, "TapAction:")
PLATFORM_INTERFACE_ACTION(&EntryScreen::refresh, "RefreshAction:")

namespace {

class InterfaceFileTest : public platform::testing::UiTest {
protected:
    // Runs once before the suite's first test. BarView is looked up by the class string in the nib
    // text and PayScreen by the one in the storyboard. EntryScreen needs no entry, as its test
    // constructs it directly.
    static void SetUpTestSuite() {
        ClassRegistry::shared().registerView("BarView", [] { return std::make_shared<BarView>(); });
        ClassRegistry::shared().registerViewController("PayScreen", [] { return std::make_shared<PayScreen>(); });
    }
    // The base set-up runs first, since window and driver are inherited from it. The folder path
    // is the same for each test, and create_directories accepts a folder that is already there, so
    // files left by an earlier test are overwritten by name.
    void SetUp() override {
        platform::testing::UiTest::SetUp();
        folder = Files::tmpDir() / "Fixture.bundle";
        std::filesystem::create_directories(folder);
        bundle = Bundle::atPath(folder);
        write("PayScreen.nib.json", kScreen);
    }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this function,
    // not the test that called it.
    void write(const std::string& file, const std::string& text) { ASSERT_TRUE(Files::writeAtomically(folder / file, text)); }
    // Goes the way an app does: the screen becomes the window's root and settle() lets the pending
    // work finish, so the view is loaded and laid out when the caller gets it.
    std::shared_ptr<PayScreen> show() {
        auto screen = std::make_shared<PayScreen>("PayScreen", bundle);
        window->setRootViewController(screen);
        settle();
        return screen;
    }
    // The reason of the exception a load raises, with its name checked.
    std::string failure(const std::string& expectedName, const std::function<void()>& load) {
        // Only Exception is caught; another type passes through to the test runner. A wrong name
        // is reported with the reason, and the reason is still returned for the caller's own
        // check.
        try {
            load();
        } catch (const Exception& e) {
            EXPECT_EQ(e.name(), expectedName) << e.reason();
            return e.reason();
        }
        // Reached when the load returns normally. The empty string lets the calling test go on
        // after the failure is recorded.
        ADD_FAILURE() << "the load did not fail";
        return {};
    }
    std::filesystem::path folder;
    std::shared_ptr<Bundle> bundle;
};

TEST_F(InterfaceFileTest, ScreenGetsEveryOutletAndItsActionsReachTheOwner) {
    auto screen = show();
    EXPECT_EQ(screen->loads, 1);
    ASSERT_TRUE(screen->bar);
    ASSERT_TRUE(screen->nextUIButton.lock());
    ASSERT_TRUE(screen->panel.lock());
    ASSERT_TRUE(screen->viewConstraintHeight.lock());
    // An ASSERT, since the next line indexes element 1 and must not run on a shorter list.
    ASSERT_EQ(screen->labels.size(), 2u);
    EXPECT_EQ(screen->labels[1]->text(), "B");
    // The bar's own outlets, bound before it woke.
    EXPECT_TRUE(screen->bar->awoken);
    EXPECT_EQ(screen->bar->lblTitle->text(), "Pay");
    EXPECT_EQ(screen->bar->btnBack.lock()->currentTitle(), "Back");
    EXPECT_EQ(screen->view()->backgroundColor(), Color::fromHex("F8F8F8"));

    // Three taps take three routes: Next to the owner, Back to the bar, and the label to the
    // recogniser on the root view. That taps ends at 1 also shows that the two button taps were
    // not counted as taps on the root.
    ASSERT_TRUE(driver.tapText("Next"));
    EXPECT_EQ(screen->nexts, 1);
    EXPECT_EQ(screen->nextSender, screen->nextUIButton.lock().get());
    ASSERT_TRUE(driver.tapText("Back"));
    EXPECT_EQ(screen->bar->flashes, 1);
    ASSERT_TRUE(driver.tapText("A"));  // a plain label: the view's tap recogniser takes it
    EXPECT_EQ(screen->taps, 1);
    EXPECT_NE(driver.outline().find("\"Pay\""), std::string::npos);
}

// Members offered by their entries answer the names the file calls them by,
// with the sender their kind takes, and only while the screen lives.
TEST_F(InterfaceFileTest, MembersOfferedByTheirEntriesAnswerTheFilesNames) {
    // One button carries three actions, so a single tap must reach nextAction, requestCode and
    // refresh, the first two with the button as sender.
    write("EntryScreen.nib.json", R"({"objects": [{"class": "View", "id": "root", "frame": [0, 0, 320, 568],
        "gestures": [{"class": "TapGestureRecognizer", "selector": "TapAction:"}],
        "subviews": [
          {"class": "Button", "id": "next", "frame": [0, 100, 100, 44], "ownerOutlet": "nextUIButton",
           "properties": {"title": "Next"},
           "actions": [{"selector": "nextAction:"}, {"selector": "requestSMSCodeAction:"},
                       {"selector": "RefreshAction:"}]},
          {"class": "Label", "id": "a", "frame": [0, 300, 100, 20], "properties": {"text": "A"}}]}],
      "ownerOutlets": {"view": "root"}})");
    auto screen = std::make_shared<EntryScreen>("EntryScreen", bundle);
    window->setRootViewController(screen);
    settle();
    auto next = screen->nextUIButton.lock();
    ASSERT_TRUE(next);
    ASSERT_TRUE(driver.tapText("Next"));
    EXPECT_EQ(screen->nextSender, next.get());
    EXPECT_EQ(screen->codeSender, next.get());
    EXPECT_EQ(screen->refreshes, 1);
    ASSERT_TRUE(driver.tapText("A"));
    EXPECT_EQ(screen->taps, 1);

    // Collects the connections by hand, without a file, so that an action can be held longer than
    // the screen it belongs to.
    InterfaceConnections offered;
    auto gone = std::make_shared<EntryScreen>();
    gone->declareConnections(offered);
    auto* refresh = offered.findAction("RefreshAction:");
    ASSERT_TRUE(refresh && refresh->plain);
    gone.reset();
    refresh->plain();  // the screen is gone: nothing is called
    // The C++ member name is not a key; only the paired name RefreshAction: finds the action.
    EXPECT_FALSE(offered.findAction("refresh"));
}

// Next hangs 10 below panel, so its top is 44 + 200 + 10 = 254, and centring 280 in 320 puts its
// left edge at 20. Raising the height from 200 to 0.66 * 568 = 374.88 moves that top by 174.88, to
// 428.88.
TEST_F(InterfaceFileTest, ConstraintOutletMovesTheViewsBelow) {
    auto screen = show();
    auto next = screen->nextUIButton.lock();
    EXPECT_EQ(screen->panel.lock()->frame(), Rect(0, 44, 320, 200));
    EXPECT_EQ(next->frame(), Rect(20, 254, 280, 44));
    screen->viewConstraintHeight.lock()->setConstant(0.66 * 568);
    // Applies the new constant at once; the frame is read on the next line without waiting for the
    // run loop.
    screen->view()->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(next->frame().y(), 254 + 0.66 * 568 - 200);
}

TEST_F(InterfaceFileTest, MisnamedConnectionsFailWithTheNameAndBindNothing) {
    struct Case {
        const char* what;
        std::string from, to;
        const char* exception;
        const char* named;
    };
    // The exception name tells the kind of mistake: NSUnknownKeyException for a name that is not
    // offered, NSInvalidArgumentException for one that is offered but takes another type,
    // NSInternalInconsistencyException for an unregistered class or a repeated id. The closing
    // quote in the last pattern matters, as it makes the search pass over the ids bar and back.
    const std::vector<Case> cases = {
        {"owner outlet", "\"ownerOutlet\": \"nextUIButton\"", "\"ownerOutlet\": \"nextButton\"", "NSUnknownKeyException", "nextButton"},
        {"object outlet", "\"lblTitle\": \"title\"", "\"lblTitel\": \"title\"", "NSUnknownKeyException", "lblTitel"},
        {"owner action", "\"nextAction:\"", "\"goNext:\"", "NSUnknownKeyException", "goNext:"},
        {"property", "\"textAlignment\"", "\"textAlign\"", "NSUnknownKeyException", "textAlign"},
        {"class", "\"class\": \"BarView\"", "\"class\": \"BaarView\"", "NSInternalInconsistencyException", "BaarView"},
        {"outlet kind", "\"ownerOutlet\": \"panel\"}", "\"ownerOutlet\": \"bar\"}", "NSInvalidArgumentException", "bar"},
        {"gesture action to a control", "\"selector\": \"TapAction:\"", "\"selector\": \"nextAction:\"",
         "NSInvalidArgumentException", "nextAction:"},
        {"id given twice", "\"id\": \"b\"", "\"id\": \"a\"", "NSInternalInconsistencyException", "\"a\""},
    };
    // Each round starts from a fresh copy of kScreen, changes the first match and overwrites
    // Broken.nib.json, so one round's mistake never reaches the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kScreen;
        auto at = text.find(c.from);
        // Guards the table against edits to kScreen: a pattern that is no longer found would leave
        // the text intact and the load would succeed.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        write("Broken.nib.json", text);
        auto owner = std::make_shared<PayScreen>();
        std::string reason = failure(c.exception, [&] { InterfaceFile::loadNibNamedOwner("Broken", owner, bundle); });
        EXPECT_NE(reason.find(c.named), std::string::npos) << reason;
        // A failed load must leave the owner untouched, even when the mistake comes late in the
        // text: the doubled id is on the last label, well after the bar and the Next button.
        EXPECT_FALSE(owner->bar);
        EXPECT_FALSE(owner->nextUIButton.lock());
        EXPECT_FALSE(owner->isViewLoaded());
    }
    std::string reason = failure("NSInternalInconsistencyException",
                                 [&] { InterfaceFile::loadNibNamedOwner("Missing", nullptr, bundle); });
    EXPECT_NE(reason.find("Missing"), std::string::npos);
    // Text that is not JSON raises the same exception name as a file that is not there.
    write("NotJson.nib.json", "{ objects: ");
    failure("NSInternalInconsistencyException", [&] { InterfaceFile::loadNibNamedOwner("NotJson", nullptr, bundle); });
}

// With a null owner, the label's ownerOutlet has nobody to bind to and is skipped instead of
// failing. Outlets between objects in the file still work, so the bar gets its title and wakes
// with it.
TEST_F(InterfaceFileTest, WithoutOwnerTheOwnersConnectionsAreLeftOut) {
    write("Cells.nib.json", R"({"objects": [
        {"class": "TableViewCell", "reuseIdentifier": "cell", "outlets": {}, "subviews": [
            {"class": "Label", "id": "name", "ownerOutlet": "nameLab", "properties": {"text": "CCTV"}}]},
        {"class": "BarView", "subviews": [{"class": "Label", "id": "t"}], "outlets": {"lblTitle": "t"}}]})");
    auto objects = InterfaceFile::loadNibNamedOwner("Cells", nullptr, bundle);
    ASSERT_EQ(objects.size(), 2u);
    auto bar = InterfaceFile::lastObject<BarView>(objects, "Cells");
    EXPECT_TRUE(bar->awoken);
    auto cell = InterfaceFile::firstObject<TableViewCell>(objects, "Cells");
    EXPECT_EQ(cell->reuseIdentifier(), "cell");
    // A cell's contents go into its content view.
    auto& inside = cell->contentView()->subviews();
    EXPECT_TRUE(std::any_of(inside.begin(), inside.end(), [](auto& v) { return v->outlineText() == "CCTV"; }));
    // The list does hold a BarView, but in second place: firstObject checks the type of the first
    // object and does not search on.
    EXPECT_THROW(InterfaceFile::firstObject<BarView>(objects, "Cells"), Exception);
    // The factory loads the file again, so its cell is a new object and not the one above.
    auto made = InterfaceFile::tableViewCellFactory("Cells", bundle)("cell");
    EXPECT_NE(made, cell);
}

TEST_F(InterfaceFileTest, StoryboardScenesByIdentifier) {
    // Only the root view is lifted out of the nib text. Its constraints and ownerOutlet entries
    // travel with it, while labels sits in the nib's outer part and has to be given again in the
    // scene.
    Value screen = Value::parse(kScreen);
    Value board = {{"initialScene", "Pay"},
                   {"scenes", Value::array({{{"identifier", "Pay"},
                                             {"class", "PayScreen"},
                                             {"title", "Pay"},
                                             {"view", screen["objects"][0]},
                                             {"ownerOutlets", {{"labels", {"a", "b"}}}}},
                                            {{"identifier", "Plain"},
                                             {"class", "ViewController"},
                                             {"view", {{"class", "Label"}, {"properties", {{"text", "plain"}}}}}}})}};
    write("BankPay.storyboard.json", board.dump());
    auto sb = Storyboard::storyboardWithNameBundle("BankPay", bundle);
    auto pay = std::dynamic_pointer_cast<PayScreen>(sb->instantiateViewControllerWithIdentifier("Pay"));
    ASSERT_TRUE(pay);
    EXPECT_FALSE(pay->isViewLoaded());  // loads on first use
    EXPECT_EQ(pay->title(), "Pay");
    window->setRootViewController(pay);
    settle();
    EXPECT_EQ(pay->loads, 1);
    EXPECT_EQ(pay->labels.size(), 2u);
    ASSERT_TRUE(driver.tapText("Next"));
    EXPECT_EQ(pay->nexts, 1);

    // Unlike the Pay scene, this plain ViewController has its view as soon as it is made. The view
    // may itself be of another class, here a Label.
    auto plain = sb->instantiateViewControllerWithIdentifier("Plain");
    ASSERT_TRUE(plain->isViewLoaded());
    // Wrapped in std::string so that the characters are compared and not two pointers.
    EXPECT_EQ(std::string(plain->view()->className()), "Label");
    EXPECT_TRUE(std::dynamic_pointer_cast<PayScreen>(sb->instantiateInitialViewController()));

    std::string reason = failure("NSInvalidArgumentException", [&] { sb->instantiateViewControllerWithIdentifier("Nope"); });
    EXPECT_NE(reason.find("'Nope'"), std::string::npos);
    // A storyboard that is not there raises NSInvalidArgumentException, unlike a nib that is not
    // there, which raises NSInternalInconsistencyException.
    failure("NSInvalidArgumentException", [&] { Storyboard::storyboardWithNameBundle("Absent", bundle); });
}

}  // namespace
