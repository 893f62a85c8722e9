#pragma once
// A balance or e-coupon row of the pay-type list: a title and the selection
// mark. Its layout comes from the interface file of its name.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class PayTypeTitleCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "PayTypeTitleCell";
    PayTypeTitleCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Button> btnSelectedFlag() const { return btnSelectedFlag_.lock(); }

private:
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Button> btnSelectedFlag_;
};
