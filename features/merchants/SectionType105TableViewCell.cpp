/*
 * Sets a 320-unit square beside two tiles of 430 by 160 units; the two stacked heights add up to
 * the square's.
 */
#include "features/merchants/SectionType105TableViewCell.h"

using platform::Rect;

double SectionType105TableViewCell::contentHeight() const { return unit(320); }

void SectionType105TableViewCell::buildViews() {
    const double u320 = unit(320), u430 = unit(430), u160 = unit(160);
    addTile(Rect{0, 0, u320, u320});
    addTile(Rect{u320, 0, u430, u160});
    addTile(Rect{u320, u160, u430, u160});
    addDivider(Rect{u320, u160, u430, 1});
    addDivider(Rect{u320, 0, 1, u320});
}
