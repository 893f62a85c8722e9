#pragma once
// The six-dot view of the account screens' pay-password forms, typed on the
// secure number pad: digits in order unless `notNeedSendSMSWhenLoad` was
// set when it loaded (then shuffled). The pad announces every key with a
// one-character range, and such a change is refused once six are in.
#include <memory>

#include "QuorinPlugIn/base/PWTextFieldView.h"

class NHKeyboard;

class RuvexTextFieldDelegate : public platform::TextFieldDelegate {};

class RuvexTextFieldView : public PWTextFieldView {
public:
    const char* className() const override { return "RuvexTextFieldView"; }
    void awakeFromNib() override;

    bool notNeedSendSMSWhenLoad() const { return notNeedSendSMSWhenLoad_; }
    // Read once, when the view loads.
    void setNotNeedSendSMSWhenLoad(bool value) { notNeedSendSMSWhenLoad_ = value; }
    const std::shared_ptr<NHKeyboard>& kb() const { return kb_; }

protected:
    bool allows(const platform::TextField& field, platform::Range range) const override;

private:
    bool notNeedSendSMSWhenLoad_ = false;
    std::shared_ptr<NHKeyboard> kb_;
};
