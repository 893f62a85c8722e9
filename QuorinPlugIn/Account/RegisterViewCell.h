#pragma once
// The registration form's one cell: the number, the login and pay passwords
// with their show-password buttons, and the next button (grey until both
// passwords are long enough).
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

class RegisterViewCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "RegisterViewCell";
    RegisterViewCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    std::shared_ptr<platform::TextField> tfMobileNo() const { return tfMobileNo_.lock(); }
    std::shared_ptr<platform::TextField> tfLoginPW() const { return tfLoginPW_.lock(); }
    std::shared_ptr<platform::TextField> tfPayPW() const { return tfPayPW_.lock(); }
    std::shared_ptr<platform::Button> nextUIButton() const { return nextUIButton_.lock(); }
    std::shared_ptr<platform::Button> btnLoginPW() const { return btnLoginPW_.lock(); }
    std::shared_ptr<platform::Button> btnPayPW() const { return btnPayPW_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfMobileNo_, tfLoginPW_, tfPayPW_;
    std::weak_ptr<platform::Button> nextUIButton_, btnLoginPW_, btnPayPW_;
};
