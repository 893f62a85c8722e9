/*
 * Supplies the tile base with the two things particular to this section, its height and its tile
 * layout; the class name is handed to the base constructor.
 */
#pragma once
// Merchant section 108: a header over four columns.
#include "features/merchants/SectionTypeTileTableViewCell.h"

class SectionType108TableViewCell : public SectionTypeTileTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType108TableViewCell";
    static constexpr int kType = 108;
    SectionType108TableViewCell() : SectionTypeTileTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    double contentHeight() const override;

protected:
    void buildViews() override;
};
