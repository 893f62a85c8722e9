/*
 * Drives the plug-in's own keyboards and password fields with simulated touches in a test window,
 * then reads back the text, the delegate calls and the geometry. A fixture helper ties one field
 * and one keyboard together, so a tapped key goes from the keyboard through the recording owner's
 * answer into the field's text. The six-dot views add a layer: they show the text's length as
 * dots, stop at six characters and pass changes on to the owner. Touches and focus changes take
 * effect over time, so the driver settles before state that depends on them is read.
 */
#include <set>

#include "QuorinPlugIn/base/DialogPWTextFieldView.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/NHChar.h"
#include "QuorinPlugIn/base/NHKeyboard.h"
#include "QuorinPlugIn/base/NoPasteMenuTextField.h"
#include "QuorinPlugIn/base/NumberTools.h"
#include "QuorinPlugIn/base/RuvexTextFieldView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/UiTest.h"

namespace {

// An owner that records what it is told and answers as set.
struct Owner : platform::TextFieldDelegate {
    struct Change {
        std::size_t location, length;
        std::string text;
        // Member-wise equality lets a test compare a whole list of recorded calls, order included,
        // in one expectation.
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    bool answer = true;
    int ends = 0;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::Range r,
                                                                 const std::string& t) override {
        // The call is recorded before the answer is given, so a refused edit shows up in changes
        // just like an accepted one.
        changes.push_back({r.location, r.length, t});
        return answer;
    }
    void textFieldDidEndEditing(platform::TextField&) override { ++ends; }
};

// A card-number field's delegate: the grouping applies every edit itself.
struct CardField : platform::TextFieldDelegate {
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& f, platform::Range r,
                                                                 const std::string& t) override {
        return UITextFieldEx::BankCardNumberProcessShouldChangeCharactersInRangeReplacementString(f, r, t);
    }
};

// Reads the twelve pad slots by tag, where the tag is 3 * row + column: row 3, column 0 is tag 9
// and the bottom right slot is 11. The keys are dereferenced unchecked, so use this on pad layouts
// only; padKey gives null where there is no pad.
std::vector<std::string> rows(const NHKeyboard& keyboard) {
    std::vector<std::string> out;
    for (long row = 0; row < 4; ++row) {
        std::string line;
        for (long column = 0; column < 3; ++column)
            line += (column ? " " : "") + keyboard.padKey(3 * row + column)->currentTitle();
        out.push_back(line);
    }
    return out;
}

// Compares the title a key shows at this moment, so the outcome depends on the shift state and on
// the symbol page. Gives null when no key shows that title.
std::shared_ptr<NHChar> key(const NHKeyboard& keyboard, const std::string& title) {
    for (const auto& k : keyboard.charsBtn())
        if (k->currentTitle() == title) return k;
    return nullptr;
}

}  // namespace

class SecureInputTest : public platform::testing::UiTest {
protected:
    // A field in the window typed on its own keyboard.
    std::shared_ptr<platform::TextField> fieldWith(const std::shared_ptr<NHKeyboard>& keyboard) {
        auto field = std::make_shared<platform::TextField>(platform::Rect{20, 80, 280, 40});
        window->addSubview(field);
        // The link has to run both ways: the field brings up this keyboard when it gets focus, and
        // the keyboard types into this field. Both links and the delegate are in place before the
        // focus, so the first tap already finds them.
        field->setInputView(keyboard);
        keyboard->setInputSource(field);
        field->setDelegate(owner);
        field->becomeFirstResponder();
        driver.settle();
        return field;
    }
    // GoogleTest builds a new fixture object for each test, so the recorded changes start empty
    // there; within one test they add up until the test clears them.
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(SecureInputTest, NumberPadInOrderTypesThroughTheFieldsDelegate) {
    // The first argument picks the layout, here the number pad, and a second argument of 1 keeps
    // the digits in order where 0 shuffles them. Tags name positions, not digits: done sits at 9,
    // the digit 9 at 10 and delete at 11.
    auto keyboard = NHKeyboard::keyboardWithTypeNSsting(1, 1);
    EXPECT_EQ(keyboard->frame(), (platform::Rect{0, 0, 320, 251}));
    EXPECT_EQ(rows(*keyboard), (std::vector<std::string>{"0 1 2", "3 4 5", "6 7 8", "确定 9 删除"}));
    auto field = fieldWith(keyboard);
    ASSERT_TRUE(driver.findByText(NHKeyboard::kTitle));
    // Delete on an empty field: nothing deleted, no delegate called.
    ASSERT_TRUE(driver.tap(keyboard->padKey(11)));
    EXPECT_TRUE(owner->changes.empty());
    ASSERT_TRUE(driver.tap(keyboard->padKey(1)));
    ASSERT_TRUE(driver.tap(keyboard->padKey(10)));
    EXPECT_EQ(field->text(), "19");
    // A typed character is reported at the old end of the text with length 1, first at 0 and then
    // at 1. The length therefore does not mean that an existing character is being replaced.
    EXPECT_EQ(owner->changes, (std::vector<Owner::Change>{{0, 1, "1"}, {1, 1, "9"}}));
    // Delete leaving one character reports (0, 1) and that character.
    owner->changes.clear();
    ASSERT_TRUE(driver.tap(keyboard->padKey(11)));
    EXPECT_EQ(field->text(), "1");
    // Range and text describe what is left, not what was removed: "19" loses its 9, and the owner
    // hears of the "1" that stays.
    EXPECT_EQ(owner->changes, (std::vector<Owner::Change>{{0, 1, "1"}}));
    EXPECT_EQ(keyboard->padKey(11)->backgroundColor(), platform::Color::rgb(203, 207, 214));
    // Refused: nothing typed, the key back to clear.
    owner->answer = false;
    // Tag 5 carries the digit 5, so an accepted tap would have made the text "15"; the unchanged
    // "1" shows that the owner's answer is obeyed.
    ASSERT_TRUE(driver.tap(keyboard->padKey(5)));
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(keyboard->padKey(5)->backgroundColor(), platform::Color::clear());
    // Done ends editing, which hides the keyboard.
    ASSERT_TRUE(driver.tap(keyboard->padKey(9)));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(platform::Keyboard::shared().isVisible());
}

TEST_F(SecureInputTest, ShuffledPadGetsANewOrderWhenHidden) {
    auto keyboard = NHKeyboard::keyboardWithTypeNSsting(1, 0);
    // Tags 9 and 11 are the done and delete keys, so they are left out and the ten digit slots
    // remain.
    auto digits = [&] {
        std::vector<std::string> out;
        for (long tag : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) out.push_back(keyboard->padKey(tag)->currentTitle());
        return out;
    };
    auto sorted = digits();
    // Sorting takes the order away and leaves the content, which shows that the shuffle neither
    // loses nor doubles a digit.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    auto field = fieldWith(keyboard);
    const auto shown = digits();
    driver.settle();
    EXPECT_EQ(digits(), shown);  // no hide, same order
    bool changed = false;
    // A new shuffle can by chance repeat the old order, so a single hide would prove nothing. Up
    // to twenty hides are tried, and the loop stops at the first different order. The order is
    // read after the hide has settled and before the field gets its focus back.
    for (int i = 0; i < 20 && !changed; ++i) {
        field->resignFirstResponder();
        driver.settle();
        changed = digits() != shown;
        field->becomeFirstResponder();
        driver.settle();
    }
    EXPECT_TRUE(changed);
}

TEST_F(SecureInputTest, DecimalPadAndOtherTypes) {
    // Type 2 has no done key: slot 9 types the digit 9 and slot 10 the point.
    auto decimal = NHKeyboard::keyboardWithTypeNSsting(2, 1);
    EXPECT_EQ(rows(*decimal), (std::vector<std::string>{"0 1 2", "3 4 5", "6 7 8", "9 . 删除"}));
    // Slot 9 is grey although it carries a digit here, the same grey that delete has on the number
    // pad. The colour therefore does not tell whether a key types, which the taps below confirm.
    EXPECT_EQ(decimal->padKey(9)->backgroundColor(), platform::Color::rgb(203, 207, 214));
    auto field = fieldWith(decimal);
    ASSERT_TRUE(driver.tap(decimal->padKey(9)));  // types on the decimal pad
    ASSERT_TRUE(driver.tap(decimal->padKey(10)));
    EXPECT_EQ(field->text(), "9.");
    // Any other type: the title bar and the separator only.
    auto bare = NHKeyboard::keyboardWithTypeNSsting(3, 1);
    EXPECT_FALSE(bare->padKey(0));
    EXPECT_TRUE(bare->charsBtn().empty());
    EXPECT_EQ(bare->enterprise(), NHKeyboard::kTitle);
}

TEST_F(SecureInputTest, LetterLayoutShiftSymbolsSpaceAndBalloons) {
    auto keyboard = NHKeyboard::keyboardWithTypeNSsting(4, 0);
    ASSERT_EQ(keyboard->charsBtn().size(), 26u);
    auto field = fieldWith(keyboard);
    ASSERT_TRUE(driver.tapText("☝︎"));
    EXPECT_EQ(keyboard->shiftBtn()->currentTitle(), "☟");
    EXPECT_TRUE(key(*keyboard, "Q"));
    // The same two buttons serve letters and symbols with changed titles. The switch names the
    // page it leads to, and shift becomes the button that turns between the two symbol pages.
    ASSERT_TRUE(driver.tapText("#+123"));
    EXPECT_EQ(keyboard->charSymSwitch()->currentTitle(), "ABC");
    EXPECT_EQ(keyboard->shiftBtn()->currentTitle(), "#+=");
    // The symbol page has 25 keys against 26 for the letters, so an index into charsBtn() does not
    // carry over from one page to the other.
    EXPECT_EQ(keyboard->charsBtn().size(), 25u);
    ASSERT_TRUE(driver.tap(keyboard->shiftBtn()));  // the second symbol page, same keys
    EXPECT_EQ(keyboard->shiftBtn()->currentTitle(), "123");
    EXPECT_TRUE(key(*keyboard, "€"));
    EXPECT_EQ(keyboard->charsBtn().size(), 25u);
    ASSERT_TRUE(driver.tapText("ABC"));
    EXPECT_TRUE(key(*keyboard, "Q"));  // capitals kept across the switch
    EXPECT_EQ(keyboard->shiftBtn()->currentTitle(), "☟");

    ASSERT_TRUE(driver.tap(key(*keyboard, "Q")));
    ASSERT_TRUE(driver.tapText("空  格"));
    EXPECT_EQ(field->text(), "Q ");
    // The space is reported like any other character: location 1 because "Q" is already there, and
    // length 1.
    EXPECT_EQ(owner->changes.back(), (Owner::Change{1, 1, " "}));
    owner->changes.clear();
    ASSERT_TRUE(driver.tapText("删除"));
    EXPECT_EQ(field->text(), "Q");
    EXPECT_TRUE(owner->changes.empty());  // the letter layout's delete asks nobody

    // Balloons lean towards the middle for the edge keys.
    for (const auto& [title, kind, offset] : std::vector<std::tuple<std::string, int, double>>{
             {"Q", 2, -16}, {"A", 2, -16}, {"P", 0, -38}, {"L", 0, -38}, {"G", 1, -27}}) {
        auto k = key(*keyboard, title);
        ASSERT_TRUE(k) << title;
        EXPECT_EQ(k->popupKind(), kind) << title;
        // The balloon is read only between addPopup and removePopup, and taking it down again
        // leaves no balloon behind for the drag checks that follow.
        k->addPopup();
        // With a width of 80, an x of -27 puts the balloon's middle at 13. For Q and A, -16 moves
        // the middle to 24, which is 11 to the right; for P and L, -38 moves it to 2, which is 11
        // to the left.
        EXPECT_EQ(k->popup()->frame(), (platform::Rect{offset, -71, 80, 123})) << title;
        k->removePopup();
    }
    // The finger across row 1: one balloon at a time, over the key under it.
    auto q = key(*keyboard, "Q"), w = key(*keyboard, "W");
    // The driver's paths take window coordinates, and converting to a null view yields those.
    auto at = [&](const std::shared_ptr<NHChar>& k) { return k->convertPointToView(k->bounds().center(), nullptr); };
    // The false keeps the finger down at the end of the path, so the balloon can be checked in
    // mid-touch. The touch ends with lift(), or by itself when the argument is left out.
    ASSERT_TRUE(driver.dragAlong({at(q)}, false));
    EXPECT_TRUE(q->hasPopup());
    ASSERT_TRUE(driver.dragAlong({at(q), at(w)}, false));
    EXPECT_FALSE(q->hasPopup());
    EXPECT_TRUE(w->hasPopup());
    ASSERT_TRUE(driver.lift());
    EXPECT_FALSE(w->hasPopup());
    // The key under the finger at the lift is the one that types: the path began on Q, yet W is
    // added.
    EXPECT_EQ(field->text(), "QW");
    // Lifted outside every key: nothing typed.
    ASSERT_TRUE(driver.dragAlong({at(q), keyboard->convertPointToView({160, 20}, nullptr)}));
    EXPECT_EQ(field->text(), "QW");
    EXPECT_TRUE(NHChar::createKeytopImageWithKind(1));
}

TEST_F(SecureInputTest, SixDotFieldOnTheSecurePadStopsAtSixAndKeepsTheOwnerTold) {
    auto view = loadBundleNib<RuvexTextFieldView>("RuvexTextFieldView");
    view->setFrame({25, 100, 270, 45});
    view->setPwTextDelegate(owner);
    window->addSubview(view);
    ASSERT_EQ(view->maPWDot().size(), 6u);
    EXPECT_EQ(view->visibleDots(), 0u);
    EXPECT_EQ(rows(*view->kb()), (std::vector<std::string>{"0 1 2", "3 4 5", "6 7 8", "确定 9 删除"}));
    view->setNotNeedSendSMSWhenLoad(true);  // after loading: no change
    EXPECT_EQ(view->kb()->type1(), 1);
    view->tfPW()->becomeFirstResponder();
    driver.settle();
    // With the digits in order, the tags 0 to 8 carry the digits 0 to 8, so these taps type 1 to
    // 7.
    for (long tag : {1, 2, 3, 4, 5, 6, 7}) ASSERT_TRUE(driver.tap(view->kb()->padKey(tag)));
    EXPECT_EQ(view->tfPW()->text(), "123456");
    EXPECT_EQ(view->visibleDots(), 6u);
    // The owner is asked before the view applies its own limit, which gives seven calls for six
    // accepted characters. An owner that counted calls instead of reading the text would be one
    // ahead.
    ASSERT_EQ(owner->changes.size(), 7u);  // the seventh too, refused after
    EXPECT_EQ(owner->changes.back(), (Owner::Change{6, 1, "7"}));
    // The limit must let deletions through, or a full field could never be corrected.
    ASSERT_TRUE(driver.tap(view->kb()->padKey(11)));  // a deletion in a full field
    EXPECT_EQ(view->tfPW()->text(), "12345");
    EXPECT_EQ(view->visibleDots(), 5u);
    view->ResetPW();
    EXPECT_EQ(view->tfPW()->text(), "");
    EXPECT_EQ(view->visibleDots(), 0u);
    // Another field's change refreshes the dots from the view's own text.
    auto other = std::make_shared<platform::TextField>(platform::Rect{0, 300, 100, 30});
    window->addSubview(other);
    other->becomeFirstResponder();
    driver.type("x");
    EXPECT_EQ(view->visibleDots(), 0u);
    other->resignFirstResponder();
    // Two fields have stopped editing by now, but the owner hears of one end, since it was never
    // made the delegate of the other field.
    EXPECT_EQ(owner->ends, 1);
}

TEST_F(SecureInputTest, DialogSixDotFieldRefusesTheSeventhAndItsMenuOffersNoPaste) {
    auto view = loadBundleNib<DialogPWTextFieldView>("DialogPWTextFieldView");
    view->setFrame({25, 100, 270, 45});
    view->setPwTextDelegate(owner);
    window->addSubview(view);
    auto field = view->tfPW();
    ASSERT_TRUE(std::dynamic_pointer_cast<NoPasteMenuTextField>(field));
    ASSERT_TRUE(driver.tap(field));
    ASSERT_TRUE(driver.type("1234567"));
    EXPECT_EQ(field->text(), "123456");
    EXPECT_EQ(owner->changes.size(), 7u);
    EXPECT_EQ(view->visibleDots(), 6u);
    // The pasteboard is filled first, because an empty one could by itself explain a menu without
    // paste.
    platform::Pasteboard::generalPasteboard().setString("999");
    EXPECT_FALSE(driver.paste("999"));
    using platform::EditAction;
    for (auto action : {EditAction::Paste, EditAction::Select, EditAction::SelectAll})
        EXPECT_FALSE(field->canPerformActionWithSender(action, nullptr)) << static_cast<int>(action);
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_EQ(view->visibleDots(), 5u);
}

TEST_F(SecureInputTest, PastingIntoACardNumberFieldGroupsTheDigits) {
    auto field = std::make_shared<platform::TextField>(platform::Rect{20, 80, 280, 40});
    auto card = std::make_shared<CardField>();
    field->setDelegate(card);
    window->addSubview(field);
    ASSERT_TRUE(driver.tap(field));
    ASSERT_TRUE(driver.paste("1234-5678"));
    EXPECT_EQ(field->text(), "1234 5678");
    // The dash is dropped and a space follows the fourth digit, so the text has nine characters
    // and the caret must stand at 9. Left anywhere else, the digit typed next would land inside
    // the number.
    EXPECT_EQ(field->selectedRange(), (platform::Range{9, 0}));
    ASSERT_TRUE(driver.type("9"));
    // The ninth digit opens a third group, so its edit brings the space in front of it as well.
    EXPECT_EQ(field->text(), "1234 5678 9");
}

// Every layout of the keyboard reads whole on the screen: its keys carry their
// digits, letters and words, none cut (the letter layout's delete key is
// narrower than its word at the face's size), and nothing lies over anything.
TEST_F(SecureInputTest, EveryLayoutPassesTheLayoutCheck) {
    // The keyboard is drawn over the plug-in's pay pages, whose palette it takes.
    struct PayPage : platform::ViewController {
        // The name is the one thing that sets this empty controller apart from a plain one.
        const char* className() const override { return "RuvexPayPWViewController"; }
    };
    window->setRootViewController(std::make_shared<PayPage>());
    for (auto [type, type1] : std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 0}, {2, 1}, {4, 0}}) {
        SCOPED_TRACE("type " + std::to_string(type) + ", order " + std::to_string(type1));
        auto keyboard = NHKeyboard::keyboardWithTypeNSsting(type, type1);
        auto field = fieldWith(keyboard);
        // The twelve tagged slots belong to the pads; the letter layout is covered by the layout
        // check alone.
        if (type != 4) {
            for (long tag = 0; tag < 12; ++tag) EXPECT_FALSE(keyboard->padKey(tag)->currentTitle().empty()) << tag;
        }
        for (const auto& problem : platform::LayoutCheck::check(*keyboard))
            ADD_FAILURE() << platform::LayoutCheck::describe(problem);
        // Each round takes its field and keyboard away before the next begins, so a layout is
        // never checked with the previous one still on the screen.
        field->resignFirstResponder();
        field->removeFromSuperview();
        driver.settle();
    }
}

// The six boxes stay equal however wide the holder makes the view (a wider
// phone, a narrower panel), and the view follows a holder that grows later.
TEST_F(SecureInputTest, SixDotFieldsKeepSixEqualBoxesAtAnyWidth) {
    for (const char* nib : {"DialogPWTextFieldView", "RuvexTextFieldView"}) {
        auto holder = std::make_shared<platform::View>(platform::Rect{25, 100, 270, 45});
        window->addSubview(holder);
        std::shared_ptr<PWTextFieldView> view;
        // The view's type is a template argument and must be fixed at compile time, hence the
        // branch. Everything after it works through the shared base class.
        if (std::string(nib) == "DialogPWTextFieldView")
            view = loadBundleNib<DialogPWTextFieldView>(nib);
        else
            view = loadBundleNib<RuvexTextFieldView>(nib);
        view->setFrame(holder->bounds());
        holder->addSubview(view);
        // The widths grow twice and then fall below the first one, so a layout that could stretch
        // but not shrink would fail at 240.
        for (double width : {270.0, 305.0, 325.0, 240.0}) {
            holder->setFrame({25, 100, width, 45});
            window->layoutIfNeeded();
            ASSERT_DOUBLE_EQ(view->frame().width(), width) << nib;
            // At 270 a box is 45 wide: the separators stand at 45, 90, 135, 180 and 225, and the
            // dots are centred at 22.5, 67.5 and so on. At 305 a box is about 50.83, so positions
            // rounded to whole points would miss the tolerance of 0.01.
            const double box = width / 6;
            // Six boxes need five separators, whose tags are kSeparatorTag plus 1 to 5.
            for (long i = 1; i < 6; ++i) {
                auto line = view->viewWithTag(PWTextFieldView::kSeparatorTag + i);
                ASSERT_TRUE(line) << nib << " " << i;
                EXPECT_NEAR(line->frame().x(), box * double(i), 0.01) << nib << " " << width << " " << i;
            }
            ASSERT_EQ(view->maPWDot().size(), 6u);
            for (std::size_t i = 0; i < 6; ++i)
                EXPECT_NEAR(view->maPWDot()[i]->frame().midX(), box * (double(i) + 0.5), 0.01)
                    << nib << " " << width << " " << i;
        }
        holder->removeFromSuperview();
    }
}
