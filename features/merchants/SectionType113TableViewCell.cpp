/*
 * Places the inset banner and the strip under it for the strip base.
 */
#include "features/merchants/SectionType113TableViewCell.h"

using namespace platform;

Rect SectionType113TableViewCell::topFrame() const { return Rect{double(unit(20)), double(width() / 75), double(unit(710)), double(unit(350))}; }

Rect SectionType113TableViewCell::stripFrame() const { return Rect{0, double(unit(360)), double(width()), double(unit(270))}; }

// `n` counts from 1: the first entry starts at 20 units, the second at 210, leaving 10 between
// them.
Rect SectionType113TableViewCell::itemFrame(int n) const {
    return Rect{double(unit(20 + (10 + 180) * (n - 1))), double(unit(10)), double(unit(180)), double(unit(260))};
}
