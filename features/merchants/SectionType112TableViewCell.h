/*
 * Specialises the strip base with frames and styling only; it keeps no state of its own. The
 * content height is the sum of the banner and strip heights, so the two frames must change with
 * it.
 */
#pragma once
// Merchant section 112: a top banner over a white strip of bordered offers.
#include "features/merchants/SectionTypeStripTableViewCell.h"

class SectionType112TableViewCell : public SectionTypeStripTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType112TableViewCell";
    static constexpr int kType = 112;
    SectionType112TableViewCell() : SectionTypeStripTableViewCell(kClassName) {}
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    double contentHeight() const override { return unit(400) + unit(290); }

protected:
    platform::Rect topFrame() const override;
    platform::Rect stripFrame() const override;
    platform::Rect itemFrame(int n) const override;
    // Has to match itemFrame: three entries give 644 units, the last one ending at 624 with a
    // 20-unit margin after it.
    double stripContentWidth(int entries) const override { return unit((20 + 188) * entries + 20); }
    void buildViews() override;
    void styleStrip(platform::ScrollView& strip) const override;
    void styleEntry(EMAsyncImageView& image) const override;
};
