/*
 * Keeps one selected row per component and rebuilds the visible rows as subviews on each layout.
 * Counts are asked of the weakly held data source each time, so a source that has gone reads as
 * zero components. Selecting and reloading clamp the stored rows to those counts and mark the view
 * for layout; layoutSubviews then asks the delegate for sizes and content.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/ui/Screen.h"

namespace platform {

PickerView::PickerView() : PickerView(Rect{0, 0, Screen::mainScreen().bounds().width(), 216}) {}
PickerView::PickerView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::white());
    // The outermost rows can overhang: in a height of 216 with rows of 32, the third row above the
    // selected one starts at y -4.
    setClipsToBounds(true);
}

long PickerView::numberOfComponents() const {
    auto ds = dataSource_.lock();
    return ds ? std::max(0L, ds->numberOfComponentsInPickerView(*const_cast<PickerView*>(this))) : 0;
}

long PickerView::numberOfRowsInComponent(long component) const {
    auto ds = dataSource_.lock();
    if (!ds || component < 0 || component >= numberOfComponents()) return 0;
    return std::max(0L, ds->pickerViewNumberOfRowsInComponent(*const_cast<PickerView*>(this), component));
}

long PickerView::selectedRowInComponent(long component) const {
    if (component < 0 || static_cast<std::size_t>(component) >= selected_.size()) return -1;
    // An empty component stores 0, which is no real row, so it is reported as -1.
    return numberOfRowsInComponent(component) == 0 ? -1 : selected_[component];
}

void PickerView::selectRowInComponentAnimated(long row, long component, bool) {
    if (component < 0 || component >= numberOfComponents()) return;
    // The source may have gained components since the last reload; the new ones start at row 0.
    if (selected_.size() <= static_cast<std::size_t>(component)) selected_.resize(component + 1, 0);
    long rows = numberOfRowsInComponent(component);
    // Zero rows need their own case, as clamp requires its low bound not to exceed its high one.
    // With 5 rows, asking for 9 stores 4.
    selected_[component] = rows == 0 ? 0 : std::clamp(row, 0L, rows - 1);
    setNeedsLayout();
}

void PickerView::userSelectRowInComponent(long row, long component) {
    selectRowInComponentAnimated(row, component, true);
    // The call above ignores a bad component without saying so, hence the same check before
    // indexing. The delegate hears the clamped row, not the one asked for.
    if (component < 0 || component >= numberOfComponents()) return;
    if (auto d = delegate_.lock()) d->pickerViewDidSelectRowInComponent(*this, selected_[component], component);
}

void PickerView::reloadAllComponents() {
    long n = numberOfComponents();
    // Selections of the components that remain survive a reload, cut to the new counts: row 7
    // becomes 2 when 3 rows are left.
    selected_.resize(std::max(0L, n), 0);
    for (long c = 0; c < n; ++c) {
        long rows = numberOfRowsInComponent(c);
        selected_[c] = rows == 0 ? 0 : std::clamp(selected_[c], 0L, rows - 1);
    }
    setNeedsLayout();
}

void PickerView::reloadComponent(long) { reloadAllComponents(); }

// Finds only rows built by the last layout; a row outside the visible range gives null.
std::shared_ptr<View> PickerView::viewForRowForComponent(long row, long component) const {
    for (auto& s : shown_)
        if (s.row == row && s.component == component) return s.view;
    return nullptr;
}

std::string PickerView::titleForRowForComponent(long row, long component) const {
    auto d = delegate_.lock();
    if (!d || row < 0 || row >= numberOfRowsInComponent(component)) return {};
    auto& self = *const_cast<PickerView*>(this);
    // The view is asked for first, as in layout, so a label's text wins over the title; a view
    // that is not a Label falls through to the title.
    if (auto v = d->pickerViewViewForRowForComponentReusingView(self, row, component, nullptr))
        if (auto label = std::dynamic_pointer_cast<Label>(v)) return label->text();
    return d->pickerViewTitleForRowForComponent(self, row, component);
}

void PickerView::layoutSubviews() {
    // Old rows go before the early return below, so a picker left without components also empties.
    for (auto& s : shown_) s.view->removeFromSuperview();
    shown_.clear();
    auto d = delegate_.lock();
    long n = numberOfComponents();
    if (n == 0) return;
    Rect b = bounds();
    std::vector<double> widths(n, 0);
    double fixed = 0;
    long flexible = 0;
    // Components without a positive width share what the others leave: in 320, widths 100, 0 and 0
    // become 100, 110 and 110.
    for (long c = 0; c < n; ++c) {
        widths[c] = d ? d->pickerViewWidthForComponent(*this, c) : 0;
        if (widths[c] > 0) fixed += widths[c];
        else ++flexible;
    }
    for (auto& w : widths)
        if (w <= 0) w = flexible ? std::max(0.0, b.width() - fixed) / flexible : 0;
    double x = 0;
    for (long c = 0; c < n; ++c) {
        double rowH = d ? d->pickerViewRowHeightForComponent(*this, c) : 32;
        long rows = numberOfRowsInComponent(c), sel = selectedRowInComponent(c);
        // The selected row sits in the middle; a few rows above and below show.
        int around = static_cast<int>(b.height() / rowH / 2);
        // At height 216 and row height 32, `around` is 3, so selected row 10 shows 7 to 13. An
        // empty component has `rows` 0 and adds nothing.
        for (long r = std::max(0L, sel - around); r < rows && r <= sel + around; ++r) {
            std::shared_ptr<View> v = d ? d->pickerViewViewForRowForComponentReusingView(*this, r, c, nullptr) : nullptr;
            if (!v) {
                auto label = std::make_shared<Label>();
                label->setText(d ? d->pickerViewTitleForRowForComponent(*this, r, c) : "");
                label->setFont(Font::systemFontOfSize(r == sel ? 21 : 18));
                label->setTextColor(r == sel ? Color::black() : Color::gray());
                label->setTextAlignment(TextAlignment::Center);
                v = label;
            }
            v->setFrame({x, b.midY() - rowH / 2 + (r - sel) * rowH, widths[c], rowH});
            addSubview(v);
            shown_.push_back({c, r, v});
        }
        x += widths[c];
    }
}

std::string PickerView::outlineState() const {
    std::string s;
    for (std::size_t c = 0; c < selected_.size(); ++c) s += fmt::format("{}{}", c ? "," : "row ", selected_[c]);
    return s;
}

}  // namespace platform
