#pragma once
// A bound card's row in the card management: the bank's round icon, its
// name, the card type and the masked number in a rounded frame.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class ManagementCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "ManagementCell";
    ManagementCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    std::shared_ptr<platform::ImageView> Imgportrait() const { return Imgportrait_.lock(); }
    std::shared_ptr<platform::Label> Management() const { return Management_.lock(); }
    std::shared_ptr<platform::Label> Lbcar() const { return Lbcar_.lock(); }
    std::shared_ptr<platform::Label> Lbnumber() const { return Lbnumber_.lock(); }
    std::shared_ptr<platform::View> views() const { return views_.lock(); }

private:
    std::weak_ptr<platform::ImageView> Imgportrait_;
    std::weak_ptr<platform::Label> Management_, Lbcar_, Lbnumber_;
    std::weak_ptr<platform::View> views_;
};
