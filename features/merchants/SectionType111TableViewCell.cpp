/*
 * Lays a header, a tall left tile and a two-by-two block of squares, then the dividers between
 * them.
 */
#include "features/merchants/SectionType111TableViewCell.h"

using platform::Rect;

double SectionType111TableViewCell::contentHeight() const { return unit(80) + unit(450); }

void SectionType111TableViewCell::buildViews() {
    const double w = width(), u80 = unit(80), u300 = unit(300), u450 = unit(450), u225 = unit(225);
    addTile(Rect{0, 0, w, u80}, 6);
    addTile(Rect{0, u80, u300, u450}, 6);
    // Squares fill row by row: i = 4 gives column 0, row 1, so its origin is (u300, u80 + u225).
    for (int i = 2; i <= 5; ++i) addTile(Rect{u300 + ((i - 2) % 2) * u225, u80 + ((i - 2) / 2) * u225, u225, u225}, 6);
    addDivider(Rect{0, u80, w, 1}, "d5d5d5");
    addDivider(Rect{u300, u80 + u225, w - u300, 1});
    addDivider(Rect{u300, u80, 1, u450});
    addDivider(Rect{u300 + u225, u80, 1, u450});
}
