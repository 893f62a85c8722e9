/*
 * Declares a cell that has no fill method of its own: it hands out its picture and buttons, and
 * whoever shows the cell sets their content.
 */
#pragma once
// One merchant category of the district screen: its picture and two goods.
#include <memory>

#include "platform/ui/TableViewCell.h"

class EMAsyncImageView;
class MerchantButton;

class TopMerchantCell : public platform::TableViewCell {
public:
    // Also passed to the base as the reuse identifier, so a table must look the cell up by this
    // string.
    static constexpr const char* kIdentifier = "TopMerchantCell";
    TopMerchantCell();
    const char* className() const override { return "TopMerchantCell"; }
    void layoutSubviews() override;

    const std::shared_ptr<EMAsyncImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<MerchantButton>& merchantButton01() const { return merchantButton01_; }
    const std::shared_ptr<MerchantButton>& merchantButton02() const { return merchantButton02_; }

private:
    std::shared_ptr<EMAsyncImageView> iconImageView_;
    std::shared_ptr<MerchantButton> merchantButton01_, merchantButton02_;
    // Has no accessor, as only the cell itself places it.
    std::shared_ptr<platform::View> line_;
};
