#pragma once
// The common base of the bank-information rows; a row of a form's cell set.
// Its layout and outlets come from the form's cell-set interface file.
#include <string>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

class BaseBankInfoCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "BaseBankInfoCell";
    BaseBankInfoCell() : BaseBankInfoCell(kClassName) {}
    const char* className() const override { return kClassName; }

protected:
    // A row's reuse identifier is its class name.
    explicit BaseBankInfoCell(std::string identifier)
        : platform::TableViewCell(platform::TableViewCellStyle::Default, std::move(identifier)) {}
};
