#pragma once
// A row of the pay-account choice page. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

class ChoosePayAccountCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    ChoosePayAccountCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "ChoosePayAccountCell") {}
    const char* className() const override { return "ChoosePayAccountCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> payAccountUILabel() const { return payAccountUILabel_.lock(); }

private:
    std::weak_ptr<platform::Label> payAccountUILabel_;
};
