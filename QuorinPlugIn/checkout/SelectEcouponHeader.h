#pragma once
// The e-coupon picker's header: all coupons' total and count, and the
// ticked ones'. The last object of the interface file "SelectEcouponHeader".
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
}

class SelectEcouponHeader : public platform::View, public platform::InterfaceBindable {
public:
    const char* className() const override { return "SelectEcouponHeader"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    std::shared_ptr<platform::Label> lblTotalAmount() const { return lblTotalAmount_.lock(); }
    std::shared_ptr<platform::Label> lblTotalCount() const { return lblTotalCount_.lock(); }
    std::shared_ptr<platform::Label> lblAmountChecked() const { return lblAmountChecked_.lock(); }
    std::shared_ptr<platform::Label> lblCountChecked() const { return lblCountChecked_.lock(); }

private:
    std::weak_ptr<platform::Label> lblTotalAmount_, lblTotalCount_, lblAmountChecked_, lblCountChecked_;
};
