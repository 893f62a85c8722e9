#pragma once
// The merchant section cells that show one full-width picture: the first item
// in display order, reported when the picture is tapped.
#include <memory>

#include "features/merchants/SectionTypeBaseTableViewCell.h"

class SectionTypePictureTableViewCell : public SectionTypeBaseTableViewCell {
public:
    using SectionTypeBaseTableViewCell::SectionTypeBaseTableViewCell;
    ~SectionTypePictureTableViewCell() override;

    void updateCellData(const MerchantSection& record) override;
    void layoutSubviews() override;
    void buttonClick() { reportSorted(0); }
    virtual double contentHeight() const = 0;
    const std::shared_ptr<EMAsyncImageView>& topImageview() const { return topImageview_; }

protected:
    void buildViews() override;

private:
    std::shared_ptr<EMAsyncImageView> topImageview_;
};
