#pragma once
// Merchant section 115: a titled two-column grid of recommendations in the
// order received. Every fill rebuilds the grid.
#include <memory>

#include "features/merchants/SectionTypeBaseTableViewCell.h"

class SectionType115TableViewCell : public SectionTypeBaseTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType115TableViewCell";
    static constexpr int kType = 115;
    SectionType115TableViewCell() : SectionTypeBaseTableViewCell(kClassName) {}
    ~SectionType115TableViewCell() override;
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }

    void updateCellData(const MerchantSection& record) override;
    void layoutSubviews() override;
    // Grid entries report their own position: the grid is not sorted.
    void buttonClick(platform::Control& sender);
    // The grid's height for n items; only whole rows count.
    static double contentHeightForItems(int w, std::size_t n);

protected:
    void buildViews() override;

private:
    std::size_t items_ = 0;
};
