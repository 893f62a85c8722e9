// Touches, gestures, text input and the keyboard.
#include <gtest/gtest.h>

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;
using platform::testing::UiTest;

namespace {
// Refuses any change that would make the text longer than `max` characters.
class LimitDelegate : public TextFieldDelegate {
public:
    // The limit counts UTF-16 units, the same unit as the ranges the field passes in.
    explicit LimitDelegate(std::size_t max) : max_(max) {}
    bool textFieldShouldChangeCharactersInRangeReplacementString(TextField& f, Range r, const std::string& s) override {
        // Counts refused changes too, so `asked` can be higher than the number of changes made.
        ++asked;
        // Length after the change: the old text less the replaced part plus the new one. With
        // "123456", an empty range and "7" that is 6 - 0 + 1 = 7, refused at a limit of 6.
        return utf16::length(f.text()) - r.length + utf16::length(s) <= max_;
    }
    bool textFieldShouldBeginEditing(TextField&) override { return allowBegin; }
    bool textFieldShouldEndEditing(TextField&) override { return allowEnd; }
    bool textFieldShouldReturn(TextField&) override {
        ++returns;
        return true;
    }
    bool textFieldShouldClear(TextField&) override { return allowClear; }
    int asked = 0, returns = 0;
    bool allowBegin = true, allowEnd = true, allowClear = true;

private:
    std::size_t max_;
};

// A keypad of ten digit keys and a delete key that type into a field.
std::shared_ptr<View> makeKeypad(const std::shared_ptr<TextField>& field) {
    // Three rows of 60 points make the height of 180, which the keyboard takes over once the pad
    // is swapped in.
    auto pad = std::make_shared<View>(Rect{0, 0, 320, 180});
    pad->setAccessibilityLabel("keypad");
    // Weak, because a field that owns the pad as its input view and key handlers that own the
    // field would keep each other alive.
    std::weak_ptr<TextField> target = field;
    for (int d = 0; d <= 10; ++d) {
        // Four keys to a row: 7 sits at (240, 60), and the delete key, number 10, at (160, 120).
        auto key = std::make_shared<Button>(Rect{(d % 4) * 80.0, (d / 4) * 60.0, 80, 60});
        key->setTitleForState(d == 10 ? "⌫" : std::to_string(d));
        key->setTitleColorForState(Color::black());
        // `d` is captured by value, as the handler runs long after the loop has ended.
        key->addTargetActionForControlEvents([target, d](Control&) {
            // Goes through the field's own insert and delete, so its delegate is asked just as for
            // typed text. Does nothing once the field is gone.
            if (auto f = target.lock()) d == 10 ? f->deleteBackward() : f->insertText(std::to_string(d));
        }, ControlEventTouchUpInside);
        pad->addSubview(key);
    }
    return pad;
}

// Ended and cancelled are counted apart, which lets a test tell a touch that ran its course from
// one that a recogniser took away.
class TapCounter : public View {
public:
    using View::View;
    int began = 0, ended = 0, cancelled = 0;
    void touchesBeganWithEvent(const TouchSet&, const Event&) override { ++began; }
    void touchesEndedWithEvent(const TouchSet&, const Event&) override { ++ended; }
    void touchesCancelledWithEvent(const TouchSet&, const Event&) override { ++cancelled; }
};
}  // namespace

// Adds nothing of its own; the window and the driver used below come from UiTest.
class Input : public UiTest {
protected:
};

TEST_F(Input, TapsReachButtonsAndTouchesTravelTheResponderChain) {
    auto b = std::make_shared<Button>(Rect{20, 100, 100, 44});
    b->setTitleForState("提交");
    int taps = 0;
    b->addTargetActionForControlEvents([&](Control&) { ++taps; }, ControlEventTouchUpInside);
    window->addSubview(b);
    ASSERT_TRUE(driver.tapText("提交"));
    EXPECT_EQ(taps, 1);
    b->setEnabled(false);
    // The result is not checked: what matters is that the disabled button's action does not run
    // again.
    driver.tap(b);
    EXPECT_EQ(taps, 1);
    // A touch on a label (no interaction) goes to the view under it.
    auto counter = std::make_shared<TapCounter>(Rect{0, 200, 320, 100});
    auto label = std::make_shared<Label>(Rect{10, 10, 100, 20});
    label->setText("说明");
    counter->addSubview(label);
    window->addSubview(counter);
    // The label lies at (10, 210) in the window, inside the counter, which gets one touch from
    // start to end.
    driver.tapText("说明");
    EXPECT_EQ(counter->began, 1);
    EXPECT_EQ(counter->ended, 1);
}

TEST_F(Input, TapRecognizersCancelTheViewsTouchesAndWaitForDoubleTaps) {
    auto v = std::make_shared<TapCounter>(Rect{0, 100, 320, 200});
    window->addSubview(v);
    int singles = 0, doubles = 0, presses = 0;
    auto single = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++singles; });
    auto dbl = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++doubles; });
    dbl->setNumberOfTapsRequired(2);
    // The single tap may only fire once the double tap has given up; otherwise the first half of a
    // double tap would count as a single one.
    single->requireGestureRecognizerToFail(dbl);
    auto longPress = std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer& g) {
        // The handler also runs for later states of the same press, so counting each call would
        // give more than one per press.
        if (g.state() == GestureRecognizerState::Began) ++presses;
    });
    v->addGestureRecognizer(single);
    v->addGestureRecognizer(dbl);
    v->addGestureRecognizer(longPress);

    driver.doubleTap(v);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(singles, 0);
    driver.tap(v);
    EXPECT_EQ(singles, 0);  // waiting whether a second tap comes
    // Long enough for the double tap to give up, which releases the single tap held back so far.
    driver.wait(0.4);
    EXPECT_EQ(singles, 1);
    // Once a recogniser takes the touch, the view gets a cancel.
    EXPECT_GE(v->cancelled, 1);
    driver.longPress(v);
    EXPECT_EQ(presses, 1);
    // The long press must not count as a tap as well.
    EXPECT_EQ(singles, 1);

    // A button inside the view still gets its tap.
    auto b = std::make_shared<Button>(Rect{10, 10, 80, 40});
    b->setTitleForState("按钮");
    int buttonTaps = 0;
    b->addTargetActionForControlEvents([&](Control&) { ++buttonTaps; }, ControlEventTouchUpInside);
    v->addSubview(b);
    driver.tap(b);
    // A single tap of the outer view would come late; without the wait the check below could pass
    // too early.
    driver.wait(0.4);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(singles, 1);
}

// A finger held down and dragged on is one finger; one that a test leaves
// down is let go at its end, so that the next test's taps are recognised.
TEST_F(Input, AHeldFingerMovesOnAndAFingerLeftDownIsLetGoAtTheTestsEnd) {
    auto v = std::make_shared<TapCounter>(Rect{0, 100, 320, 200});
    window->addSubview(v);
    int taps = 0;
    v->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    // The last argument, false, leaves the finger down when the path ends.
    ASSERT_TRUE(driver.dragAlong({{100, 200}}, false));
    // Goes on with the finger already down: one finger is counted, and the view sees no second
    // begin.
    ASSERT_TRUE(driver.dragAlong({{110, 200}, {120, 200}}, false));
    EXPECT_EQ(GestureRecognizer::fingersDownCount(), 1);
    EXPECT_EQ(v->began, 1);
    ASSERT_TRUE(driver.lift());
    EXPECT_EQ(GestureRecognizer::fingersDownCount(), 0);
    // The touch finishes exactly once; whether it ends or is cancelled is left open, as the view
    // has a tap recogniser too.
    EXPECT_EQ(v->ended + v->cancelled, 1);

    // A finger left down keeps the tap recogniser from resetting: no tap counts.
    ASSERT_TRUE(driver.dragAlong({{100, 200}}, false));
    // A second driver taps with a finger of its own while the first driver's finger stays down.
    Driver other;
    ASSERT_TRUE(other.tap(v));
    // Read after the first tap, so the test makes no claim about that one; the second must not add
    // to it.
    const int whileDown = taps;
    ASSERT_TRUE(other.tap(v));
    EXPECT_EQ(taps, whileDown);
    // Called in the middle of the test to stand for its end: it has to let the held finger go.
    platform::testing::resetScreens();
    EXPECT_EQ(GestureRecognizer::fingersDownCount(), 0);
    // After the reset the window has to be made key again and the view added again before taps can
    // arrive.
    window->makeKeyAndVisible();
    window->addSubview(v);
    ASSERT_TRUE(other.tap(v));
    ASSERT_TRUE(other.tap(v));
    driver.settle();
    // With no finger held down, both taps count.
    EXPECT_EQ(taps, whileDown + 2);
}

TEST_F(Input, ALongPressThatDragsBeginsInPlaceChangesAlongThePathAndEndsWhereTheFingerLifts) {
    auto v = std::make_shared<View>(Rect{0, 100, 320, 200});
    window->addSubview(v);
    std::vector<std::pair<GestureRecognizerState, Point>> seen;
    auto press = std::make_shared<LongPressGestureRecognizer>(
        [&](GestureRecognizer& g) { seen.emplace_back(g.state(), g.locationInView(v.get())); });
    v->addGestureRecognizer(press);
    driver.longPressAndDragAlong({{20, 120}, {60, 150}, {100, 180}});
    // One begin, at least one change and one end; the number of changes in between is left open.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().first, GestureRecognizerState::Began);
    EXPECT_EQ(seen.front().second, (Point{20, 20}));
    EXPECT_EQ(seen[1].first, GestureRecognizerState::Changed);
    EXPECT_EQ(seen.back().first, GestureRecognizerState::Ended);
    // The last point of the path, (100, 180) in the window, less the view's offset of 100.
    EXPECT_EQ(seen.back().second, (Point{100, 80}));
}

TEST_F(Input, DelegateLimitsLengthAndEditingChangedCountsAcceptedChanges) {
    auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
    auto limit = std::make_shared<LimitDelegate>(6);
    field->setDelegate(limit);
    window->addSubview(field);
    int changed = 0, notified = 0;
    field->addTargetActionForControlEvents([&](Control&) { ++changed; }, ControlEventEditingChanged);
    // Bound to this field, so changes in other fields are not counted.
    auto token = NotificationCenter::defaultCenter().addObserver(
        TextFieldTextDidChangeNotification, [&](const Notification&) { ++notified; }, nullptr, field.get());
    ASSERT_TRUE(driver.tap(field));
    ASSERT_TRUE(field->isFirstResponder());
    // Typed one character at a time: the delegate is asked seven times and refuses the last, so
    // there are six events and six notifications.
    driver.type("1234567");
    EXPECT_EQ(field->text(), "123456");
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(notified, 6);
    EXPECT_EQ(limit->asked, 7);
    // A caret inside the text: the insertion lands there, as UTF-16 offsets.
    driver.deleteBackward();
    // The text is "12345" after the deletion, so the caret stands between 2 and 3.
    driver.setCaret(2);
    driver.type("余");
    EXPECT_EQ(field->text(), "12余345");
    // The new character takes three bytes in UTF-8 but one unit in UTF-16, so the caret moves from
    // 2 to 3.
    EXPECT_EQ(field->selectedRange(), (Range{3, 0}));
    // The observer's handler refers to a local counter and must be gone before this function
    // returns.
    NotificationCenter::defaultCenter().removeObserver(token);
}

// The caret of a field being edited is drawn in its tint colour; a field
// with a clear tint and text (six boxes of dots drawn over it show what was
// typed) draws nothing at all.
TEST_F(Input, TheCaretTakesTheTintColourAndAClearTintDrawsNone) {
    auto field = std::make_shared<TextField>(Rect{10, 80, 270, 45});
    field->setBackgroundColor(Color::white());
    // With clear text on a white ground, the caret is the one thing left that could add a second
    // colour.
    field->setTextColor(Color::clear());
    field->setSecureTextEntry(true);
    window->addSubview(field);
    // The caret is drawn while the field is edited, so it needs the focus before the picture is
    // taken.
    ASSERT_TRUE(driver.tap(field));
    driver.type("111111");
    struct Case {
        const char* what;
        Color tint;
        bool drawn;
    } cases[] = {{"a blue tint", Color::rgb(0, 122, 255), true}, {"a clear tint", Color::clear(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field->setTintColor(c.tint);
        auto picture = Renderer::imageOfView(*field, 1);
        ASSERT_TRUE(picture);
        // A picture of a single colour means that neither caret nor text was drawn.
        EXPECT_EQ(!picture->isOneColour(), c.drawn);
    }
}

TEST_F(Input, ADigitPatternLaysOutDigitsTakesNothingElseAndDeletesPastItsBlanks) {
    auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
    // Each X is a place for one digit, and the blank is put in by the field: "12345" reads "1234
    // 5".
    field->setDigitPattern(std::string("XXXX XXXX"));
    window->addSubview(field);
    ASSERT_TRUE(driver.tap(field));
    driver.type("12345");
    EXPECT_EQ(field->text(), "1234 5");
    driver.type("a");
    // The paste is refused as a whole, although the 9 alone would have found a place.
    driver.paste("9x");
    EXPECT_EQ(field->text(), "1234 5");
    // Three places are left, so 6, 7 and 8 go in while 9 and 0 are dropped.
    driver.type("67890");
    EXPECT_EQ(field->text(), "1234 5678");  // no place for more
    // Just behind the blank, in front of the second group.
    driver.setCaret(5);
    driver.deleteBackward();  // the blank: the digit before it goes
    // The 4 is gone and the remaining seven digits move up: "1235" and "678". The caret stands
    // where the 4 was.
    EXPECT_EQ(field->text(), "1235 678");
    EXPECT_EQ(field->selectedRange(), (Range{3, 0}));
    // Text set from code is laid out by the pattern as well.
    field->setText("9876543");
    EXPECT_EQ(field->text(), "9876 543");
}

TEST_F(Input, ADigitsOnlyFieldRefusesAnyEditWithSomethingElseWhole) {
    auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
    field->setDigitsOnly(true);
    window->addSubview(field);
    ASSERT_TRUE(driver.tap(field));
    // Each typed character is an edit of its own, so the "a" alone is refused and "123" stays.
    driver.type("12a3");
    // A paste is one edit, so the x takes the 4 down with it.
    driver.paste("4x");
    EXPECT_FALSE(driver.compose("ni"));
    driver.paste("4567890123");  // no length limit
    // "123" from typing and ten pasted digits, 13 in all.
    EXPECT_EQ(field->text(), "1234567890123");
    driver.deleteBackward();
    EXPECT_EQ(field->text(), "123456789012");
}

TEST_F(Input, ComposedTextStaysMarkedUntilCommittedAndOnlyThenMeetsALengthLimit) {
    auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
    window->addSubview(field);
    // A limit as screens keep one: cut on every change, unless text is being composed.
    int changes = 0;
    field->addTargetActionForControlEvents(
        [&](Control& c) {
            ++changes;
            auto& f = static_cast<TextField&>(c);
            // Without the check for marked text, the cut would strike in the middle of a
            // composition and break the reading.
            if (!f.markedTextRange() && utf16::length(f.text()) > 4) f.setText(utf16::substring(f.text(), {0, 4}));
        },
        ControlEventEditingChanged);
    ASSERT_FALSE(driver.compose("ni"));  // nothing is being edited
    ASSERT_TRUE(driver.tap(field));
    driver.type("12");
    // The reading goes in letter by letter, which is why five more changes are counted below.
    ASSERT_TRUE(driver.compose("nihao"));
    EXPECT_EQ(field->text(), "12nihao");  // beyond the limit while composing
    // Start and length: the reading begins behind "12" and is five letters long, with the caret at
    // its end, 2 + 5 = 7.
    EXPECT_EQ(field->markedTextRange(), (Range{2, 5}));
    EXPECT_EQ(field->selectedRange(), (Range{7, 0}));
    EXPECT_NE(driver.outline().find("composing \"nihao\""), std::string::npos);
    EXPECT_EQ(changes, 2 + 5);
    driver.deleteBackward();  // takes back a letter of the reading
    EXPECT_EQ(field->text(), "12niha");
    EXPECT_EQ(field->markedTextRange(), (Range{2, 4}));
    // Replaces the marked "niha" with two characters. The text is then four units long, just
    // within the limit, so nothing is cut.
    ASSERT_TRUE(driver.commitComposition("你好"));
    EXPECT_EQ(field->text(), "12你好");
    EXPECT_FALSE(field->markedTextRange());
    EXPECT_FALSE(driver.commitComposition());  // nothing left to commit

    // Committed as typed, the reading meets the limit at once.
    field->setText("");
    driver.type("1");
    // Five units with the "1", one over the limit, but kept for as long as the reading is marked.
    driver.compose("abcd");
    EXPECT_EQ(field->text(), "1abcd");
    // Without an argument the reading itself is committed. The change it causes finds no marked
    // text any more, so the handler cuts to four.
    driver.commitComposition();
    EXPECT_EQ(field->text(), "1abc");

    // Moving the caret or leaving the field commits as well.
    field->setText("");
    driver.compose("xyz12");
    // The commit sets off the same cut, and "xyz12" loses its last character.
    driver.setCaret(0);
    EXPECT_FALSE(field->markedTextRange());
    EXPECT_EQ(field->text(), "xyz1");
    field->setText("");
    driver.compose("pinyin");
    // Losing the focus must not lose the reading: it is committed and then cut from six letters to
    // four.
    field->resignFirstResponder();
    EXPECT_FALSE(field->markedTextRange());
    EXPECT_EQ(field->text(), "piny");
}

TEST_F(Input, TheSystemKeyboardShowsItsKeysButTheyAreNoViews) {
    for (auto type : {KeyboardType::NumberPad, KeyboardType::Default}) {
        auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
        field->setKeyboardType(type);
        window->addSubview(field);
        // Gives the field the focus, which brings up the keyboard of its type.
        driver.tap(field);
        auto keyboard = Keyboard::shared().inputView();
        ASSERT_TRUE(keyboard);
        // White key faces with dark labels on the grey panel.
        auto picture = Renderer::imageOfView(*keyboard, 1);
        // `faces` counts nearly white pixels and `ink` dark ones, so the test needs no stored
        // picture to compare with.
        int faces = 0, ink = 0;
        for (int y = 0; y < picture->pixelHeight(); ++y)
            for (int x = 0; x < picture->pixelWidth(); ++x) {
                Color c = picture->colorAtPixel(x, y);
                if (c.red > 0.99 && c.green > 0.99 && c.blue > 0.99) ++faces;
                if (c.red < 0.3 && c.green < 0.3 && c.blue < 0.3) ++ink;
            }
        // The key faces have to cover more than a third of the panel.
        EXPECT_GT(faces, picture->pixelWidth() * picture->pixelHeight() / 3);
        EXPECT_GT(ink, 100);
        // A tap by text finds no key: typing goes through the responder.
        EXPECT_FALSE(driver.findByText("5"));
        // Puts the keyboard away and clears the place, as the field of the next pass has the same
        // frame.
        field->resignFirstResponder();
        field->removeFromSuperview();
    }
}

TEST_F(Input, TypingGoesThroughTheKeysOfTheKeyboardTheFieldShows) {
    struct Case {
        KeyboardType type;
        const char* typed;
        const char* kept;
    };
    // The field keeps what the shown keyboard has a key for. The phone pad drops the space and the
    // hyphen but keeps +, * and #; the decimal pad drops the comma and the "e" and keeps the
    // point.
    for (const Case& c : {Case{KeyboardType::NumberPad, "abc12😀", "12"},
                          Case{KeyboardType::PhonePad, "+86 138-0013*#", "+861380013*#"},
                          Case{KeyboardType::DecimalPad, "1,5.0e", "15.0"},
                          Case{KeyboardType::Default, "abc12😀", "abc12😀"}}) {
        auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
        field->setKeyboardType(c.type);
        window->addSubview(field);
        driver.tap(field);
        // Typing succeeds even if some characters had no key; the text shows which ones got
        // through.
        ASSERT_TRUE(driver.type(c.typed));
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        field->resignFirstResponder();
        field->removeFromSuperview();
    }
    // A keypad of its own types only its keys; a paste goes through the field's own rule alone.
    struct DigitKeys : View, KeyInputView {
        // A character arrives as UTF-8, so one outside ASCII has more than one byte and is turned
        // down before isdigit sees it.
        bool hasKeyFor(const std::string& ch) const override { return ch.size() == 1 && std::isdigit(ch[0]); }
    };
    auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
    field->setInputView(std::make_shared<DigitKeys>());
    window->addSubview(field);
    driver.tap(field);
    ASSERT_TRUE(driver.type("4a2"));
    EXPECT_EQ(field->text(), "42");
    // Characters without a key are skipped, and the driver remembers them.
    EXPECT_EQ(driver.untypedCharacters(), "a");
    ASSERT_TRUE(driver.paste("x9"));
    // The pasted "x" stays although the keypad has no such key, as a paste does not pass through
    // keys.
    EXPECT_EQ(field->text(), "42x9");
}

TEST_F(Input, SwappedInKeypadTypesThroughTheSameChecks) {
    auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
    auto limit = std::make_shared<LimitDelegate>(6);
    field->setDelegate(limit);
    // Starts with a system keyboard, so that the swap below happens while the field is being
    // edited.
    field->setKeyboardType(KeyboardType::NumberPad);
    window->addSubview(field);
    int changed = 0;
    field->addTargetActionForControlEvents([&](Control&) { ++changed; }, ControlEventEditingChanged);
    driver.tap(field);
    EXPECT_EQ(Keyboard::shared().frame().height(), 216);
    field->setInputView(makeKeypad(field));
    // The field already has the focus, so the keyboard on screen changes with this call; its
    // height goes from 216 to the pad's 180.
    field->reloadInputViews();
    EXPECT_EQ(Keyboard::shared().frame().height(), 180);
    // Tapping 7 and 8 works as a tap, but the delegate with its limit of six refuses the text.
    for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8"}) ASSERT_TRUE(driver.tapText(key)) << key;
    EXPECT_EQ(field->text(), "123456");
    EXPECT_EQ(changed, 6);
    driver.tapText("⌫");
    EXPECT_EQ(field->text(), "12345");
    // The pad is made of ordinary views, so the outline lists it by its label, unlike the keys of
    // the system keyboard.
    EXPECT_NE(driver.outline().find("[label \"keypad\"]"), std::string::npos);
}

TEST_F(Input, KeyInputThatAnInputViewCheckedSkipsTheDelegateButNotTheEvents) {
    auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
    auto limit = std::make_shared<LimitDelegate>(0);  // would refuse everything
    field->setDelegate(limit);
    window->addSubview(field);
    int changed = 0;
    field->addTargetActionForControlEvents([&](Control&) { ++changed; }, ControlEventEditingChanged);
    // Puts "12" into the empty field; the next call replaces one unit at offset 1, the "2", with
    // nothing. That leaves "1" with the caret behind it.
    field->applyKeyInput({0, 0}, "12");
    field->applyKeyInput({1, 1}, "");
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(field->selectedRange(), (Range{1, 0}));
    // A limit of zero would have refused the first input, so the delegate must not even be asked.
    EXPECT_EQ(limit->asked, 0);
    // Both the insertion and the deletion send the changed event.
    EXPECT_EQ(changed, 2);
}

TEST_F(Input, KeyboardNotificationsCarryFramesAndDuration) {
    std::vector<std::pair<std::string, Value>> seen;
    auto& nc = NotificationCenter::defaultCenter();
    // Kept so that the observers can be removed at the end; their handlers write to the local
    // `seen`.
    std::vector<NotificationCenter::Token> tokens;
    for (const char* n : {KeyboardWillShowNotification, KeyboardDidShowNotification, KeyboardWillHideNotification,
                          KeyboardDidHideNotification})
        tokens.push_back(nc.addObserver(n, [&](const Notification& x) { seen.push_back({x.name, x.userInfo()}); }));
    auto a = std::make_shared<TextField>(Rect{10, 80, 300, 40});
    auto b = std::make_shared<TextField>(Rect{10, 140, 300, 40});
    window->addSubview(a);
    window->addSubview(b);
    a->becomeFirstResponder();
    // The will-show and did-show notifications have both arrived by the time the call returns.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, KeyboardWillShowNotification);
    Rect begin = rectFromValue(seen[0].second[KeyboardFrameBeginUserInfoKey]);
    Rect end = rectFromValue(seen[0].second[KeyboardFrameEndUserInfoKey]);
    // The keyboard starts right below the screen and rises by its own height: 568 - 216 = 352.
    EXPECT_EQ(begin.y(), 568);
    EXPECT_EQ(end, Rect(0, 352, 320, 216));
    EXPECT_EQ(seen[0].second[KeyboardAnimationDurationUserInfoKey].get<double>(), 0.25);
    // Moving to another field keeps the keyboard up.
    seen.clear();
    b->becomeFirstResponder();
    // Other keyboard notifications may come with the move; a hide is the one that must not.
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](auto& s) { return s.first == KeyboardWillHideNotification; }));
    // Drops whatever the move sent, so that the count below covers the hiding alone.
    seen.clear();
    window->endEditing(true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, KeyboardDidHideNotification);
    EXPECT_FALSE(Keyboard::shared().isVisible());
    // The center outlives this test, and the handlers must not run once `seen` is gone.
    for (auto t : tokens) nc.removeObserver(t);
}

TEST_F(Input, DelegateRefusalsForBeginEndClearAndForcedEndEditing) {
    auto field = std::make_shared<TextField>(Rect{10, 80, 300, 40});
    auto d = std::make_shared<LimitDelegate>(100);
    field->setDelegate(d);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    window->addSubview(field);
    d->allowBegin = false;
    driver.tap(field);
    EXPECT_FALSE(field->isFirstResponder());
    d->allowBegin = true;
    driver.tap(field);
    driver.type("abc");
    d->allowEnd = false;
    // With false the delegate has a say, so the field keeps the focus.
    EXPECT_FALSE(window->endEditing(false));
    EXPECT_TRUE(field->isFirstResponder());
    d->allowClear = false;
    // The clear button is tapped, but the delegate's refusal keeps the text.
    driver.tap(field->clearButton());
    EXPECT_EQ(field->text(), "abc");
    d->allowClear = true;
    // The clear button can also be found by its spoken label.
    driver.tapText("Clear text");
    EXPECT_EQ(field->text(), "");
    driver.pressReturn();
    EXPECT_EQ(d->returns, 1);
    // The delegate still refuses to end, as allowEnd is false here; true goes over its head.
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(Input, PasteIsRefusedWhereTheResponderSaysSo) {
    class NoPaste : public TextField {
    public:
        using TextField::TextField;
        bool canPerformActionWithSender(EditAction action, const Responder* s) const override {
            // Refuses paste and leaves the other actions to TextField, so the refused copy below
            // is the secure field's own rule.
            return action == EditAction::Paste ? false : TextField::canPerformActionWithSender(action, s);
        }
    };
    auto pin = std::make_shared<NoPaste>(Rect{10, 80, 300, 40});
    pin->setSecureTextEntry(true);
    auto plain = std::make_shared<TextField>(Rect{10, 140, 300, 40});
    window->addSubview(pin);
    window->addSubview(plain);
    driver.tap(pin);
    // The refusal is reported to the caller, and the text stays as it was.
    EXPECT_FALSE(driver.paste("123456"));
    EXPECT_EQ(pin->text(), "");
    // Typing is not a paste and still gets through.
    driver.type("12");
    // Secure text shows as bullets to the driver and cannot be copied.
    EXPECT_TRUE(driver.findByText("••"));
    EXPECT_FALSE(driver.findByText("12"));
    // With text selected, the copy cannot be refused merely for want of a selection.
    pin->selectAll();
    EXPECT_FALSE(pin->canPerformActionWithSender(EditAction::Copy, nullptr));
    // Moves the focus, so the next paste goes to the plain field.
    driver.tap(plain);
    EXPECT_TRUE(driver.paste("粘贴"));
    EXPECT_EQ(plain->text(), "粘贴");
}

TEST_F(Input, TextViewsAndSearchBars) {
    class Counting : public TextViewDelegate {
    public:
        bool textViewShouldChangeTextInRangeReplacementText(TextView&, Range, const std::string& t) override {
            // Refuses a replacement that is exactly "x"; longer text with an x in it would pass.
            return t != "x";
        }
        void textViewDidChange(TextView&) override { ++changes; }
        int changes = 0;
    };
    auto tv = std::make_shared<TextView>(Rect{10, 80, 300, 100});
    auto d = std::make_shared<Counting>();
    tv->setDelegate(d);
    window->addSubview(tv);
    driver.tap(tv);
    // Five characters, one at a time: the "x" is refused and the line break is kept as text, which
    // leaves four changes.
    driver.type("axb\nc");
    EXPECT_EQ(tv->text(), "ab\nc");
    EXPECT_EQ(d->changes, 4);

    class SearchLog : public SearchBarDelegate {
    public:
        void searchBarTextDidChange(SearchBar&, const std::string& t) override { texts.push_back(t); }
        void searchBarSearchButtonClicked(SearchBar&) override { ++searches; }
        void searchBarCancelButtonClicked(SearchBar&) override { ++cancels; }
        std::vector<std::string> texts;
        int searches = 0, cancels = 0;
    };
    auto bar = std::make_shared<SearchBar>(Rect{0, 200, 320, 44});
    auto log = std::make_shared<SearchLog>();
    bar->setDelegate(log);
    // Needed for the tap on the cancel button further down.
    bar->setShowsCancelButton(true);
    window->addSubview(bar);
    // Typing needs the text field inside the bar to have the focus.
    driver.tap(bar->searchField());
    driver.type("话费");
    driver.pressReturn();
    driver.tapText("取消");
    // One entry for each typed character, holding the whole text so far and not just the new part.
    EXPECT_EQ(log->texts, (std::vector<std::string>{"话", "话费"}));
    EXPECT_EQ(log->searches, 1);
    EXPECT_EQ(log->cancels, 1);
}

TEST_F(Input, ShakeReachesTheFirstResponder) {
    auto v = std::make_shared<platform::testing::ShakeCounter>(Rect{0, 0, 10, 10});
    window->addSubview(v);
    // A shake goes to the first responder. This one takes no text, so no keyboard comes up for it.
    v->becomeFirstResponder();
    EXPECT_FALSE(Keyboard::shared().isVisible());
    driver.shake();
    EXPECT_EQ(v->shakes, 1);
}
