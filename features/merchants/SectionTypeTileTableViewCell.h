#pragma once
// The merchant section cells whose tiles are fixed when the cell is made:
// buttons tagged by slot, each holding a picture that fills it, and thin
// dividers. A fill rebinds every slot's picture and creates no view.
#include <memory>
#include <vector>

#include "features/merchants/SectionTypeBaseTableViewCell.h"

namespace platform {
class Button;
struct Rect;
}

class SectionTypeTileTableViewCell : public SectionTypeBaseTableViewCell {
public:
    using SectionTypeBaseTableViewCell::SectionTypeBaseTableViewCell;
    ~SectionTypeTileTableViewCell() override;

    void updateCellData(const MerchantSection& record) override;
    void layoutSubviews() override;
    virtual double contentHeight() const = 0;

    const std::vector<std::shared_ptr<platform::Button>>& buttonArray() const { return buttonArray_; }
    const std::shared_ptr<EMAsyncImageView>& tileImage(std::size_t slot) const { return images_.at(slot); }
    // The section's own tap: the item shown in the slot of the tile's tag.
    void buttonClick(platform::Control& sender) { tileClicked(sender); }

protected:
    void addTile(const platform::Rect& frame, long imageTag = 5);
    void addDivider(const platform::Rect& frame, const char* colour = "f5f5f5");

private:
    std::vector<std::shared_ptr<platform::Button>> buttonArray_;
    std::vector<std::shared_ptr<EMAsyncImageView>> images_;
};
