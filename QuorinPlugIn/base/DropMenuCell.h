#pragma once
// A row of the drop-down menu, from the interface file "DropMenuCell".
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

class DropMenuCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    DropMenuCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "DropMenuCell") {}
    const char* className() const override { return "DropMenuCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    std::shared_ptr<platform::Label> lblTitle() const { return lblTitle_.lock(); }

private:
    std::weak_ptr<platform::Label> lblTitle_;
};
