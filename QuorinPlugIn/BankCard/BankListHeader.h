#pragma once
// The tab header of the gateway bank list: a debit and a credit button and
// the guide line under the chosen one, moved by its left offset.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class LayoutConstraint;
}  // namespace platform

class BankListHeader : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "BankListHeader";
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Button> depositUIButton() const { return depositUIButton_.lock(); }
    std::shared_ptr<platform::Button> creditUIButton() const { return creditUIButton_.lock(); }
    std::shared_ptr<platform::View> guideLineUIView() const { return guideLineUIView_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> guideLineMarginLeftConstraint() const {
        return guideLineMarginLeftConstraint_.lock();
    }

private:
    std::weak_ptr<platform::Button> depositUIButton_, creditUIButton_;
    std::weak_ptr<platform::View> guideLineUIView_;
    std::weak_ptr<platform::LayoutConstraint> guideLineMarginLeftConstraint_;
};
