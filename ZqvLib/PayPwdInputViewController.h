#pragma once
// The wallet's six-digit pay-password row: a field that takes the keyboard
// input and six boxes showing a dot (or, in visible mode, the digit) for
// each character. Only digits, at most six; the delegate hears the text
// after every accepted change. The field's text is the only store of the
// password; it never reaches a log.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Control;
}  // namespace platform

class PayPwdInputDelegate {
public:
    virtual ~PayPwdInputDelegate() = default;
    virtual void payPwdInputComplete(const std::string& text) = 0;
};

class PayPwdInputViewController : public platform::ViewController, public platform::TextFieldDelegate {
public:
    const char* className() const override { return "PayPwdInputViewController"; }

    const std::shared_ptr<platform::TextField>& tfPayPwd() const { return tfPayPwd_; }
    const std::vector<std::shared_ptr<platform::Button>>& payPwd() const { return payPwd_; }
    bool pwdVisible() const { return pwdVisible_; }
    void setPwdVisible(bool visible);
    std::shared_ptr<PayPwdInputDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<PayPwdInputDelegate>& d) { delegate_ = d; }
    std::shared_ptr<platform::View> movedView() const { return movedView_.lock(); }
    void setMovedView(const std::shared_ptr<platform::View>& v) { movedView_ = v; }
    long prewTag() const { return prewTag_; }
    float prewMoveY() const { return prewMoveY_; }

    void viewDidLoad() override;
    // The six boxes stay together in the middle of whatever width the host gives.
    void viewDidLayoutSubviews() override;
    void emptyInput();
    void hideInput();
    void tapToInputPwd(platform::Control&);

    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    void move(float by);
    std::shared_ptr<platform::TextField> tfPayPwd_;
    std::vector<std::shared_ptr<platform::Button>> payPwd_;
    bool pwdVisible_ = false;
    std::weak_ptr<PayPwdInputDelegate> delegate_;
    std::weak_ptr<platform::View> movedView_;
    long prewTag_ = -1;
    float prewMoveY_ = 0;
    // Counts taps and edits, so that the keyboard's delayed hiding after the sixth digit
    // is dropped when the user has come back to the row since.
    unsigned hideTurn_ = 0;
};
