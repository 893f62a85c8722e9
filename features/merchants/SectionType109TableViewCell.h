/*
 * Gives the tile base a content height and a layout of its own; like its siblings it adds no
 * state, so everything filled in later lives in the bases.
 */
#pragma once
// Merchant section 109: four columns.
#include "features/merchants/SectionTypeTileTableViewCell.h"

class SectionType109TableViewCell : public SectionTypeTileTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType109TableViewCell";
    static constexpr int kType = 109;
    SectionType109TableViewCell() : SectionTypeTileTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    double contentHeight() const override;

protected:
    void buildViews() override;
};
