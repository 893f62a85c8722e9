#pragma once
// The entry for paying with another bank card, on the pay-type choose screen. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

class RuvexNewCardPayTypeCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    RuvexNewCardPayTypeCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "RuvexNewCardPayTypeCell") {}
    const char* className() const override { return "RuvexNewCardPayTypeCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> lblTitle() const { return lblTitle_.lock(); }

private:
    std::weak_ptr<platform::Label> lblTitle_;
};
