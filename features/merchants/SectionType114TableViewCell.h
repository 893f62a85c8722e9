/*
 * Extends the picture cell with one label, created in buildViews and filled in updateCellData. The
 * cell therefore has to come from make<T>(), which runs buildViews before anyone can fill it.
 */
#pragma once
// Merchant section 114: one full-width picture with a tip text laid on it.
#include <memory>

#include "features/merchants/SectionTypePictureTableViewCell.h"

namespace platform {
class Label;
}

class SectionType114TableViewCell : public SectionTypePictureTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType114TableViewCell";
    static constexpr int kType = 114;
    SectionType114TableViewCell() : SectionTypePictureTableViewCell(kClassName) {}
    ~SectionType114TableViewCell() override;
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }
    double contentHeight() const override { return unit(200); }

    void updateCellData(const MerchantSection& record) override;
    const std::shared_ptr<platform::Label>& tipLabel() const { return tipLabel_; }

protected:
    void buildViews() override;

private:
    // Null until buildViews has run, so tipLabel() returns null on a cell constructed directly.
    std::shared_ptr<platform::Label> tipLabel_;
};
