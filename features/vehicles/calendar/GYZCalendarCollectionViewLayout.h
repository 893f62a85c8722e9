#pragma once
// The calendar's grid: seven cells to a row, a month header above each
// month, and the header of the month being scrolled pinned at the top until
// the next month's header pushes it out.
#include "platform/ui/CollectionViewLayout.h"

class GYZCalendarCollectionViewLayout : public platform::CollectionViewFlowLayout {
public:
    GYZCalendarCollectionViewLayout();
    std::vector<platform::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const platform::Rect& rect) const override;
    bool shouldInvalidateLayoutForBoundsChange(const platform::Rect&) const override { return true; }
};
