#pragma once
// A card or new-card row of the pay-type list: the bank name apart from the
// rest of the name, the selection mark, an arrow and an info button. Its
// layout comes from the interface file of its name.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class PayTypeListCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "PayTypeListCell";
    PayTypeListCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> bankNameUILabel() const { return bankNameUILabel_.lock(); }
    std::shared_ptr<platform::Label> cardTypeUILabel() const { return cardTypeUILabel_.lock(); }
    std::shared_ptr<platform::Button> btnSelectedFlag() const { return btnSelectedFlag_.lock(); }
    std::shared_ptr<platform::Button> btnArrowRight() const { return btnArrowRight_.lock(); }
    std::shared_ptr<platform::Button> btnInfo() const { return btnInfo_.lock(); }

private:
    std::weak_ptr<platform::Label> bankNameUILabel_, cardTypeUILabel_;
    std::weak_ptr<platform::Button> btnSelectedFlag_, btnArrowRight_, btnInfo_;
};
