/*
 * Specialises the strip base by geometry alone.
 */
#pragma once
// Merchant section 113: an inset top banner over a strip of offers.
#include "features/merchants/SectionTypeStripTableViewCell.h"

class SectionType113TableViewCell : public SectionTypeStripTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType113TableViewCell";
    static constexpr int kType = 113;
    SectionType113TableViewCell() : SectionTypeStripTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    // At width 750 this is 10 + 360 + 300 = 670, while the strip itself ends at 630.
    double contentHeight() const override { return width() / 75 + unit(360) + unit(300); }

protected:
    platform::Rect topFrame() const override;
    platform::Rect stripFrame() const override;
    platform::Rect itemFrame(int n) const override;
    // Three entries give 590 units; the last one ends at 580, which leaves 10 after it.
    double stripContentWidth(int entries) const override { return unit((10 + 180) * entries + 20); }
};
