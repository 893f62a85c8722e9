#pragma once
// A pay type that can pay the order, on the pay-type choose screen. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

class RuvexUsablePayTypeCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    RuvexUsablePayTypeCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "RuvexUsablePayTypeCell") {}
    const char* className() const override { return "RuvexUsablePayTypeCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::ImageView> imageViewLogo() const { return imageViewLogo_.lock(); }
    std::shared_ptr<platform::Label> lblTitle() const { return lblTitle_.lock(); }
    std::shared_ptr<platform::Button> btnSelectedFlag() const { return btnSelectedFlag_.lock(); }

private:
    std::weak_ptr<platform::ImageView> imageViewLogo_;
    std::weak_ptr<platform::Label> lblTitle_;
    std::weak_ptr<platform::Button> btnSelectedFlag_;
};
