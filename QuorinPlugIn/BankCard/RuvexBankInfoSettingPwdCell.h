#pragma once
// The new six-digit pay password of a payer who registers on the way, with its show/hide button.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

class RuvexBankInfoSettingPwdCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "RuvexBankInfoSettingPwdCell";
    RuvexBankInfoSettingPwdCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::TextField> tfPassword() const { return tfPassword_.lock(); }
    std::shared_ptr<platform::Button> btnShowPw() const { return btnShowPw_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfPassword_;
    std::weak_ptr<platform::Button> btnShowPw_;
};
