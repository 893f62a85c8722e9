#pragma once
// Merchant section 110: a header over a tall tile, a wide one and two squares.
#include "features/merchants/SectionTypeTileTableViewCell.h"

class SectionType110TableViewCell : public SectionTypeTileTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType110TableViewCell";
    static constexpr int kType = 110;
    SectionType110TableViewCell() : SectionTypeTileTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    double contentHeight() const override;

protected:
    void buildViews() override;
};
