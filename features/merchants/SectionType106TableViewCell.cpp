/*
 * Puts an 80-unit header across the full width and two 225-unit tiles side by side under it; the
 * cell's height is their sum.
 */
#include "features/merchants/SectionType106TableViewCell.h"

using platform::Rect;

double SectionType106TableViewCell::contentHeight() const { return unit(80) + unit(225); }

void SectionType106TableViewCell::buildViews() {
    const double w = width(), half = width() / 2, u80 = unit(80), u225 = unit(225);
    addTile(Rect{0, 0, w, u80});
    addTile(Rect{0, u80, half, u225});
    addTile(Rect{half, u80, half, u225});
    addDivider(Rect{0, u80, w, 1});
    addDivider(Rect{half, u80, 1, u225});
}
