/*
 * Sets only the type, the name and a height of 80 units; building, filling and tap handling are
 * all left to the picture base it derives from.
 */
#pragma once
// Merchant section 116: one full-width picture.
#include "features/merchants/SectionTypePictureTableViewCell.h"

class SectionType116TableViewCell : public SectionTypePictureTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType116TableViewCell";
    static constexpr int kType = 116;
    SectionType116TableViewCell() : SectionTypePictureTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    double contentHeight() const override { return unit(80); }
};
