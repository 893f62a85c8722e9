/*
 * Wraps a text view and a placeholder label and fits its own height to the text. Typing arrives
 * through the forwarder, the inner view's delegate, and meets text set from code in textChanged,
 * which updates the placeholder, refits the height and then tells the outer delegate. Changes of
 * font or limits go straight to refreshHeight. Layout then spreads the inner view over the new
 * bounds.
 */
#include "platform/ui/kit/GrowingTextView.h"

#include <algorithm>
#include <limits>

namespace platform {

// Passes the inner text view's delegate calls on to the owner. The owner holds this object, so the
// pointer back is a bare one and makes no ownership cycle.
class GrowingTextView::Forwarder : public TextViewDelegate {
public:
    explicit Forwarder(GrowingTextView* owner) : owner_(owner) {}
    bool textViewShouldBeginEditing(TextView&) override {
        auto d = owner_->delegate_.lock();
        return !d || d->growingTextViewShouldBeginEditing(*owner_);
    }
    bool textViewShouldChangeTextInRangeReplacementText(TextView&, Range, const std::string& text) override {
        // Only a replacement that is exactly one line break counts as the return key; longer text
        // with breaks in it passes without asking.
        if (text != "\n") return true;
        auto d = owner_->delegate_.lock();
        return !d || d->growingTextViewShouldReturn(*owner_);
    }
    void textViewDidChange(TextView&) override { owner_->textChanged(); }

    GrowingTextView* owner_;
};

GrowingTextView::GrowingTextView(const Rect& frame) : View(frame) {
    textView_ = std::make_shared<TextView>(Rect({}, frame.size));
    textView_->setFont(Font::systemFontOfSize(15));
    textView_->setShowsHorizontalScrollIndicator(false);
    addSubview(textView_);
    placeholder_ = std::make_shared<Label>();
    placeholder_->setTextColor(Color::lightGray());
    placeholder_->setFont(Font::systemFontOfSize(15));
    // The label lies over the text view, so it must not take the touches meant for it.
    placeholder_->setUserInteractionEnabled(false);
    addSubview(placeholder_);
    forwarder_ = std::make_shared<Forwarder>(this);
    textView_->setDelegate(forwarder_);
}

void GrowingTextView::setText(const std::string& t) {
    textView_->setText(t);
    textChanged();
}

void GrowingTextView::setFont(const Font& f) {
    textView_->setFont(f);
    placeholder_->setFont(f);
    refreshHeight();
}

void GrowingTextView::setPlaceholder(const std::string& p) {
    placeholder_->setText(p);
    placeholder_->setHidden(!textView_->text().empty());
    setNeedsLayout();
}

void GrowingTextView::setMinNumberOfLines(int n) {
    minLines_ = std::max(1, n);
    refreshHeight();
}

void GrowingTextView::setMaxNumberOfLines(int n) {
    maxLines_ = std::max(1, n);
    refreshHeight();
}

void GrowingTextView::setMaxHeight(double h) {
    maxHeight_ = h;
    refreshHeight();
}

// With a line height of 18, insets of 8 above and below and one line, this is 18 * 1 + 16 = 34.
double GrowingTextView::minHeight() const {
    EdgeInsets in = textView_->textContainerInset();
    return textView_->font().lineHeight() * minLines_ + in.top + in.bottom;
}

double GrowingTextView::maxHeight() const {
    if (maxHeight_ > 0) return maxHeight_;
    EdgeInsets in = textView_->textContainerInset();
    // A least count above the greatest wins: 5 and 3 give room for five lines.
    return textView_->font().lineHeight() * std::max(maxLines_, minLines_) + in.top + in.bottom;
}

void GrowingTextView::textChanged() {
    placeholder_->setHidden(!textView_->text().empty());
    // The height is settled first, so the delegate hears of a height change before it hears of the
    // text change.
    refreshHeight();
    if (auto d = delegate_.lock()) d->growingTextViewDidChange(*this);
}

void GrowingTextView::refreshHeight() {
    // Measured without a height limit, so the result is the full height of the text at the present
    // width.
    double wanted = textView_->sizeThatFits({bounds().width(), std::numeric_limits<double>::max()}).height;
    // A set greatest height may lie below the least one; raising it keeps the range valid for
    // std::clamp, which needs lo <= hi.
    double lo = minHeight(), hi = std::max(lo, maxHeight());
    double h = std::clamp(wanted, lo, hi);
    // This comes before the early return because text can outgrow the limit while the height
    // already stands at it.
    textView_->setScrollEnabled(wanted > hi);
    // Differences under half a point cause neither a layout nor delegate calls.
    if (std::abs(h - bounds().height()) < 0.5) return;
    auto d = delegate_.lock();
    if (d) d->growingTextViewWillChangeHeight(*this, h);
    // Read after the delegate's call, so a position it has just changed is kept.
    Rect f = frame();
    auto apply = [this, f, h] {
        setFrame(Rect(f.x(), f.y(), f.width(), h));
        // Laying out inside the block lets the subviews move in the same animation as the frame.
        layoutIfNeeded();
    };
    if (animate_) View::animateWithDurationAnimations(0.1, apply);
    else apply();
    if (d) d->growingTextViewDidChangeHeight(*this, h);
}

void GrowingTextView::layoutSubviews() {
    Rect b = bounds();
    textView_->setFrame(Rect({}, b.size));
    EdgeInsets in = textView_->textContainerInset();
    // The text starts 4 points inside the inset and loses 4 on each side: a width of 200 without
    // insets gives x = 4 and a width of 192.
    placeholder_->setFrame(Rect(in.left + 4, in.top, b.width() - in.left - in.right - 8,
                                textView_->font().lineHeight()));
}

}  // namespace platform
