#pragma once
// A coupon row of the e-coupon picker (object 0 of "SelectEcouponCell"):
// the tick (highlighted when ticked), the amount, the name, the days left.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class SelectEcouponCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    SelectEcouponCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "SelectEcouponCell") {}
    const char* className() const override { return "SelectEcouponCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    std::shared_ptr<platform::ImageView> ivCheck() const { return ivCheck_.lock(); }
    std::shared_ptr<platform::Label> lblAmount() const { return lblAmount_.lock(); }
    std::shared_ptr<platform::Label> lblName() const { return lblName_.lock(); }
    std::shared_ptr<platform::Label> lblValidDate() const { return lblValidDate_.lock(); }

private:
    std::weak_ptr<platform::ImageView> ivCheck_;
    std::weak_ptr<platform::Label> lblAmount_, lblName_, lblValidDate_;
};
