#pragma once
// Merchant section 105: a large tile on the left, two wide ones stacked on its right.
#include "features/merchants/SectionTypeTileTableViewCell.h"

class SectionType105TableViewCell : public SectionTypeTileTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType105TableViewCell";
    static constexpr int kType = 105;
    SectionType105TableViewCell() : SectionTypeTileTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    double contentHeight() const override;

protected:
    void buildViews() override;
};
