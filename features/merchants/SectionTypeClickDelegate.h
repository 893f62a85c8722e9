#pragma once
// Who hears the taps of the merchant section cells: the index of the tapped
// item in the section's "models" as received, the cell's section type and the
// section record. Index 1000 with type 0 means "nothing to open".
#include "features/merchants/MerchantSection.h"

class SectionTypeClickDelegate {
public:
    static constexpr unsigned long kNothingIndex = 1000;
    virtual ~SectionTypeClickDelegate() = default;
    virtual void SectionTypeDidClickedWithTypeWithDict(unsigned long /*index*/, int /*type*/,
                                                       const MerchantSection& /*dict*/) {}
};
