/*
 * Lays a header, a tall left tile and a right block holding one wide tile over two squares, then
 * the dividers between them.
 */
#include "features/merchants/SectionType110TableViewCell.h"

using platform::Rect;

double SectionType110TableViewCell::contentHeight() const { return unit(80) + unit(450); }

void SectionType110TableViewCell::buildViews() {
    // Each unit() rounds down separately: at width 375 two u225 sides make 224 points, while u450
    // is 225.
    const double w = width(), u80 = unit(80), u300 = unit(300), u450 = unit(450), u225 = unit(225);
    addTile(Rect{0, 0, w, u80});
    addTile(Rect{0, u80, u300, u450});
    addTile(Rect{u300, u80, u450, u225});
    addTile(Rect{u300, u80 + u225, u225, u225});
    addTile(Rect{u300 + u225, u80 + u225, u225, u225});
    addDivider(Rect{0, u80, w, 1});
    addDivider(Rect{u300, u80 + u225, w - u300, 1});
    addDivider(Rect{u300, u80, 1, u450});
    addDivider(Rect{u300 + u225, u80 + u225, 1, u225});
}
