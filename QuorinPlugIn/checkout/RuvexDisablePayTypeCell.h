#pragma once
// A pay type that cannot pay the order, on the pay-type choose screen. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class RuvexDisablePayTypeCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    RuvexDisablePayTypeCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "RuvexDisablePayTypeCell") {}
    const char* className() const override { return "RuvexDisablePayTypeCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::ImageView> imageViewLogo() const { return imageViewLogo_.lock(); }
    std::shared_ptr<platform::Label> lblTitle() const { return lblTitle_.lock(); }
    std::shared_ptr<platform::Label> lblSubhead() const { return lblSubhead_.lock(); }

private:
    std::weak_ptr<platform::ImageView> imageViewLogo_;
    std::weak_ptr<platform::Label> lblTitle_;
    std::weak_ptr<platform::Label> lblSubhead_;
};
