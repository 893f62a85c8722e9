#pragma once
// After a payment of a user whose account has no certified identity: the
// guide holds the payment's result and offers to certify now (the SMS
// identity check) or to give up, which hands the result to the caller at
// once. Either way the caller gets the result of the payment that went
// through. Kept in the session while it may come back.
#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Control;
class Label;
class ViewController;
}  // namespace platform

class DialogGuidaCertificationView : public platform::View, public platform::InterfaceBindable {
public:
    const char* className() const override { return "DialogGuidaCertificationView"; }
    // From the interface file, framed, its buttons dressed.
    static std::shared_ptr<DialogGuidaCertificationView> initWithFrame(const platform::Rect& frame);
    void declareConnections(platform::InterfaceConnections& c) override;

    const platform::Value& dicPayResult() const { return dicPayResult_; }
    void setDicPayResult(platform::Value result) { dicPayResult_ = std::move(result); }
    std::shared_ptr<platform::Button> btnCertification() const { return btnCertification_.lock(); }
    std::shared_ptr<platform::Button> btnCancel() const { return btnCancel_.lock(); }

    void enterSMSCode(platform::Control& sender);
    void giveUpGuidarCertification(platform::Control& sender);
    void naviReturnToCaller(const platform::Value& result);
    // The screen that holds the guide (from its superview up).
    std::shared_ptr<platform::ViewController> viewController() const;
    // Takes the guide off and pushes the screen on the holder's navigation.
    void pushViewController(const std::shared_ptr<platform::ViewController>& screen);
    void dismiss() {}
    void remove() { removeFromSuperview(); }

private:
    platform::Value dicPayResult_ = platform::Value::object();
    std::weak_ptr<platform::Label> lblPrompt_;
    std::weak_ptr<platform::Button> btnCertification_, btnCancel_;
};
