#pragma once
// The order summary row at the top of the pay-type choice page. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

class RuvexInitOrderInfoCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    RuvexInitOrderInfoCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "RuvexInitOrderInfoCell") {}
    const char* className() const override { return "RuvexInitOrderInfoCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> lblGoodName() const { return lblGoodName_.lock(); }
    std::shared_ptr<platform::Label> lblOrderNo() const { return lblOrderNo_.lock(); }
    std::shared_ptr<platform::Label> lblOrderAmount() const { return lblOrderAmount_.lock(); }

private:
    std::weak_ptr<platform::Label> lblGoodName_;
    std::weak_ptr<platform::Label> lblOrderNo_;
    std::weak_ptr<platform::Label> lblOrderAmount_;
};
