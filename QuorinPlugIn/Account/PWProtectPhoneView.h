#pragma once
// The protection check's security-phone panel: the code field and the
// button that has a code sent.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

class PWProtectPhoneView : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "PWProtectPhoneView";
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::TextField> tfSMSCode() const { return tfSMSCode_.lock(); }
    std::shared_ptr<platform::Button> btnrequestSMSCode() const { return btnrequestSMSCode_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfSMSCode_;
    std::weak_ptr<platform::Button> btnrequestSMSCode_;
};
