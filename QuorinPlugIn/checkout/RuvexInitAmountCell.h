#pragma once
// An amount row of the pay-type family that no list shows. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

class RuvexInitAmountCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    RuvexInitAmountCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "RuvexInitAmountCell") {}
    const char* className() const override { return "RuvexInitAmountCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> labAmount() const { return labAmount_.lock(); }

private:
    std::weak_ptr<platform::Label> labAmount_;
};
