/*
 * Keeps a line of text with its selection and composing range, edits it on key input, and draws
 * it. Typed, pasted, composed and deleted text ends in edit, or in patternEdit when a digit
 * pattern is set; both test the edit, store text, mark and selection, and then call changed to
 * tell listeners. setText and clearText write the state directly. Offsets are UTF-16 units, so
 * text_, marked_ and selection_ have to change together. Focus changes set editing_, which helps
 * decide which side views layoutSubviews places and how much room textRectForBounds leaves for the
 * text.
 */
#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextLayout.h"

namespace platform {
namespace {
// One bullet stands for one UTF-16 unit: it takes three bytes in UTF-8 but a single unit, so an
// offset into the real text is also right in the bulleted text.
std::string bullets(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += "\xE2\x80\xA2";
    return s;
}
}  // namespace

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(const Rect& frame) : Control(frame) {
    setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
    setOpaque(false);
    clearButton_ = Button::buttonWithType(ButtonType::Custom);
    clearButton_->setTitleForState("\xE2\x93\xA7");  // a circled x
    clearButton_->setTitleColorForState(Color::gray());
    clearButton_->titleLabel()->setFont(Font::systemFontOfSize(15));
    clearButton_->setAccessibilityLabel("Clear text");
    clearButton_->addTargetActionForControlEvents([this](Control&) { clearText(); }, ControlEventTouchUpInside);
}

void TextField::setText(const std::string& t) {
    text_ = digitPattern_ ? layOutDigits(t, *digitPattern_) : t;
    marked_.reset();
    selection_ = {utf16::length(text_), 0};
    setNeedsDisplay();
    setNeedsLayout();
}

void TextField::setAttributedPlaceholder(std::optional<AttributedString> p) {
    attributedPlaceholder_ = std::move(p);
    if (attributedPlaceholder_) placeholder_ = attributedPlaceholder_->string();
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle b) {
    border_ = b;
    if (b == TextBorderStyle::RoundedRect) {
        layer()->setCornerRadius(5);
        layer()->setBorderWidth(0.5);
        layer()->setBorderColor(Color::lightGray());
        if (!backgroundColor()) setBackgroundColor(Color::white());
    } else if (b == TextBorderStyle::Line || b == TextBorderStyle::Bezel) {
        layer()->setBorderWidth(1);
        layer()->setBorderColor(Color::black());
    } else {
        layer()->setBorderWidth(0);
    }
    setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> v) {
    // The old view is detached at once; the new one is added and sized by the layout pass
    // requested below, so setting the same view again takes it out and puts it back.
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(v);
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> v) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(v);
    setNeedsLayout();
}

void TextField::setSelectedRange(Range r) {
    // Moving the caret commits what was being composed.
    if (marked_) unmarkText();
    // Clamped after the commit, since listeners told by unmarkText may have changed the text.
    selection_ = utf16::clamp(text_, r);
    setNeedsDisplay();
}

// Callers store text, mark and selection first, because the listeners run inside this call and
// read them. Layout is redone as well as drawing, since the clear button depends on whether there
// is text.
void TextField::changed() {
    setNeedsDisplay();
    setNeedsLayout();
    sendActionsForControlEvents(ControlEventEditingChanged);
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, this);
}

void TextField::setDigitPattern(std::optional<std::string> pattern) {
    digitPattern_ = std::move(pattern);
    // Goes through setText, so the caret moves to the end and no change event is sent. Taking the
    // pattern away leaves the separators already in the text.
    if (digitPattern_) setText(text_);
}

// Non-digits in the input are dropped, then the pattern is walked until the digits run out.
// "12345" in "XXXX XXXX" gives "1234 5", while "1234" stays "1234": the loop stops before a
// separator with no digit after it. Digits beyond the last X are dropped.
std::string TextField::layOutDigits(const std::string& text, const std::string& pattern) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    std::string out;
    std::size_t next = 0;
    for (char p : pattern) {
        if (next == digits.size()) break;
        out += p == 'X' ? digits[next++] : p;
    }
    return out;
}

// Called from edit with the range already clamped and a pattern set. Separators of the pattern are
// accepted in the new text, so pasting "1234 5678" into "XXXX XXXX" works, but the letter X is
// refused since it stands for a place.
bool TextField::patternEdit(Range range, const std::string& text) {
    const std::string& pattern = *digitPattern_;
    for (char c : text)
        if (!(c >= '0' && c <= '9') && (c == 'X' || pattern.find(c) == std::string::npos)) return false;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The text is ASCII here, so UTF-16 offsets are byte offsets.
    if (text.empty() && range.length > 0) {
        bool onlySeparators = true;
        for (std::size_t i = range.location; i < range.location + range.length; ++i) onlySeparators &= !isDigit(text_[i]);
        if (onlySeparators) {
            std::size_t at = range.location;
            while (at > 0 && !isDigit(text_[at - 1])) --at;
            if (at == 0) return false;
            // Widened to reach back over the separators to the digit before them; otherwise
            // layOutDigits would put the separator straight back. In "1234 5", deleting the space
            // {4, 1} becomes {3, 2} and leaves "1235".
            range = Range{at - 1, range.location + range.length - (at - 1)};
        }
    }
    if (auto d = delegate_.lock())
        if (!d->textFieldShouldChangeCharactersInRangeReplacementString(*this, range, text)) return false;
    const std::string candidate = text_.substr(0, range.location) + text + text_.substr(range.location + range.length);
    // The caret is remembered as a number of digits, as separators may shift. Typing 5 after
    // "1234" gives five digits before the caret; in "1234 5" the fifth ends at offset 6, where the
    // caret goes.
    std::size_t places = 0, digits = 0, digitsBeforeCaret = 0;
    for (char p : pattern) places += p == 'X';
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        if (!isDigit(candidate[i])) continue;
        ++digits;
        if (i < range.location + text.size()) ++digitsBeforeCaret;
    }
    if (digits > places) return false;
    text_ = layOutDigits(candidate, pattern);
    marked_.reset();
    std::size_t caret = 0;
    for (std::size_t seen = 0; caret < text_.size() && seen < digitsBeforeCaret; ++caret) seen += isDigit(text_[caret]);
    selection_ = {caret, 0};
    changed();
    return true;
}

// Returns false without storing the text when a check refuses. With ask false the digit rules are
// skipped along with the delegate. The field has to be owned by a shared_ptr, since keep holds it
// alive while delegates and listeners run.
bool TextField::edit(Range range, const std::string& text, bool marked, std::optional<Range> caretInText, bool ask) {
    auto keep = shared_from_this();
    range = utf16::clamp(text_, range);
    if (digitPattern_ && ask) return patternEdit(range, text);
    if (digitsOnly_ && ask && !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return false;
    if (auto d = ask ? delegate_.lock() : nullptr)
        if (!d->textFieldShouldChangeCharactersInRangeReplacementString(*this, range, text)) return false;
    text_ = utf16::replace(text_, range, text);
    std::size_t added = utf16::length(text);
    // An empty marked text leaves nothing to mark, which ends the composition. Marking "ni" at
    // offset 3 with the caret at {2, 0} sets marked_ to {3, 2} and selection_ to {5, 0}.
    if (marked && added > 0) marked_ = Range{range.location, added};
    else marked_.reset();
    Range caret = caretInText ? utf16::clamp(text, *caretInText) : Range{added, 0};
    selection_ = {range.location + caret.location, caret.length};
    changed();
    return true;
}

bool TextField::replaceRangeWithText(Range range, const std::string& text) { return edit(range, text, false); }

void TextField::applyKeyInput(Range range, const std::string& text) { edit(range, text, false, std::nullopt, false); }

bool TextField::setMarkedTextSelectedRange(const std::string& markedText, Range selectedRange) {
    return edit(marked_ ? *marked_ : selection_, markedText, true, selectedRange);
}

void TextField::unmarkText() {
    if (!marked_) return;
    marked_.reset();
    // The text is final now: listeners that wait for the end of composing act.
    changed();
}

void TextField::insertText(const std::string& text) {
    // The return key arrives as a lone newline; a newline inside longer text goes to the edit like
    // other characters. Composed text is committed first, so the delegate is asked about the final
    // text.
    if (text == "\n") {
        if (marked_) unmarkText();
        returnKeyPressed();
        return;
    }
    // A character chosen for the composition takes the marked text's place.
    replaceRangeWithText(marked_ ? *marked_ : selection_, text);
}

void TextField::deleteBackward() {
    if (marked_) {
        // The delete key takes back the last letter being composed.
        std::string composing = utf16::substring(text_, *marked_);
        // Whole characters are taken back, counted in UTF-16 units. From "nih" one unit goes and
        // "ni" stays marked with the caret at 2; when a single character is left, the empty result
        // ends the composition.
        std::size_t last = utf16::unitsOfCharacterBefore(composing, marked_->length);
        setMarkedTextSelectedRange(utf16::substring(composing, {0, marked_->length - last}), {marked_->length - last, 0});
        return;
    }
    if (auto r = utf16::deletionRange(text_, selection_)) replaceRangeWithText(*r, "");
}

void TextField::returnKeyPressed() {
    auto keep = shared_from_this();
    bool ok = true;
    if (auto d = delegate_.lock()) ok = d->textFieldShouldReturn(*this);
    if (!ok) return;
    // Read before the event is sent, because a handler may add or remove actions. Without such an
    // action the field is not asked to resign here.
    bool resign = hasActionsForControlEvents(ControlEventEditingDidEndOnExit);
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    if (resign) resignFirstResponder();
}

void TextField::clearText() {
    auto keep = shared_from_this();
    if (auto d = delegate_.lock())
        if (!d->textFieldShouldClear(*this)) return;
    if (text_.empty()) return;
    text_.clear();
    marked_.reset();
    selection_ = {};
    changed();
}

bool TextField::canResignFirstResponder() const {
    if (auto d = delegate_.lock()) return d->textFieldShouldEndEditing(*const_cast<TextField*>(this));
    return true;
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto d = delegate_.lock())
        if (!d->textFieldShouldBeginEditing(*this)) return false;
    return Control::becomeFirstResponder();
}

void TextField::didBecomeFirstResponder() {
    auto keep = shared_from_this();
    editing_ = true;
    if (clearsOnBegin_ && !text_.empty()) {
        text_.clear();
        selection_ = {};
    } else {
        selection_ = {utf16::length(text_), 0};
    }
    setNeedsDisplay();
    setNeedsLayout();
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    if (auto d = delegate_.lock()) d->textFieldDidBeginEditing(*this);
    NotificationCenter::defaultCenter().post(TextFieldTextDidBeginEditingNotification, this);
}

void TextField::didResignFirstResponder() {
    auto keep = shared_from_this();
    // Committed while editing_ is still true, so the last change event comes before the
    // end-of-editing event.
    if (marked_) unmarkText();
    editing_ = false;
    setNeedsDisplay();
    setNeedsLayout();
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    if (auto d = delegate_.lock()) d->textFieldDidEndEditing(*this);
    NotificationCenter::defaultCenter().post(TextFieldTextDidEndEditingNotification, this);
}

bool TextField::canPerformActionWithSender(EditAction action, const Responder*) const {
    switch (action) {
        case EditAction::Paste: return editing_ && Pasteboard::generalPasteboard().hasStrings();
        // Secure text can be neither copied nor cut.
        case EditAction::Copy:
        case EditAction::Cut: return selection_.length > 0 && !isSecureTextEntry();
        case EditAction::Select:
        case EditAction::SelectAll: return editing_ && !text_.empty();
    }
    return false;
}

void TextField::paste() {
    auto s = Pasteboard::generalPasteboard().string();
    if (s && !s->empty()) replaceRangeWithText(selection_, *s);
}

void TextField::copy() {
    if (selection_.length > 0 && !isSecureTextEntry())
        Pasteboard::generalPasteboard().setString(utf16::substring(text_, selection_));
}

void TextField::cut() {
    if (selection_.length == 0 || isSecureTextEntry()) return;
    // Copied out first because the edit moves the selection, and put on the pasteboard only once
    // the edit is accepted, so a refused cut leaves the pasteboard as it was.
    std::string part = utf16::substring(text_, selection_);
    if (replaceRangeWithText(selection_, "")) Pasteboard::generalPasteboard().setString(part);
}

void TextField::selectAll() { setSelectedRange({0, utf16::length(text_)}); }

void TextField::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    Control::touchesEndedWithEvent(touches, event);
    if (!isEnabled() || touches.empty()) return;
    if (!isInsideForTracking(touches.front()->locationInView(this))) return;
    if (!isFirstResponder()) becomeFirstResponder();
}

bool TextField::viewShown(TextFieldViewMode mode) const {
    switch (mode) {
        case TextFieldViewMode::Never: return false;
        case TextFieldViewMode::Always: return true;
        case TextFieldViewMode::WhileEditing: return editing_;
        case TextFieldViewMode::UnlessEditing: return !editing_;
    }
    return false;
}

// A shown side view replaces the 7 point border inset on its side, and a shown right view also
// displaces the clear button. A bordered field 200 wide with text and the clear button has 200 - 7
// - 24 = 169 left for the text.
Rect TextField::textRectForBounds(const Rect& b) const {
    double left = border_ == TextBorderStyle::None ? 0 : 7, right = left;
    if (leftView_ && viewShown(leftMode_)) left = leftView_->frame().width();
    if (rightView_ && viewShown(rightMode_)) right = rightView_->frame().width();
    else if (viewShown(clearMode_) && !text_.empty()) right = 24;
    return {b.x() + left, b.y(), std::max(0.0, b.width() - left - right), b.height()};
}

void TextField::layoutSubviews() {
    Rect b = bounds();
    // A hidden view is detached only if this field is its parent, so one that has since moved
    // elsewhere is left alone. A zero width or height is replaced by the field's height, and the
    // view is centred vertically.
    auto place = [&](const std::shared_ptr<View>& v, bool shown, bool leftSide) {
        if (!v) return;
        if (!shown) {
            if (v->superview().get() == this) v->removeFromSuperview();
            return;
        }
        Rect f = v->frame();
        double w = f.width() > 0 ? f.width() : b.height(), h = f.height() > 0 ? f.height() : b.height();
        v->setFrame({leftSide ? 0 : b.width() - w, (b.height() - h) / 2, w, h});
        if (v->superview().get() != this) addSubview(v);
    };
    place(leftView_, viewShown(leftMode_), true);
    bool clearShown = viewShown(clearMode_) && !text_.empty() && !(rightView_ && viewShown(rightMode_));
    clearButton_->setFrame({0, 0, 24, b.height()});
    place(clearButton_, clearShown, false);
    place(rightView_, viewShown(rightMode_), false);
}

std::string TextField::displayedText() const {
    return isSecureTextEntry() ? bullets(utf16::length(text_)) : text_;
}

namespace {
// How the field lays out its one line: clipped at its text rectangle's width.
TextLayoutOptions oneLine(const Font& font, TextAlignment alignment, double width) {
    TextLayoutOptions o;
    o.font = font;
    o.alignment = alignment;
    o.width = width;
    o.numberOfLines = 1;
    o.lineBreakMode = LineBreakMode::Clipping;
    return o;
}
}  // namespace

void TextField::drawRect(GraphicsContext& ctx, const Rect& rect) {
    if (background_) ctx.drawImageInRect(*background_, rect);
    Rect r = textRectForBounds(rect);
    TextLayoutOptions o = oneLine(font_, alignment_, r.width());
    bool showPlaceholder = text_.empty();
    std::string shown = showPlaceholder ? placeholder_ : displayedText();
    o.color = showPlaceholder ? Color::rgb(199, 199, 205) : textColor_;
    AttributedString content = showPlaceholder && attributedPlaceholder_ ? *attributedPlaceholder_ : AttributedString(shown);
    TextLayout layout(content, o);
    // An empty text measures zero high, so the font's line height stands in for it and the caret
    // keeps its size and place.
    double h = std::max(layout.size().height, font_.lineHeight());
    double y = r.y() + (r.height() - h) / 2;
    cairo_t* cr = ctx.cairo();
    cairo_save(cr);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr);
    if (!shown.empty()) layout.draw(cr, {r.x(), y});
    if (editing_) {
        // The caret after the text, in the tint colour: a clear tint (a field
        // whose own boxes show what was typed) draws none.
        TextLayout caretLayout(AttributedString(displayedText()), o);
        Rect c = caretLayout.caretRectForIndex(selection_.location);
        Color tint = tintColor();
        cairo_set_source_rgba(cr, tint.red, tint.green, tint.blue, tint.alpha);
        cairo_rectangle(cr, r.x() + c.x(), y, 2, h);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

Rect TextField::textInkRect() const {
    const bool showPlaceholder = text_.empty();
    const std::string shown = showPlaceholder ? placeholder_ : displayedText();
    if (shown.empty()) return {};
    const Rect r = textRectForBounds(bounds());
    TextLayoutOptions o = oneLine(font_, alignment_, r.width());
    AttributedString content = showPlaceholder && attributedPlaceholder_ ? *attributedPlaceholder_ : AttributedString(shown);
    TextLayout layout(content, o);
    Rect ink = layout.inkRect();
    if (ink.isEmpty()) return {};
    // Placed as drawRect places it, and clipped as it clips.
    const double h = std::max(layout.size().height, font_.lineHeight());
    return ink.offsetBy(r.x(), r.y() + (r.height() - h) / 2).intersection(r);
}

Size TextField::sizeThatFits(Size size) const {
    // The 14 is the 7 point inset of a bordered field on both sides. The proposed width is a lower
    // bound, not a limit, so long text makes the result wider.
    Size t = TextLayout::sizeWithFont(text_.empty() ? placeholder_ : displayedText(), font_);
    return {std::max(size.width, t.width + 14), std::max(t.height, font_.lineHeight()) + 8};
}

std::string TextField::outlineState() const {
    std::string s = Control::outlineState();
    auto add = [&](const std::string& w) { s += s.empty() ? w : " " + w; };
    if (editing_) add("editing");
    if (isSecureTextEntry()) add("secure");
    if (marked_) add("composing \"" + utf16::substring(text_, *marked_) + "\"");
    if (text_.empty() && !placeholder_.empty()) add("placeholder \"" + placeholder_ + "\"");
    return s;
}

}  // namespace platform
