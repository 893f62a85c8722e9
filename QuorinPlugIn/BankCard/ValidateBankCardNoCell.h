#pragma once
// A row of a card-check form; its layout comes from the interface file of its name.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class TextField;
}

class ValidateBankCardNoCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "ValidateBankCardNoCell";
    static constexpr long kFieldTag = 502;
    ValidateBankCardNoCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;
    std::shared_ptr<platform::TextField> tfCardNumber() const { return tfCardNumber_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfCardNumber_;
};
