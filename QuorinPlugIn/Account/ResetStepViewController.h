#pragma once
// What the identity checks and the new-password screens of a reset share:
// the bar with its title, the OK button that lights only when the step is
// complete, a cleared field greying it, and the reset's data handed on to
// the next screen.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"

namespace platform {
class Button;
class Label;
class LayoutConstraint;
}  // namespace platform

class ResetStepViewController : public BaseResetPayPWViewController {
public:
    using BaseResetPayPWViewController::BaseResetPayPWViewController;
    ~ResetStepViewController() override;
    const char* className() const override { return "ResetStepViewController"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLayoutSubviews() override;

    std::shared_ptr<platform::Button> okUIButton() const { return okUIButton_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> widthConstraint() const { return widthConstraint_.lock(); }
    std::shared_ptr<platform::View> viewMainContainer() const { return viewMainContainer_.lock(); }
    void enableOK(bool enabled);
    // The new-password view's verdict lights OK.
    void isPayPWViewEnabled(bool enabled) override { enableOK(enabled); }
    bool textFieldShouldClear(platform::TextField& field) override;
    // Removes the bar and pops this screen.
    void backPressed();
    // The entries, the origin and the way's data, for the screen that follows.
    void handOn(BaseResetPayPWViewController& next) const;
    // Pushes the screen of that class name with the reset's data.
    void pushNext(const std::shared_ptr<BaseResetPayPWViewController>& next);

protected:
    // The bar's title, the right button hidden, OK rounded and grey.
    void setUpStep(const std::string& title);

    // ---- the code steps (security phone, SMS confirmation) ----
    // The code button white with a grey title, the help link blue on clear.
    static void styleCodeButtons(const std::shared_ptr<platform::Button>& code,
                                 const std::shared_ptr<platform::Button>& help);
    // "请填写<first three>****<from the eighth on>收到的短信验证码" of an
    // eleven-digit number; nothing for a shorter one.
    static std::string maskedNumberPrompt(const std::string& number);
    // The prompt in that colour, its eleven characters from the fourth (the number) darker.
    static void showPrompt(const std::shared_ptr<platform::Label>& label, const std::string& text,
                           const platform::Color& colour);

private:
    std::weak_ptr<platform::Button> okUIButton_;
    std::weak_ptr<platform::LayoutConstraint> widthConstraint_;
    std::weak_ptr<platform::View> viewMainContainer_;
};
