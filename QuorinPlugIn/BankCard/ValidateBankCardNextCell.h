#pragma once
// A row of a card-check form; its layout comes from the interface file of its name.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
}

class ValidateBankCardNextCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "ValidateBankCardNextCell";

    ValidateBankCardNextCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    std::shared_ptr<platform::Button> btnNext() const { return btnNext_.lock(); }

private:
    std::weak_ptr<platform::Button> btnNext_;
};
