/*
 * Places four equal tiles two by two with dividers between them; at width 750 each is 375 by 225,
 * the cell 450 high.
 */
#include "features/merchants/SectionType104TableViewCell.h"

using platform::Rect;

double SectionType104TableViewCell::contentHeight() const { return width() * 225 / 375; }

void SectionType104TableViewCell::buildViews() {
    const double w = width(), half = w / 2, h = half * 225 / 375;
    for (int i = 0; i < 4; ++i) addTile(Rect{(i % 2) * half, (i / 2) * h, half, h});
    addDivider(Rect{0, h, w, 1});
    addDivider(Rect{half, 0, 1, double(width() * 225 / 375)});
}
