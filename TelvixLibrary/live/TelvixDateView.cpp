/*
 * Loads a guide tab's view from its interface file and colours its two labels by selection.
 */
#include "TelvixLibrary/live/TelvixDateView.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<TelvixDateView> TelvixDateView::loadFromNib() {
    return InterfaceFile::firstObject<TelvixDateView>(InterfaceFile::loadNibNamedOwner(kClassName, nullptr), kClassName);
}

void TelvixDateView::declareConnections(InterfaceConnections& c) {
    c.outlet("weekdayLabel", weekdayLabel_);
    c.outlet("dateLabel", dateLabel_);
}

void TelvixDateView::setSelected(bool selected) {
    auto date = dateLabel(), weekday = weekdayLabel();
    // The labels are held weakly, so either can be null; without a date label nothing is coloured,
    // as the weekday takes its colour from it.
    if (!date) return;
    date->setTextColor(selected ? Color::rgb(72, 168, 218) : Color::rgb(159, 177, 206));
    if (weekday) weekday->setTextColor(date->textColor());
}

namespace {
const RegisterView<TelvixDateView> registeredTelvixDateView(TelvixDateView::kClassName);
}
