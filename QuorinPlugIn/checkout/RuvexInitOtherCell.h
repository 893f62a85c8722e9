#pragma once
// A row of the pay-type family without outlets that no list shows. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

class RuvexInitOtherCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    RuvexInitOtherCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "RuvexInitOtherCell") {}
    const char* className() const override { return "RuvexInitOtherCell"; }
};
