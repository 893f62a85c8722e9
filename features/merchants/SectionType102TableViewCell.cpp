/*
 * Lays four equal tiles side by side; at width 400 each is 100 by 106.
 */
#include "features/merchants/SectionType102TableViewCell.h"

using platform::Rect;

double SectionType102TableViewCell::contentHeight() const { return (width() / 4) * 1.06; }

void SectionType102TableViewCell::buildViews() {
    const double w = width(), q = w / 4;
    for (int i = 0; i < 4; ++i) addTile(Rect{double(width() * i / 4), 0, q, q * 1.06});
}
