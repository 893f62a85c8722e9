/*
 * Shows a row of equal buttons of which one at most is selected. Changes to titles, enabled flags
 * or selection only update the stored state and ask for layout; layoutSubviews then matches the
 * buttons to it. The titles and enabled flags are parallel lists and must always grow and shrink
 * together. Only a tap sends the value-changed event, never a change made from code.
 */
#include "platform/ui/SegmentedControl.h"

#include <fmt/format.h>

namespace platform {

// Each item gets 60 points, so three items make a control 180 wide and 29 high.
SegmentedControl::SegmentedControl(const std::vector<std::string>& items)
    : Control(Rect{0, 0, 60.0 * items.size(), 29}), titles_(items), enabled_(items.size(), true) {
    layer()->setBorderWidth(1);
    layer()->setCornerRadius(4);
    layer()->setMasksToBounds(true);
}

void SegmentedControl::setSelectedSegmentIndex(long i) {
    // An index outside the titles clears the selection.
    selected_ = (i >= 0 && static_cast<std::size_t>(i) < titles_.size()) ? i : NoSegment;
    setNeedsLayout();
}

void SegmentedControl::setTitleForSegmentAtIndex(const std::string& title, std::size_t i) {
    if (i >= titles_.size()) return;
    titles_[i] = title;
    setNeedsLayout();
}

void SegmentedControl::insertSegmentWithTitleAtIndexAnimated(const std::string& title, std::size_t i, bool) {
    i = std::min(i, titles_.size());
    titles_.insert(titles_.begin() + static_cast<std::ptrdiff_t>(i), title);
    enabled_.insert(enabled_.begin() + static_cast<std::ptrdiff_t>(i), true);
    // Keeps the same segment selected when one goes in at or before it: with 1 selected, inserting
    // at 1 makes it 2.
    if (selected_ >= static_cast<long>(i)) ++selected_;
    setNeedsLayout();
}

void SegmentedControl::removeSegmentAtIndexAnimated(std::size_t i, bool) {
    if (i >= titles_.size()) return;
    titles_.erase(titles_.begin() + static_cast<std::ptrdiff_t>(i));
    enabled_.erase(enabled_.begin() + static_cast<std::ptrdiff_t>(i));
    // Removing the selected segment leaves none selected; removing an earlier one moves the index
    // down, so 2 becomes 1.
    if (selected_ == static_cast<long>(i)) selected_ = NoSegment;
    else if (selected_ > static_cast<long>(i)) --selected_;
    setNeedsLayout();
}

void SegmentedControl::removeAllSegments() {
    titles_.clear();
    enabled_.clear();
    selected_ = NoSegment;
    setNeedsLayout();
}

void SegmentedControl::setEnabledForSegmentAtIndex(bool e, std::size_t i) {
    if (i < enabled_.size()) enabled_[i] = e, setNeedsLayout();
}

// A state with the selected bit goes to the selected look; every other state, disabled too,
// overwrites the normal one.
void SegmentedControl::setTitleTextAttributesForState(const TextAttributes& a, unsigned state) {
    (state & ControlStateSelected ? selectedAttrs_ : normal_) = a;
    setNeedsLayout();
}

void SegmentedControl::tapped(std::size_t i) {
    if (!isEnabled() || i >= titles_.size() || !enabled_[i]) return;
    // A second tap on the selected segment sends nothing, but a momentary control keeps no
    // selection, so there each tap counts.
    if (!momentary_ && selected_ == static_cast<long>(i)) return;
    selected_ = momentary_ ? NoSegment : static_cast<long>(i);
    setNeedsLayout();
    sendActionsForControlEvents(ControlEventValueChanged);
}

void SegmentedControl::layoutSubviews() {
    while (buttons_.size() > titles_.size()) {
        buttons_.back()->removeFromSuperview();
        buttons_.pop_back();
    }
    while (buttons_.size() < titles_.size()) {
        auto b = std::make_shared<Button>();
        // Each button reports its fixed position. That stays right after insertions and removals
        // in the middle because buttons are added and dropped only at the end and titles are dealt
        // out anew below.
        std::size_t index = buttons_.size();
        b->addTargetActionForControlEvents([this, index](Control&) { tapped(index); }, ControlEventTouchUpInside);
        addSubview(b);
        buttons_.push_back(b);
    }
    Color tint = tintColor();
    layer()->setBorderColor(tint);
    double w = titles_.empty() ? 0 : bounds().width() / titles_.size();
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        auto& b = buttons_[i];
        bool sel = static_cast<long>(i) == selected_;
        const TextAttributes& a = sel ? selectedAttrs_ : normal_;
        b->setFrame({w * i, 0, w, bounds().height()});
        b->setTitleForState(titles_[i]);
        // An explicit colour wins; otherwise a selected segment has white text on the tint and the
        // others tinted text on no background.
        b->setTitleColorForState(a.foregroundColor ? *a.foregroundColor : (sel ? Color::white() : tint));
        b->titleLabel()->setFont(a.font ? *a.font : Font::systemFontOfSize(13));
        b->setBackgroundColor(sel ? std::optional<Color>(tint) : std::nullopt);
        b->setSelected(sel);
        b->setEnabled(enabled_[i]);
    }
}

std::string SegmentedControl::outlineState() const {
    std::string s = selected_ == NoSegment ? "none selected" : fmt::format("selected {}", selected_);
    std::string c = Control::outlineState();
    return c.empty() ? s : s + " " + c;
}

}  // namespace platform
