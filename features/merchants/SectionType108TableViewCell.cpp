/*
 * Stacks a full-width tile 80 units high over four quarter-width tiles 282 units high, and starts
 * one-point dividers on their shared edges.
 */
#include "features/merchants/SectionType108TableViewCell.h"

using platform::Rect;

double SectionType108TableViewCell::contentHeight() const { return unit(80) + unit(282); }

void SectionType108TableViewCell::buildViews() {
    const double w = width(), q = w / 4, u80 = unit(80), u282 = unit(282);
    addTile(Rect{0, 0, w, u80});
    for (int i = 1; i <= 4; ++i) addTile(Rect{(i - 1) * q, u80, q, u282});
    addDivider(Rect{0, u80, w, 1});
    for (int j = 1; j <= 3; ++j) addDivider(Rect{j * q, u80, 1, u282});
}
