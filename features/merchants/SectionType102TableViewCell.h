#pragma once
// Merchant section 102: four tiles in a row, a little taller than wide.
#include "features/merchants/SectionTypeTileTableViewCell.h"

class SectionType102TableViewCell : public SectionTypeTileTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType102TableViewCell";
    static constexpr int kType = 102;
    SectionType102TableViewCell() : SectionTypeTileTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    double contentHeight() const override;

protected:
    void buildViews() override;
};
