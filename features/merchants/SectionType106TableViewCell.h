/*
 * Supplies the type number, class name, height and tile layout of this section, and inherits the
 * rest from the tile cell.
 */
#pragma once
// Merchant section 106: a header over two halves.
#include "features/merchants/SectionTypeTileTableViewCell.h"

class SectionType106TableViewCell : public SectionTypeTileTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType106TableViewCell";
    static constexpr int kType = 106;
    SectionType106TableViewCell() : SectionTypeTileTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    // Has to match the header plus the row that buildViews places.
    double contentHeight() const override;

protected:
    void buildViews() override;
};
