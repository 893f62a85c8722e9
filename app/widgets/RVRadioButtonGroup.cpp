/*
 * Lays out one button per title in two columns and keeps at most one painted as selected. A
 * button's tag is its index in buttons_, which is how picked() gets from the tapped control to the
 * selection.
 */
#include "app/widgets/RVRadioButtonGroup.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

RVRadioButtonGroup::RVRadioButtonGroup(const Rect& frame, const std::vector<std::string>& titles) : View(frame) {
    const double w = (frame.width() - kGap) / 2;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Filled row by row: index 3 goes to column 1 of row 1.
        const double x = (i % 2) * (w + kGap), y = double(i / 2) * (kButtonHeight + kGap);
        auto button = std::make_shared<Button>(Rect{x, y, w, kButtonHeight});
        button->setTitleForState(titles[i]);
        button->titleLabel()->setFont(Font::systemFontOfSize(14));
        button->setBackgroundColor(Color::white());
        button->layer()->setCornerRadius(kButtonHeight / 2);
        button->layer()->setBorderWidth(1);
        button->setTag(long(i));
        paint(*button, false);
        button->addTargetActionForControlEvents([this](Control& sender) { picked(sender); }, ControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(std::move(button));
    }
    const std::size_t rows = (titles.size() + 1) / 2;
    Rect grown = frame;
    // An odd last button takes a row of its own, so 5 titles make 3 rows. Zero rows are handled
    // apart because rows - 1 is unsigned and would wrap round.
    grown.size.height = rows ? double(rows) * kButtonHeight + double(rows - 1) * kGap : 0;
    setFrame(grown);
}

void RVRadioButtonGroup::paint(Button& button, bool selected) {
    const Color colour = selected ? Color::rgb(0xf9, 0xa1, 0x08) : Color::rgb(0xbb, 0xbb, 0xbb);
    button.setTitleColorForState(colour);
    button.layer()->setBorderColor(colour);
}

void RVRadioButtonGroup::picked(Control& sender) {
    const long index = sender.tag();
    // Tapping the selected button again changes nothing and is not reported.
    if (index == selectedIndex_) return;
    // A negative index means that no button is selected yet.
    if (selectedIndex_ >= 0) paint(*buttons_[std::size_t(selectedIndex_)], false);
    selectedIndex_ = index;
    paint(*buttons_[std::size_t(index)], true);
    // Told last, so the delegate finds the new selection in place.
    if (auto d = delegate_.lock()) d->onRVRadioButtonSelected(*this);
}
