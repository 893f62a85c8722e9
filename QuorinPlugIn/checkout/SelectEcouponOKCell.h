#pragma once
// The e-coupon picker's last row with the OK button (object 1 of "SelectEcouponCell").
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
}

class SelectEcouponOKCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    SelectEcouponOKCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "SelectEcouponOKCell") {}
    const char* className() const override { return "SelectEcouponOKCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    std::shared_ptr<platform::Button> btnOK() const { return btnOK_.lock(); }

private:
    std::weak_ptr<platform::Button> btnOK_;
};
