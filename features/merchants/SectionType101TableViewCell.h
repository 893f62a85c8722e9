#pragma once
// Merchant section 101: the items' pictures in a banner that moves when swiped.
#include <memory>

#include "app/widgets/EScrollerView.h"
#include "features/merchants/SectionTypeBaseTableViewCell.h"

class SectionType101TableViewCell : public SectionTypeBaseTableViewCell, public EScrollerViewDelegate {
public:
    static constexpr const char* kClassName = "SectionType101TableViewCell";
    static constexpr int kType = 101;
    SectionType101TableViewCell() : SectionTypeBaseTableViewCell(kClassName) {}
    ~SectionType101TableViewCell() override;
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }

    void updateCellData(const MerchantSection& record) override;
    void layoutSubviews() override;
    void EScrollerViewDidClicked(std::size_t position) override;
    // The banner's own advance; the tab leaves it off.
    void startTimer();
    void stopTimer();
    const std::shared_ptr<EScrollerView>& scroller() const { return scroller_; }

private:
    std::shared_ptr<EScrollerView> scroller_;
    // Sorted positions of the items whose pictures the banner shows.
    std::vector<std::size_t> shown_;
};
