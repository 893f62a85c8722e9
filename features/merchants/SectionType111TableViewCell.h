#pragma once
// Merchant section 111: a header over a tall tile and four squares; the pictures carry tag 6,
// since the sixth tile's own tag is 5.
#include "features/merchants/SectionTypeTileTableViewCell.h"

class SectionType111TableViewCell : public SectionTypeTileTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType111TableViewCell";
    static constexpr int kType = 111;
    SectionType111TableViewCell() : SectionTypeTileTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    double contentHeight() const override;

protected:
    void buildViews() override;
};
