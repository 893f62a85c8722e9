#pragma once
// The expand row of the pay-type family that no list shows. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace platform

class RuvexInitExpandBankListCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    RuvexInitExpandBankListCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "RuvexInitExpandBankListCell") {}
    const char* className() const override { return "RuvexInitExpandBankListCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> lblText() const { return lblText_.lock(); }
    std::shared_ptr<platform::ImageView> imageUpOrDown() const { return imageUpOrDown_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> constraintTextWidth() const { return constraintTextWidth_.lock(); }

private:
    std::weak_ptr<platform::Label> lblText_;
    std::weak_ptr<platform::ImageView> imageUpOrDown_;
    std::weak_ptr<platform::LayoutConstraint> constraintTextWidth_;
};
