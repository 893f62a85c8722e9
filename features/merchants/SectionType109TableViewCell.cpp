/*
 * Splits the width into four equal columns 282 units high, with a one-point divider at each inner
 * edge.
 */
#include "features/merchants/SectionType109TableViewCell.h"

using platform::Rect;

double SectionType109TableViewCell::contentHeight() const { return unit(282); }

void SectionType109TableViewCell::buildViews() {
    const double q = width() / 4.0, u282 = unit(282);
    for (int i = 0; i < 4; ++i) addTile(Rect{i * q, 0, q, u282});
    for (int j = 1; j <= 3; ++j) addDivider(Rect{j * q, 0, 1, u282});
}
