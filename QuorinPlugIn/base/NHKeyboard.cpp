/*
 * Builds a keyboard in one of two layouts and sends its input to the text field, text view or
 * search bar that inputSource() returns. Types 1 and 2 give a pad of twelve buttons, in shuffled
 * or counting order, whose buttons handle their own touches. Type 4 gives letters and symbols,
 * where the keyboard finds the character key under the finger itself and types when the finger
 * lifts. Both layouts meet in typeText, deleteFromSource and endEditingOfSource. initSetup must
 * run once, after the view has a shared owner, before there are keys to use.
 */
#include "QuorinPlugIn/base/NHKeyboard.h"

#include <algorithm>

#include "QuorinPlugIn/base/NHChar.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/base/QuorinColours.h"
#include "QuorinPlugIn/base/UIImagePBHelper.h"
#include "platform/crypto/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Event.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Utf16.h"

using platform::Button;
using platform::Color;

namespace {

const Color kPressed = Color::rgb(2, 163, 254);
const Color kRest = Color::rgb(203, 207, 214);
const Color kKeyFace = Color::rgb(64, 66, 68);
const Color kKeyText = Color::rgb(247, 247, 247);
const char* const kShiftOff = "☝︎";
const char* const kShiftOn = "☟";

// The order is the layout: the key with tag i shows entry i, row by row. Letters fill rows of 10,
// 9 and 7, and both symbol sets fill rows of 10, 10 and 5, so a change in length needs the same
// change in setupASCIICapableLayout.
const std::vector<std::string> kLetters{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "a", "s", "d",
                                        "f", "g", "h", "j", "k", "l", "z", "x", "c", "v", "b", "n", "m"};
const std::vector<std::string> kSymbols1{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "/", ":",
                                         ";", "(", ")", "$", "&", "@", "\"", ".", ",", "?", "!", "'"};
const std::vector<std::string> kSymbols2{"[", "]", "{", "}", "#", "%", "^", "*", "+", "=", "_", "\\", "|",
                                         "~", "<", ">", "€", "£", "¥", "•", ".", ",", "?", "!", "'"};

// The text without its last character.
std::string withoutLastCharacter(const std::string& text) {
    // Counts in UTF-16 units, because one character can take several. With a letter followed by an
    // emoji of two units, length is 3 and last is 2, so units 1 and 2 go together and no half
    // character is left.
    const std::size_t length = platform::utf16::length(text);
    const std::size_t last = platform::utf16::unitsOfCharacterBefore(text, length);
    return platform::utf16::replace(text, {length - last, last}, "");
}

platform::Font titleFont() { return platform::Font::fontWithNameSize("HelveticaNeue-Light", 15); }

}  // namespace

NHKeyboard::NHKeyboard() : platform::View(platform::Rect{0, 0, PayLook::screenWidth(), kHeight}) {}

NHKeyboard::NHKeyboard(const platform::Rect& frame, int type, int type1)
    : platform::View(frame), type_(type), type1_(type1) {}

NHKeyboard::~NHKeyboard() = default;

std::shared_ptr<NHKeyboard> NHKeyboard::keyboardWithTypeNSsting(int type, int type1) {
    return initWithFrameWithTypeWithsring({0, 0, PayLook::screenWidth(), kHeight}, type, type1);
}

std::shared_ptr<NHKeyboard> NHKeyboard::initWithFrameWithTypeWithsring(const platform::Rect& frame, int type, int type1) {
    auto keyboard = std::make_shared<NHKeyboard>(frame, type, type1);
    // Done after construction, not in the constructor, because the key actions take a weak pointer
    // from sharedView(), which needs the shared owner that make_shared sets up.
    keyboard->initSetup();
    return keyboard;
}

void NHKeyboard::awakeFromNib() {
    // A keyboard from an interface file becomes the plain digit pad. The type must be set before
    // initSetup, which chooses the layout by it.
    type_ = 1;
    initSetup();
}

void NHKeyboard::initSetup() {
    // A second call would add another set of keys on top of the first. willMoveToWindow also reads
    // set_ to know that there are keys to title.
    if (set_) return;
    set_ = true;
    // The keyboard also shows over the application's own fields, before any of
    // the plug-in's screens has declared its colours.
    declareQuorinColours();
    setEnterprise(kTitle);
    auto b = bounds();
    // The height is fixed whatever the given frame says, because the rows are placed at fixed
    // distances from the top.
    b.size.height = kHeight;
    setBounds(b);
    setBackgroundColor(Color::white());
    // Half a point high at 34.5, so it ends exactly where the number pad starts, at 35.
    auto line = std::make_shared<platform::View>(platform::Rect{0, 34.5, PayLook::screenWidth(), 0.5});
    line->setBackgroundColor(PayLook::kHint);
    addSubview(line);
    // A type other than 1, 2 or 4 gets the title bar and no keys.
    if (type_ == 1) reloadNumberPad(false);
    else if (type_ == 2) reloadNumberPad(true);
    else if (type_ == 4) setupASCIICapableLayout(true);
}

// ---- the title bar

double NHKeyboard::widthForInfo(const std::string& text) {
    return text.empty() ? 0 : platform::TextLayout::sizeWithFont(text, titleFont()).width;
}

void NHKeyboard::setEnterprise(const std::string& text) {
    // An empty text leaves the present title as it is.
    if (text.empty()) return;
    enterprise_ = text;
    // The label and the icon view are made on first use and then reused, so a later title just
    // moves them and changes the text.
    if (!iconLabel_) {
        iconLabel_ = std::make_shared<platform::Label>();
        iconLabel_->setFont(titleFont());
        iconLabel_->setTextColor(PayLook::kHint);
        iconLabel_->setTextAlignment(platform::TextAlignment::Center);
        iconLabel_->setBackgroundColor(Color::clear());
        addSubview(iconLabel_);
    }
    if (!iconFlag_) {
        iconFlag_ = std::make_shared<platform::ImageView>();
        iconFlag_->setContentMode(platform::ContentMode::ScaleAspectFit);
        iconFlag_->layer()->setCornerRadius(8.75);
        iconFlag_->setClipsToBounds(true);
        addSubview(iconFlag_);
    }
    const double w = widthForInfo(text);
    // Centres icon and text as one group: 17.5 for the icon and 8.75 for the gap make the 26.25.
    // On a 320 point screen with text 100 wide, x0 is 96.875 and the label ends at 223.125, which
    // leaves 96.875 on the right as well.
    const double x0 = (PayLook::screenWidth() - (w + 26.25)) * 0.5;
    iconLabel_->setFrame({x0 + 26.25, 8.75, w, 17.5});
    iconLabel_->setText(text);
    iconFlag_->setFrame({x0, 8.75, 17.5, 17.5});
}

void NHKeyboard::setIcon(const std::string& name) {
    icon_ = name;
    // The icon can be set before the title bar exists, and setEnterprise then creates the image
    // view. It returns early on an empty text, so kTitle must not be empty or iconFlag_ would
    // still be null on the next line.
    if (!iconFlag_) setEnterprise(enterprise_.empty() ? kTitle : enterprise_);
    iconFlag_->setImage(platform::Image::named(name));
}

// ---- the pads

void NHKeyboard::reloadNumberPad(bool decimal) {
    if (type_ == 4) return;
    const double w = PayLook::screenWidth() / 3;
    // The keyboard owns its keys and the keys own their actions, so a strong pointer in an action
    // would form a cycle that keeps the keyboard alive.
    std::weak_ptr<NHKeyboard> weak = std::static_pointer_cast<NHKeyboard>(sharedView());
    auto on = [weak](void (NHKeyboard::*action)(Button&)) {
        return [weak, action](platform::Control& sender) {
            if (auto keyboard = weak.lock()) ((*keyboard).*action)(static_cast<Button&>(sender));
        };
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Tags run from 0 to 11, left to right and top to bottom. The bottom row is 9, 10 and
            // 11, and both the actions here and the titles in loadRandomNumber go by these
            // numbers.
            const int tag = 3 * row + column;
            auto key = std::make_shared<Button>(platform::Rect{w * column, 35 + kKeyHeight * row, w, kKeyHeight});
            key->setTag(tag);
            key->layer()->setBorderWidth(1);
            key->layer()->setBorderColor(kRest);
            key->titleLabel()->setFont(platform::Font::boldSystemFontOfSize(18));
            key->setTitleColorForState(Color::black(), platform::ControlStateNormal);
            key->setTitleColorForState(Color::black(), platform::ControlStateHighlighted);
            key->setExclusiveTouch(true);
            key->addTargetActionForControlEvents(on(&NHKeyboard::touchDownAction), platform::ControlEventTouchDown);
            key->addTargetActionForControlEvents(on(&NHKeyboard::touchCancelAction), platform::ControlEventTouchDragOutside);
            // Tag 11 deletes. Tag 9 is the done key on the digit pad but types its title on the
            // decimal pad, which has eleven characters to place and so has no done key.
            auto up = tag == 11                 ? &NHKeyboard::deleteAction
                      : tag == 9 && !decimal    ? &NHKeyboard::doneAction
                                                : &NHKeyboard::numberOrDecimalAction;
            key->addTargetActionForControlEvents(on(up), platform::ControlEventTouchUpInside);
            addSubview(key);
        }
    }
    loadRandomNumber();
}

std::vector<std::string> NHKeyboard::generateRandomNumberWith(bool decimal) const {
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) keys.push_back(std::to_string(i));
    // The point is added last, so in counting order it is keys.back() and lands on tag 10.
    if (type_ == 2 && decimal) keys.push_back(".");
    return keys;
}

std::vector<std::string> NHKeyboard::generateRandomNumberWithDecimal(bool decimal) const {
    // Fisher-Yates over the system's secure generator: every order equally likely.
    auto keys = generateRandomNumberWith(decimal);
    // Walks from the last entry down to the second, and the range of the draw includes i itself,
    // so an entry may stay in place. The list has at least ten entries, so size() - 1 cannot wrap.
    for (std::size_t i = keys.size() - 1; i > 0; --i)
        std::swap(keys[i], keys[platform::Random::uniform(static_cast<std::uint32_t>(i + 1))]);
    return keys;
}

void NHKeyboard::loadRandomNumber() {
    if (type_ != 1 && type_ != 2) return;
    const bool decimal = type_ == 2;
    std::vector<std::string> keys;
    // type1_ 0 shuffles and 1 keeps counting order. Another value returns with the titles
    // untouched.
    if (type1_ == 0) keys = generateRandomNumberWithDecimal(decimal);
    else if (type1_ == 1) keys = generateRandomNumberWith(decimal);
    else return;
    for (const auto& view : subviews()) {
        auto key = std::dynamic_pointer_cast<Button>(view);
        // NHChar is a Button too, so it has to be ruled out by name. The views of the title bar
        // fail the cast above.
        if (!key || std::dynamic_pointer_cast<NHChar>(view)) continue;
        const long tag = key->tag();
        if (tag == 11) {
            key->setTitleForState("删除");
            key->setBackgroundColor(kRest);
        } else if (tag == 10) {
            // Tag 10 takes the last entry because the number of entries differs. In counting order
            // the digit pad shows 0 to 8 on tags 0 to 8 and 9 here, while the decimal pad shows 9
            // on tag 9 and the point here.
            key->setTitleForState(keys.back());
        } else if (tag == 9) {
            key->setTitleForState(type_ == 1 ? "确定" : keys[9]);
            key->setBackgroundColor(kRest);
        } else if (tag >= 0 && tag <= 8) {
            key->setTitleForState(keys[std::size_t(tag)]);
        }
    }
}

std::shared_ptr<Button> NHKeyboard::padKey(long tag) const {
    // The function keys of the letter layout are plain buttons as well, so the type is tested to
    // keep them from being taken for pad keys. There the result is null.
    for (const auto& view : subviews())
        if (auto key = std::dynamic_pointer_cast<Button>(view); key && !std::dynamic_pointer_cast<NHChar>(view) &&
                                                               key->tag() == tag && type_ != 4)
            return key;
    return nullptr;
}

void NHKeyboard::touchDownAction(Button& key) { key.setBackgroundColor(kPressed); }

void NHKeyboard::touchCancelAction(Button& key) { key.setBackgroundColor(Color::clear()); }

void NHKeyboard::typeText(const std::string& text) {
    // With no source, or one of another kind, the casts below fail and nothing is typed.
    auto source = inputSource();
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(source)) {
        const std::size_t length = platform::utf16::length(field->text());
        // The delegate is asked before the text changes, and a false answer drops the input.
        // Without a delegate the text goes in unasked. The text view and the search bar follow the
        // same rule.
        if (auto delegate = field->delegate().lock())
            if (!delegate->textFieldShouldChangeCharactersInRangeReplacementString(*field, {length, 1}, text)) return;
        field->applyKeyInput(field->selectedRange(), text);
    } else if (auto view = std::dynamic_pointer_cast<platform::TextView>(source)) {
        const std::size_t length = platform::utf16::length(view->text());
        if (auto delegate = view->textDelegate().lock())
            if (!delegate->textViewShouldChangeTextInRangeReplacementText(*view, {length, 1}, text)) return;
        view->insertText(text);
    } else if (auto bar = std::dynamic_pointer_cast<platform::SearchBar>(source)) {
        const std::size_t length = platform::utf16::length(bar->text());
        if (auto delegate = bar->delegate().lock())
            if (!delegate->searchBarShouldChangeTextInRangeReplacementText(*bar, {length, 1}, text)) return;
        // The search bar gets the text at its end, whereas the field gets it at its selection.
        bar->setText(bar->text() + text);
    }
}

void NHKeyboard::numberOrDecimalAction(Button& key) {
    // The delegate called through typeText may release the keyboard and its keys. This reference
    // keeps the key alive for the colour change below.
    auto keep = key.sharedView();
    if (inputSource()) typeText(key.currentTitle());
    key.setBackgroundColor(Color::clear());
}

void NHKeyboard::deleteFromSource(bool report) {
    auto source = inputSource();
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(source)) {
        // Works from the selection, so selected text can go in one press, and the range is counted
        // in UTF-16 units like the selection.
        auto range = platform::utf16::deletionRange(field->text(), field->selectedRange());
        if (!range) return;  // an empty field: nothing deleted, nobody told
        field->applyKeyInput(*range, "");
        const std::string rest = field->text();
        const std::size_t length = platform::utf16::length(rest);
        // The delegate is told after the text has changed and its answer is not used, so it cannot
        // refuse a deletion here.
        if (report && length > 0)
            if (auto delegate = field->delegate().lock())
                delegate->textFieldShouldChangeCharactersInRangeReplacementString(*field, {length - 1, 1}, rest);
    } else if (auto view = std::dynamic_pointer_cast<platform::TextView>(source)) {
        view->deleteBackward();
    } else if (auto bar = std::dynamic_pointer_cast<platform::SearchBar>(source)) {
        if (!bar->text().empty()) bar->setText(withoutLastCharacter(bar->text()));
    }
}

void NHKeyboard::deleteAction(Button& key) {
    auto keep = key.sharedView();
    deleteFromSource(true);
    key.setBackgroundColor(kRest);
}

void NHKeyboard::endEditingOfSource() {
    auto source = inputSource();
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(source)) {
        // With a delegate, its answer is passed on to endEditing. Without one the source simply
        // gives up first responder.
        if (auto delegate = field->delegate().lock()) field->endEditing(delegate->textFieldShouldEndEditing(*field));
        else field->resignFirstResponder();
    } else if (auto view = std::dynamic_pointer_cast<platform::TextView>(source)) {
        if (auto delegate = view->textDelegate().lock()) view->endEditing(delegate->textViewShouldEndEditing(*view));
        else view->resignFirstResponder();
    } else if (auto bar = std::dynamic_pointer_cast<platform::SearchBar>(source)) {
        if (auto delegate = bar->delegate().lock()) bar->endEditing(delegate->searchBarShouldEndEditing(*bar));
        else bar->resignFirstResponder();
    }
}

void NHKeyboard::doneAction(Button& key) {
    auto keep = key.sharedView();
    // Cleared before editing ends: if that takes the keyboard off its window, loadRandomNumber
    // gives the pad's done key its resting grey, which a later clear would wipe out.
    key.setBackgroundColor(Color::clear());
    endEditingOfSource();
}

void NHKeyboard::change2System() {
    auto source = inputSource();
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(source)) {
        // Without an input view of its own the control falls back to the system keyboard. The
        // reload makes the change show at once if the control is being edited.
        field->setInputView(nullptr);
        field->reloadInputViews();
    } else if (auto view = std::dynamic_pointer_cast<platform::TextView>(source)) {
        view->setInputView(nullptr);
        view->reloadInputViews();
    } else if (auto bar = std::dynamic_pointer_cast<platform::SearchBar>(source)) {
        bar->setInputView(nullptr);
        bar->reloadInputViews();
    }
}

bool NHKeyboard::resignFirstResponder() {
    // The source gives up first responder before the keyboard does, and the result returned is the
    // keyboard's own.
    if (auto source = inputSource()) source->resignFirstResponder();
    return platform::View::resignFirstResponder();
}

void NHKeyboard::willMoveToWindow(platform::Window* window) {
    platform::View::willMoveToWindow(window);
    // Hidden: the next showing has a new order.
    if (!window && type_ != 4 && set_) loadRandomNumber();
}

bool NHKeyboard::hasKeyFor(const std::string& character) const {
    // Compares single bytes, so a character that takes more than one, such as the euro sign with
    // three in UTF-8, gives false.
    if (character.size() != 1) return false;
    const char c = character[0];
    if (type_ == 4) return c >= 0x20 && c <= 0x7e;
    return (c >= '0' && c <= '9') || (type_ == 2 && c == '.');
}

// ---- the letter layout

std::vector<std::string> NHKeyboard::currentCharacters() const {
    // showMoreSymbol_ counts just while symbols are shown and is not reset on the way back to
    // letters, so the symbols return on the page that was left.
    if (showSymbol_) return showMoreSymbol_ ? kSymbols2 : kSymbols1;
    return kLetters;
}

// faceWidth is the width at which the key's face is drawn and can differ from the frame: on a 320
// point screen the space key is 149 wide and its face is drawn 75 wide.
std::shared_ptr<Button> NHKeyboard::functionKey(const platform::Rect& frame, const std::string& title, double faceWidth,
                                                void (NHKeyboard::*action)(Button&)) {
    auto key = std::make_shared<Button>(frame);
    key->setTitleForState(title);
    // Smaller where the word is wider than the key (the delete key on a narrow screen).
    double size = 20;
    // At a screen width of 320 the delete key is 37.5 wide, which leaves 35.5 for its title. The
    // size stops at 12 even if the title is still wider.
    while (size > 12 && platform::TextLayout::sizeWithFont(title, platform::Font::fontWithNameSize("HelveticaNeue-Light", size))
                                .width > frame.width() - 2)
        --size;
    key->titleLabel()->setFont(platform::Font::fontWithNameSize("HelveticaNeue-Light", size));
    key->setTitleColorForState(kKeyText, platform::ControlStateNormal);
    key->setExclusiveTouch(true);
    auto face = UIImagePBHelper::pb_imageFromColor(kKeyFace);
    key->setBackgroundImageForState(UIImagePBHelper::pb_drawRectWithRoundCornerToSize(*face, 8, {faceWidth, 39.25}),
                                    platform::ControlStateNormal);
    std::weak_ptr<NHKeyboard> weak = std::static_pointer_cast<NHKeyboard>(sharedView());
    key->addTargetActionForControlEvents(
        [weak, action](platform::Control& sender) {
            if (auto keyboard = weak.lock()) ((*keyboard).*action)(static_cast<Button&>(sender));
        },
        platform::ControlEventTouchUpInside);
    addSubview(key);
    return key;
}

// With full set it builds the whole layout, and otherwise it replaces just the character keys,
// because letters and symbols have different row lengths. The function keys stay in place across a
// switch.
void NHKeyboard::setupASCIICapableLayout(bool full) {
    const double W = PayLook::screenWidth();
    if (!full)
        for (const auto& key : charsBtn_) key->removeFromSuperview();
    charsBtn_.clear();
    const auto characters = currentCharacters();
    const std::size_t p = 10;
    const std::size_t q = showSymbol_ ? 10 : 9;
    const std::size_t r = showSymbol_ ? 5 : 7;
    // Ten keys with gaps of 7 and margins of 3.5 fill the width. At 320 that is 25 per key, and
    // the last key ends at 316.5.
    const double o = (W - 7.0 * p) / p;
    constexpr double h = 39.25;
    // Counts on through the three rows, so a key's tag is its index in the character list.
    long tag = 0;
    auto add = [&](double x, double y, double width) {
        auto key = std::make_shared<NHChar>(platform::Rect{x, y, width, h});
        key->setTag(tag++);
        addSubview(key);
        charsBtn_.push_back(key);
    };
    for (std::size_t i = 0; i < p; ++i) add(3.5 + (o + 7) * double(i), 45, o);
    // Centres the second row. At 320, nine letters start at 19.5, and ten symbols start at 3.5, in
    // line with the first row.
    const double x0 = (W - o * double(q) - 7.0 * double(q - 1)) / 2;
    for (std::size_t i = 0; i < q; ++i) add(x0 + (o + 7) * double(i), 97.25, o);
    // The third row shares what the shift and delete keys leave. At 320, seven letters get 25 each
    // and five symbols 37.8, and in both cases the row runs from 51.5 to 268.5, which is 10.5
    // clear of the keys beside it.
    const double M = (W - 28 - 3 * o - 7.0 * double(r - 1)) / double(r);
    for (std::size_t i = 0; i < r; ++i) add(1.5 * o + 14 + (M + 7) * double(i), 149.5, M);
    if (full) {
        shiftBtn_ = functionKey({3.5, 149.5, 1.5 * o, h}, shiftEnable_ ? kShiftOn : kShiftOff, 1.5 * o, &NHKeyboard::shiftAction);
        functionKey({W - 3.5 - 1.5 * o, 149.5, 1.5 * o, h}, "删除", 1.5 * o, &NHKeyboard::charDeleteAction);
        charSymSwitch_ = functionKey({3.5, 201.75, 3 * o, h}, "#+123", 3 * o, &NHKeyboard::charSymbolSwitch);
        functionKey({W - 3.5 - 3 * o, 201.75, 3 * o, h}, "确定", 3 * o, &NHKeyboard::charDoneAction);
        // Fills the space between its neighbours with gaps of 7: at 320 it runs from 85.5 to
        // 234.5, between keys that end at 78.5 and start at 241.5.
        functionKey({3 * o + 10.5, 201.75, W - 21 - 6 * o, h}, "空  格", 3 * o, &NHKeyboard::charSpaceAction);
    }
    loadCharacters(characters);
}

void NHKeyboard::loadCharacters(const std::vector<std::string>& characters) {
    for (const auto& view : subviews()) {
        auto key = std::dynamic_pointer_cast<NHChar>(view);
        // Function keys are not NHChar and are passed over. A tag beyond the end of the list
        // leaves that key's text as it was.
        if (!key || key->tag() < 0 || std::size_t(key->tag()) >= characters.size()) continue;
        const auto& text = characters[std::size_t(key->tag())];
        if (showSymbol_) key->updateChar(text);
        else key->updateCharShift(text, shiftEnable_);
    }
}

void NHKeyboard::updateShiftBtnTitleState() {
    auto shift = shiftBtn();
    if (!shift) return;
    // On the symbol pages the key names the page it leads to: "123" on the second page, "#+=" on
    // the first.
    if (showSymbol_) shift->setTitleForState(showMoreSymbol_ ? "123" : "#+=");
    else shift->setTitleForState(shiftEnable_ ? kShiftOn : kShiftOff);
}

void NHKeyboard::shiftAction(Button& key) {
    // Among symbols this key turns the page. Both sets have 25 entries, so the keys can stay and
    // just get new text.
    if (showSymbol_) {
        showMoreSymbol_ = !showMoreSymbol_;
        updateShiftBtnTitleState();
        loadCharacters(currentCharacters());
        return;
    }
    shiftEnable_ = !shiftEnable_;
    key.setTitleForState(shiftEnable_ ? kShiftOn : kShiftOff);
    for (const auto& c : charsBtn_) c->shift(shiftEnable_);
}

void NHKeyboard::charSymbolSwitch(Button& key) {
    // Flipped first, because the titles and the layout below are worked out from it.
    showSymbol_ = !showSymbol_;
    key.setTitleForState(showSymbol_ ? "ABC" : "#+123");
    updateShiftBtnTitleState();
    setupASCIICapableLayout(false);
}

void NHKeyboard::charSpaceAction(Button&) { typeText(" "); }

// The letter layout's delete tells nobody.
void NHKeyboard::charDeleteAction(Button&) { deleteFromSource(false); }

void NHKeyboard::charDoneAction(Button& key) { doneAction(key); }

void NHKeyboard::characterTouchAction(NHChar& key) {
    auto keep = key.sharedView();
    // Types the title as shown, with the shift already applied, not the stored text.
    typeText(key.currentTitle());
}

std::shared_ptr<NHChar> NHKeyboard::charAt(platform::Point point) const {
    for (const auto& key : charsBtn_)
        if (key->frame().contains(point)) return key;
    return nullptr;
}

void NHKeyboard::removePopups() {
    for (const auto& key : charsBtn_) key->removePopup();
}

void NHKeyboard::touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) {
    if (touches.empty()) return platform::View::touchesBeganWithEvent(touches, event);
    // Removing the old balloon first leaves at most one up. Just the first touch of the set is
    // followed.
    removePopups();
    if (auto key = charAt(touches.front()->locationInView(this))) key->addPopup();
}

void NHKeyboard::touchesMovedWithEvent(const platform::TouchSet& touches, const platform::Event& event) {
    if (touches.empty()) return platform::View::touchesMovedWithEvent(touches, event);
    removePopups();
    if (auto key = charAt(touches.front()->locationInView(this))) key->addPopup();
}

void NHKeyboard::touchesEndedWithEvent(const platform::TouchSet& touches, const platform::Event& event) {
    if (touches.empty()) return platform::View::touchesEndedWithEvent(touches, event);
    removePopups();
    // The key under the finger at the end counts, not the one first touched: pressing q and
    // sliding to w before lifting types w. On the number pads charsBtn_ is empty, so nothing is
    // found.
    if (auto key = charAt(touches.front()->locationInView(this))) characterTouchAction(*key);
}

// A cancelled touch takes the balloon down and types nothing.
void NHKeyboard::touchesCancelledWithEvent(const platform::TouchSet&, const platform::Event&) { removePopups(); }

namespace {
// Registers the class under its name during static initialisation, so no call from the keyboard's
// own code is needed.
const platform::RegisterView<NHKeyboard> registeredNHKeyboard("NHKeyboard");
}
