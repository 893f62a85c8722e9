#pragma once
// The merchant section cells that show their first item as a top banner and
// the others in a horizontally scrolling strip under it. Every fill rebuilds
// the banner and the strip; the concrete cells give the geometry.
#include <memory>

#include "features/merchants/SectionTypeBaseTableViewCell.h"
#include "platform/ui/Geometry.h"

namespace platform {
class ScrollView;
}

class SectionTypeStripTableViewCell : public SectionTypeBaseTableViewCell {
public:
    using SectionTypeBaseTableViewCell::SectionTypeBaseTableViewCell;
    ~SectionTypeStripTableViewCell() override;

    void updateCellData(const MerchantSection& record) override;
    void layoutSubviews() override;
    // The banner reports item 0, strip entry N item N.
    void buttonClick(platform::Control& sender) { tileClicked(sender); }
    virtual double contentHeight() const = 0;

    const std::shared_ptr<EMAsyncImageView>& topImageview() const { return topImageview_; }
    const std::shared_ptr<platform::ScrollView>& strip() const { return strip_; }

protected:
    virtual platform::Rect topFrame() const = 0;
    virtual platform::Rect stripFrame() const = 0;
    // Entry N, from 1.
    virtual platform::Rect itemFrame(int n) const = 0;
    virtual double stripContentWidth(int entries) const = 0;
    // The strip's and the entries' own look.
    virtual void styleStrip(platform::ScrollView&) const {}
    virtual void styleEntry(EMAsyncImageView&) const {}

private:
    std::shared_ptr<EMAsyncImageView> topImageview_;
    std::shared_ptr<platform::ScrollView> strip_;
};
