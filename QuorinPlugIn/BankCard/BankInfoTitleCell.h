#pragma once
// The heading row of a bank-information form.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}  // namespace platform

class BankInfoTitleCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "BankInfoTitleCell";
    BankInfoTitleCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> titleUILabel() const { return titleUILabel_.lock(); }

private:
    std::weak_ptr<platform::Label> titleUILabel_;
};
