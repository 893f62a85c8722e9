/*
 * Adds one ticker to the base section cell and serves as that ticker's delegate. A new record
 * replaces the ticker, and the scroll timer methods act on the current one.
 */
#pragma once
// Merchant section 103: a one-line text ticker over the section's background
// picture; it shows only where the record turns the background on.
#include <memory>

#include "app/widgets/EShakeScrollView.h"
#include "features/merchants/SectionTypeBaseTableViewCell.h"

class SectionType103TableViewCell : public SectionTypeBaseTableViewCell, public EShakeScrollerViewDelegate {
public:
    static constexpr const char* kClassName = "SectionType103TableViewCell";
    static constexpr int kType = 103;
    SectionType103TableViewCell() : SectionTypeBaseTableViewCell(kClassName) {}
    ~SectionType103TableViewCell() override;
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }

    void updateCellData(const MerchantSection& record) override;
    void layoutSubviews() override;
    void EShakeScrollerViewDidClicked(std::size_t position) override;
    // Like stopScrollTimer, does nothing while there is no ticker.
    void startScrollTimer() override;
    void stopScrollTimer() override;
    const std::shared_ptr<EShakeScrollView>& scroller() const { return scroller_; }

protected:
    void buildViews() override;

private:
    // Null until a record with at least one text line arrives, and again after one without.
    std::shared_ptr<EShakeScrollView> scroller_;
    // Sorted positions of the items behind the ticker's lines, refilled with each record.
    std::vector<std::size_t> shown_;
};
