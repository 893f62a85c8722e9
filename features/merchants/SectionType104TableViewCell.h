/*
 * Supplies the type number, class name, height and tile layout of this section, and inherits the
 * rest from the tile cell.
 */
#pragma once
// Merchant section 104: four tiles, two by two.
#include "features/merchants/SectionTypeTileTableViewCell.h"

class SectionType104TableViewCell : public SectionTypeTileTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType104TableViewCell";
    static constexpr int kType = 104;
    SectionType104TableViewCell() : SectionTypeTileTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    // Has to match the two tile rows that buildViews places.
    double contentHeight() const override;

protected:
    void buildViews() override;
};
