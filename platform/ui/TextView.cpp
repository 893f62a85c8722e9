#include "platform/ui/TextView.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextLayout.h"

namespace platform {

TextView::TextView() : TextView(Rect{}) {}

TextView::TextView(const Rect& frame) : ScrollView(frame) {
    setBackgroundColor(Color::white());
    setAlwaysBounceVertical(false);
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> d) {
    textDelegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
}

AttributedString TextView::content() const {
    if (attributed_) return *attributed_;
    return AttributedString(text_);
}

void TextView::textChangedLayout() {
    setNeedsDisplay();
    setNeedsLayout();
}

void TextView::setText(const std::string& t) {
    text_ = t;
    attributed_.reset();
    selection_ = {utf16::length(text_), 0};
    textChangedLayout();
}

void TextView::setAttributedText(std::optional<AttributedString> t) {
    attributed_ = std::move(t);
    text_ = attributed_ ? attributed_->string() : std::string();
    selection_ = {utf16::length(text_), 0};
    textChangedLayout();
}

void TextView::setSelectedRange(Range r) {
    selection_ = utf16::clamp(text_, r);
    if (auto d = textDelegate_.lock()) d->textViewDidChangeSelection(*this);
    setNeedsDisplay();
}

bool TextView::replaceRangeWithText(Range range, const std::string& text) {
    auto keep = shared_from_this();
    range = utf16::clamp(text_, range);
    if (auto d = textDelegate_.lock())
        if (!d->textViewShouldChangeTextInRangeReplacementText(*this, range, text)) return false;
    if (attributed_) attributed_->replaceCharactersInRange(range, text);
    text_ = utf16::replace(text_, range, text);
    selection_ = {range.location + utf16::length(text), 0};
    textChangedLayout();
    if (auto d = textDelegate_.lock()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidChangeNotification, this);
    return true;
}

void TextView::insertText(const std::string& text) {
    if (editable_) replaceRangeWithText(selection_, text);
}

void TextView::deleteBackward() {
    if (!editable_) return;
    if (auto r = utf16::deletionRange(text_, selection_)) replaceRangeWithText(*r, "");
}

bool TextView::canResignFirstResponder() const {
    if (auto d = textDelegate_.lock()) return d->textViewShouldEndEditing(*const_cast<TextView*>(this));
    return true;
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto d = textDelegate_.lock())
        if (!d->textViewShouldBeginEditing(*this)) return false;
    return ScrollView::becomeFirstResponder();
}

void TextView::didBecomeFirstResponder() {
    editing_ = true;
    setNeedsDisplay();
    if (auto d = textDelegate_.lock()) d->textViewDidBeginEditing(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidBeginEditingNotification, this);
}

void TextView::didResignFirstResponder() {
    editing_ = false;
    setNeedsDisplay();
    if (auto d = textDelegate_.lock()) d->textViewDidEndEditing(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidEndEditingNotification, this);
}

bool TextView::canPerformActionWithSender(EditAction action, const Responder*) const {
    switch (action) {
        case EditAction::Paste: return editable_ && editing_ && Pasteboard::generalPasteboard().hasStrings();
        case EditAction::Copy: return selectable_ && selection_.length > 0;
        case EditAction::SelectAll: return selectable_ && !text_.empty();
        case EditAction::Cut:
        case EditAction::Select: return false;
    }
    return false;
}

void TextView::paste() {
    auto s = Pasteboard::generalPasteboard().string();
    if (s && !s->empty()) insertText(*s);
}

void TextView::copy() {
    if (selection_.length > 0) Pasteboard::generalPasteboard().setString(utf16::substring(text_, selection_));
}

void TextView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    ScrollView::touchesEndedWithEvent(touches, event);
    if (editable_ && !isFirstResponder()) becomeFirstResponder();
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    Size s = sizeThatFits({bounds().width(), 0});
    if (!(contentSize() == Size{bounds().width(), s.height})) setContentSize({bounds().width(), s.height});
}

Size TextView::sizeThatFits(Size size) const {
    double w = (size.width > 0 ? size.width : bounds().width()) - containerInset_.left - containerInset_.right;
    TextLayoutOptions o;
    o.font = font_;
    o.width = std::max(1.0, w);
    Size t = TextLayout(content(), o).size();
    double h = std::max(t.height, font_.lineHeight()) + containerInset_.top + containerInset_.bottom;
    return {size.width > 0 ? size.width : bounds().width(), h};
}

void TextView::drawRect(GraphicsContext& ctx, const Rect&) {
    Rect b{0, 0, bounds().width(), std::max(bounds().height(), contentSize().height)};
    Rect r = b.inset(containerInset_);
    TextLayoutOptions o;
    o.font = font_;
    o.color = textColor_;
    o.alignment = alignment_;
    o.width = std::max(1.0, r.width());
    TextLayout layout(content(), o);
    layout.draw(ctx.cairo(), r.origin);
    if (editing_) {
        Rect c = layout.caretRectForIndex(selection_.location);
        Color tint = tintColor();
        cairo_set_source_rgba(ctx.cairo(), tint.red, tint.green, tint.blue, 1);
        cairo_rectangle(ctx.cairo(), r.x() + c.x(), r.y() + c.y(), 2, c.height());
        cairo_fill(ctx.cairo());
    }
}

std::string TextView::outlineState() const {
    std::string s = editing_ ? "editing" : "";
    if (!editable_) s += s.empty() ? "read-only" : " read-only";
    return s;
}

}  // namespace platform
