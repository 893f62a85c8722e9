/*
 * Sets the geometry and colours of a banner 400 units high over a 290-unit strip, which the strip
 * base asks for through these overrides.
 */
#include "features/merchants/SectionType112TableViewCell.h"

#include "app/UIColorExtend.h"
#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

Rect SectionType112TableViewCell::topFrame() const { return Rect{0, 0, double(width()), double(unit(400))}; }

Rect SectionType112TableViewCell::stripFrame() const { return Rect{0, double(unit(400)), double(width()), double(unit(290))}; }

// `n` counts from 1. Entries advance by 208 units, so n = 1 starts at 20 and n = 2 at 228. The
// height is a third of the width in whole points.
Rect SectionType112TableViewCell::itemFrame(int n) const {
    return Rect{double(unit(20 * n + 188 * (n - 1))), double(unit(20)), double(unit(188)), double(width() / 3)};
}

void SectionType112TableViewCell::buildViews() { contentView()->setBackgroundColor(UIColorExtend::getColor("f5f5f5")); }

void SectionType112TableViewCell::styleStrip(ScrollView& strip) const { strip.setBackgroundColor(Color::white()); }

void SectionType112TableViewCell::styleEntry(EMAsyncImageView& image) const {
    image.layer()->setBorderWidth(0.5);
    image.layer()->setBorderColor(UIColorExtend::getColor("eeeeee"));
}
